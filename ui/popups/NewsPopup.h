// The news popup: a placeholder over the news feed that no screen opens yet. Main thread only;
// the popup controller owns the popup.
#pragma once

#include <string_view>

#include "ui/popups/BasePopup.h"

namespace krvo {

class NewsPopup : public BasePopup {
public:
    static constexpr std::string_view NAME_POPUP = "NewsPopup";

    // The opened popup, or null when the controller is gone or the template is no NewsPopup.
    static NewsPopup* ShowPopup();
    static void HidePopup();
};

}  // namespace krvo
