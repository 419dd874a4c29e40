// The VIP popup (placeholder until the popups land).
#pragma once

namespace krvo {

class VipPopup {
public:
    static void ShowPopup() {}
};

}  // namespace krvo
