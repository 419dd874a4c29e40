// The avatar borders the player owns and wears. So far it loads the equipped border at login as
// a required service ("border_user_get", reply "borderId") and sets it on the signed-in
// account; the border store completes it. Single instance made on first use, kept for the whole
// run. Main thread only.
#pragma once

#include "backend/BaseServiceManager.h"

namespace krvo {

class BorderService : public BaseServiceManager, public IRequireService {
public:
    [[nodiscard]] static BorderService& Instance();
    void InitService(InitCallback callback) override;
    void ResetService() override {}
};

}  // namespace krvo
