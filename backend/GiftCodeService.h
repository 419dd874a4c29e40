// Gift codes: claims a code's reward list. Single instance made on first use, kept for the
// whole run (not registered). Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "backend/BaseServiceManager.h"
#include "backend/PackageData.h"

namespace krvo {

class GiftCodeService : public BaseServiceManager {
public:
    [[nodiscard]] static GiftCodeService& Instance();

    void Claim(const std::string& code,
               std::function<void(const std::vector<PackageData>&)> callback,
               ErrorCallback errorCallback);
};

}  // namespace krvo
