// The app update popup (placeholder until the popups land).
#pragma once

#include <functional>

namespace krvo {

class UpdatePopup {
public:
    static void ShowPopup(std::function<void()> /*handler*/) {}
};

}  // namespace krvo
