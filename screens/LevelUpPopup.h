// The level-up popup (placeholder until the popups land).
#pragma once

namespace krvo {

class LevelUpPopup {
public:
    static void ShowPopup() {}
};

}  // namespace krvo
