// A plain popup whose content is its template; it shows and hides as every popup does.
// Main thread only; the popup controller owns it.
#pragma once

#include <string_view>

#include "ui/popups/BasePopup.h"

namespace krvo {

class NewsDetailPopup : public BasePopup {
public:
    static constexpr std::string_view NAME_POPUP = "NewsDetailPopup";

    static BasePopup* ShowPopup();
    static void HidePopup();
};

}  // namespace krvo
