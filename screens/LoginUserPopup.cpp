/*
 * Asks for a user name and password, checks them and passes them to the app controller to log in.
 * A remembered account may be handed in when the popup opens; it fills the fields and is the
 * record updated after a successful login. Input errors are shown and leave the popup open.
 */
#include "screens/LoginUserPopup.h"

#include "foundation/AppControl.h"
#include "platform/engine/Args.h"
#include "screens/AccountPopupSupport.h"
#include "screens/RegisterPopup.h"
#include "screens/RememberPopup.h"

namespace krvo {

using account_popup::Length;

BasePopup* LoginUserPopup::ShowPopup(
    const RememberAccountService::RememberUserData& rememberUserData) {
    return account_popup::Open(NAME_POPUP,
                               engine::Args().Set("rememberUserData", rememberUserData));
}

void LoginUserPopup::HidePopup() {
    account_popup::Close(NAME_POPUP);
}

// Returns the message key of the first failed check, or nothing if the input passes. Empty fields
// are tested before lengths so that they get their own message. A length of 3 is refused and 4 is
// accepted.
std::optional<std::string> LoginUserPopup::CheckInput(const std::string& userName,
                                                      const std::string& password) {
    if (userName.empty()) {
        return "message_error_user_name_no_input";
    }
    if (password.empty()) {
        return "message_error_password_no_input";
    }
    if (Length(userName) <= 3) {
        return "message_error_user_name_length";
    }
    if (Length(password) <= 3) {
        return "message_error_password_length";
    }
    return std::nullopt;
}

void LoginUserPopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    // Without the argument the record already held is used to fill the fields.
    if (const engine::Args* table = Table(data); table && table->Has("rememberUserData")) {
        _rememberUserData =
            table->Get<RememberAccountService::RememberUserData>("rememberUserData");
    }
    if (engine::InputField* userName = _userNameInput.Get()) {
        userName->SetText(_rememberUserData.username);
    }
    if (engine::InputField* password = _passInput.Get()) {
        password->SetText(_rememberUserData.password);
    }
    if (engine::Toggle* remember = _rememberToggle.Get()) {
        remember->SetIsOn(true, false);
    }
}

void LoginUserPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* login = _loginButton.Get()) {
        _subscriptions.Add(login->OnClick.Subscribe([this] { OnClickLoginButtonHandler(); }));
    }
    if (engine::Button* reg = _registerButton.Get()) {
        _subscriptions.Add(reg->OnClick.Subscribe([this] {
            // This popup closes before the register popup opens.
            HidePopupSelf();
            RegisterPopup::ShowPopup();
        }));
    }
}

void LoginUserPopup::OnClickLoginButtonHandler() {
    const std::string userName = account_popup::TextOf(_userNameInput);
    const std::string password = account_popup::TextOf(_passInput);
    if (auto error = CheckInput(userName, password)) {
        account_popup::ShowInputError(*error);
        return;
    }
    const engine::Toggle* toggle = _rememberToggle.Get();
    const bool remember = toggle != nullptr && toggle->IsOn();
    // Both branches write, so an unticked box replaces the pair saved earlier. This happens before
    // the login is attempted and does not depend on its result.
    if (remember) {
        RememberAccountService::SaveLoginUser(userName, password);
    } else {
        RememberAccountService::SaveLoginUser("", "");
    }
    AppControl* controller = AppControl::Current();
    // Without a controller no login is sent and the popup stays open.
    if (controller == nullptr) {
        return;
    }
    // The slot is taken by value: the login may succeed after this popup is gone.
    RememberAccountService::RememberUserData slot = _rememberUserData;
    // The callback captures copies and not this, and closes both popups through static calls. It
    // is mutable because it changes its copy of the slot, whose other fields are saved as they
    // were handed in.
    controller->TLoginUserName(userName, password, [slot, remember, userName, password]() mutable {
        if (remember) {
            slot.username = userName;
            slot.password = password;
            RememberAccountService::Instance().SaveRememberAccount(slot);
        }
        HidePopup();
        RememberPopup::HidePopup();
    });
}

}  // namespace krvo
