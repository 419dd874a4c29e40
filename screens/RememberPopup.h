// The remembered-logins popup that the login view's user-name button opens: three slots, each
// opening the login popup, and the way to register. Reads the slots afresh at each showing.
// Main thread only; the popup controller owns it.
#pragma once

#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class RememberPopup : public BasePopup {
public:
    static constexpr std::string_view NAME_POPUP = "RememberPopup";

    static BasePopup* ShowPopup();
    static void HidePopup();

    // What the template sets; the three items are children of the template.
    void SetRegisterButton(engine::Button* button) { _registerButton = button; }

protected:
    void OnAddEvent() override;

private:
    engine::Ref<engine::Button> _registerButton;
};

}  // namespace krvo
