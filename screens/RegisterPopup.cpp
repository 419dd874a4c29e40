#include "screens/RegisterPopup.h"

#include "backend/AuthenticationManager.h"
#include "foundation/AppControl.h"
#include "screens/CredentialChecks.h"
#include "screens/RememberAccountService.h"
#include "screens/RememberPopup.h"

namespace krvo {

BasePopup* RegisterPopup::ShowPopup() {
    return account_popup::Open(NAME_POPUP, {});
}

void RegisterPopup::HidePopup() {
    account_popup::Close(NAME_POPUP);
}

std::optional<std::string> RegisterPopup::CheckInput(const std::string& userName,
                                                     const std::string& password,
                                                     const std::string& confirm) {
    return CheckNewCredentials(userName, password, confirm, MIN_LENGTH);
}

void RegisterPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* reg = _registerButton.Get()) {
        _subscriptions.Add(reg->OnClick.Subscribe([this] { OnClickRegisterButtonHandler(); }));
    }
}

void RegisterPopup::OnClickRegisterButtonHandler() {
    if (_lock.Busy()) {
        return;
    }
    const std::string userName = account_popup::TextOf(_userNameInput);
    const std::string password = account_popup::TextOf(_passInput);
    if (auto error = CheckInput(userName, password, account_popup::TextOf(_confimPassInput))) {
        account_popup::ShowInputError(*error);
        return;
    }
    _lock.Lock();
    engine::Ref<RegisterPopup> self(this);
    AuthenticationManager::Instance().TRegister(
        userName, password,
        [self, userName, password] {
            if (!account_popup::StillOpen(self)) {
                return;
            }
            RememberAccountService::Instance().SaveAuto(userName, password);
            self->HidePopupSelf();
            RememberPopup::HidePopup();
            if (AppControl* controller = AppControl::Current()) {
                controller->TLoginUserName(userName, password);
            }
        },
        [self](const QxData& error) {
            if (!account_popup::StillOpen(self)) {
                return;
            }
            self->_lock.Unlock();
            account_popup::ShowServerError(account_popup::CodeOf(error));
        });
}

}  // namespace krvo
