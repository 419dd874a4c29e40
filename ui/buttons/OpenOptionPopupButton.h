// Opens the options popup on click. Main thread only.
#pragma once

#include <string_view>

#include "ui/buttons/BaseButtonControl.h"

namespace krvo {

class OpenOptionPopupButton : public BaseButtonControl {
public:
    // The options popup's template name.
    static constexpr std::string_view OPTION_POPUP = "OptionPopup";

protected:
    void OnClickButtonHandler() override;
};

}  // namespace krvo
