// The user-name login popup, opened with one remembered slot: its fields start with the slot's
// login and the remember switch on; a login that passes the input checks goes through the app
// controller, and with the switch on fills the slot once the login succeeded. Main thread only;
// the popup controller owns it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "screens/RememberAccountService.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class LoginUserPopup : public BasePopup {
public:
    static constexpr std::string_view NAME_POPUP = "LoginUserPopup";

    static BasePopup* ShowPopup(const RememberAccountService::RememberUserData& rememberUserData);
    static void HidePopup();

    // The key of the first failed input check; none when the login may be sent.
    [[nodiscard]] static std::optional<std::string> CheckInput(const std::string& userName,
                                                               const std::string& password);

    // What the template sets.
    void SetParts(engine::InputField* userName, engine::InputField* password,
                  engine::Toggle* remember, engine::Button* login, engine::Button* reg) {
        _userNameInput = userName;
        _passInput = password;
        _rememberToggle = remember;
        _loginButton = login;
        _registerButton = reg;
    }

protected:
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;

private:
    void OnClickLoginButtonHandler();

    engine::Ref<engine::InputField> _userNameInput;
    engine::Ref<engine::InputField> _passInput;
    engine::Ref<engine::Toggle> _rememberToggle;
    engine::Ref<engine::Button> _loginButton;
    engine::Ref<engine::Button> _registerButton;
    RememberAccountService::RememberUserData _rememberUserData;
};

}  // namespace krvo
