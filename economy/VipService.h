// The player's VIP record. So far it loads it at login as a required service ("vip_get"); the
// VIP screens complete it.
// Single instance made on first use, kept for the whole run. Main thread only.
#pragma once

#include "backend/BaseServiceManager.h"

namespace krvo {

class VipService : public BaseServiceManager, public IRequireService {
public:
    [[nodiscard]] static VipService& Instance();
    // Loads at login as a required service: true once loaded, false when the load fails.
    void InitService(InitCallback callback) override;
    void ResetService() override {}
};

}  // namespace krvo
