// The piggy bank. So far it loads its state at login as a required service ("save_money_get");
// the piggy-bank screens complete it.
// Single instance made on first use, kept for the whole run. Main thread only.
#pragma once

#include "backend/BaseServiceManager.h"

namespace krvo {

class SaveMoneyService : public BaseServiceManager, public IRequireService {
public:
    [[nodiscard]] static SaveMoneyService& Instance();
    // Loads at login as a required service: true once loaded, false when the load fails.
    void InitService(InitCallback callback) override;
    void ResetService() override {}
};

}  // namespace krvo
