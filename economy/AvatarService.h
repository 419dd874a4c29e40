// The player's avatar record. So far it loads it at login as a required service ("avatar_get");
// the avatar screens complete it. Required but not registered: no ticks, no reset at logout.
// Single instance made on first use, kept for the whole run. Main thread only.
#pragma once

#include "backend/BaseServiceManager.h"

namespace krvo {

class AvatarService : public BaseServiceManager, public IRequireService {
public:
    [[nodiscard]] static AvatarService& Instance();
    // Loads at login as a required service: true once loaded, false when the load fails.
    void InitService(InitCallback callback) override;
    void ResetService() override {}
};

}  // namespace krvo
