// The level tiers the player has claimed. So far it loads them at login as a required service
// ("level_get"); the level screens complete it.
// Single instance made on first use, kept for the whole run. Main thread only.
#pragma once

#include "backend/BaseServiceManager.h"

namespace krvo {

class LevelService : public BaseServiceManager, public IRequireService {
public:
    [[nodiscard]] static LevelService& Instance();
    // Loads at login as a required service: true once loaded, false when the load fails.
    void InitService(InitCallback callback) override;
    void ResetService() override {}
};

}  // namespace krvo
