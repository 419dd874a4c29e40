// The four rankings of the backend (chips, gifts received, gems, rating): fetches one with the
// player's own place and keeps the last result of each kind until logout. A required service
// (it loads the chip ranking). Single instance made on first use, kept for the whole run; the
// kept rankings belong to it. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/BaseServiceManager.h"
#include "backend/QorvexRecord.h"
#include "platform/engine/Event.h"

namespace krvo {

struct Leaderboard {
    int32_t rank = 0;
    std::string userId;
    int64_t value = 0;

    static constexpr auto Fields() {
        return std::tuple{RecordField("rank", &Leaderboard::rank),
                          RecordField("userId", &Leaderboard::userId),
                          RecordField("value", &Leaderboard::value)};
    }
};

class LeaderboardManager : public BaseServiceManager, public IRequireService {
public:
    static constexpr const char* CHIP_RANK = "topchip";
    static constexpr const char* GIFT_RANK = "toplove";
    static constexpr const char* GEM_RANK = "topgem";
    static constexpr const char* ELO_RANK = "EloRank";

    using Rows = std::vector<Leaderboard>;
    using Callback = std::function<void(const Rows&, const std::optional<Leaderboard>&)>;

    [[nodiscard]] static LeaderboardManager& Instance();

    engine::Event<> LoadLeaderboardHandler;  // declared; nothing raises it

    // Keeps nothing.
    void GetLoaderboard(const std::string& leaderboardCode, Callback callback,
                        ErrorCallback errorCallback);
    void GetChipRank(Callback callback, ErrorCallback errorCallback);
    void GetGiftRank(Callback callback, ErrorCallback errorCallback);
    void GetGemRank(Callback callback, ErrorCallback errorCallback);
    void GetEloRank(Callback callback, ErrorCallback errorCallback);

    [[nodiscard]] const Rows& ChipRanks() const { return _chip.rows; }
    [[nodiscard]] const std::optional<Leaderboard>& MyChipRank() const { return _chip.mine; }
    [[nodiscard]] const Rows& GiftRanks() const { return _gift.rows; }
    [[nodiscard]] const std::optional<Leaderboard>& MyGiftRank() const { return _gift.mine; }
    [[nodiscard]] const Rows& GemRanks() const { return _gem.rows; }
    [[nodiscard]] const std::optional<Leaderboard>& MyGemRank() const { return _gem.mine; }
    [[nodiscard]] const Rows& EloRanks() const { return _elo.rows; }
    [[nodiscard]] const std::optional<Leaderboard>& MyEloRank() const { return _elo.mine; }

    void InitService(InitCallback callback) override;
    void ResetService() override;

private:
    struct Kept {
        Rows rows;
        std::optional<Leaderboard> mine;
    };
    void GetKept(const char* code, Kept& kept, Callback callback, ErrorCallback errorCallback);

    Kept _chip, _gift, _gem, _elo;
};

}  // namespace krvo
