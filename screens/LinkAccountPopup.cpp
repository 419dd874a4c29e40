#include "screens/LinkAccountPopup.h"

#include "backend/AuthenticationManager.h"
#include "foundation/AppControl.h"
#include "screens/CredentialChecks.h"
#include "screens/RememberAccountService.h"

namespace krvo {

BasePopup* LinkAccountPopup::ShowPopup() {
    return account_popup::Open(NAME_POPUP, {});
}

void LinkAccountPopup::HidePopup() {
    account_popup::Close(NAME_POPUP);
}

std::optional<std::string> LinkAccountPopup::CheckInput(const std::string& userName,
                                                        const std::string& password,
                                                        const std::string& confirm) {
    return CheckNewCredentials(userName, password, confirm, MIN_LENGTH);
}

void LinkAccountPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* reg = _registerButton.Get()) {
        _subscriptions.Add(reg->OnClick.Subscribe([this] { OnClickRegisterButtonHandler(); }));
    }
}

void LinkAccountPopup::OnClickRegisterButtonHandler() {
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
    engine::Ref<LinkAccountPopup> self(this);
    AuthenticationManager::Instance().TLinkEmailPass(
        userName, password,
        [self, userName, password] {
            if (!account_popup::StillOpen(self)) {
                return;
            }
            RememberAccountService::Instance().SaveAuto(userName, password);
            account_popup::ShowNotice("link_popup_link_complete", [userName, password] {
                if (AppControl* controller = AppControl::Current()) {
                    controller->TLink(userName, password);
                }
            });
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
