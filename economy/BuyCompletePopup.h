// The purchase-complete popup (placeholder until the popups land).
#pragma once

#include <vector>

#include "backend/PackageData.h"

namespace krvo {

class BuyCompletePopup {
public:
    static void ShowPopup(const std::vector<PackageData>& /*packages*/) {}
};

}  // namespace krvo
