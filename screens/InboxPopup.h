// The inbox popup: holds the inbox list. Main thread only; the popup controller owns it.
#pragma once

#include <string_view>

#include "ui/popups/BasePopup.h"

namespace krvo {

class InboxPopup : public BasePopup {
public:
    static constexpr std::string_view INBOX_POPUP = "InboxPopup";

    static BasePopup* ShowPopup();
    static void HidePopup();
};

}  // namespace krvo
