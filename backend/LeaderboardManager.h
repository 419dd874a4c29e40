// The leaderboards (chips, gifts, gems, rating). So far it loads the chip ranking at login as a
// required service ("leaderboard_get" with "topchip"); the leaderboard screens complete it.
// Single instance made on first use, kept for the whole run. Main thread only.
#pragma once

#include "backend/BaseServiceManager.h"

namespace krvo {

class LeaderboardManager : public BaseServiceManager, public IRequireService {
public:
    [[nodiscard]] static LeaderboardManager& Instance();
    // Loads at login as a required service: true once loaded, false when the load fails.
    void InitService(InitCallback callback) override;
    void ResetService() override {}
    static constexpr const char* CHIP_RANK = "topchip";
    static constexpr const char* GIFT_RANK = "toplove";
    static constexpr const char* GEM_RANK = "topgem";
    static constexpr const char* ELO_RANK = "EloRank";
};

}  // namespace krvo
