// The shop popup (placeholder until the popups land).
#pragma once

#include <cstdint>

namespace krvo {

class ShopPopup {
public:
    static void ShowPopup(int32_t /*tabIndex*/) {}
};

}  // namespace krvo
