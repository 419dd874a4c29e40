// The table's waiting notice: the least the scene needs, a shown flag that the waiting-for-
// players command sets and the round start clears, logged. Main thread only.
#pragma once

namespace krvo {

class WaitingPopup {
public:
    static void ShowPopup();
    static void HidePopup();
    [[nodiscard]] static bool IsShown();
};

}  // namespace krvo
