/*
 * Sends a registration and, on success, saves the credentials, closes the account popups and logs
 * in with the same name and password.
 */
#include "screens/RegisterPopup.h"

#include "backend/AuthenticationManager.h"
#include "foundation/AppControl.h"
#include "screens/RememberAccountService.h"
#include "screens/RememberPopup.h"

namespace krvo {

BasePopup* RegisterPopup::ShowPopup() {
    return account_popup::Open(NAME_POPUP, {});
}

void RegisterPopup::HidePopup() {
    account_popup::Close(NAME_POPUP);
}

void RegisterPopup::Send(const std::string& userName, const std::string& password) {
    engine::Ref<RegisterPopup> self(this);
    // The answer comes through a callback, so the name and password are captured by value.
    AuthenticationManager::Instance().TRegister(
        userName, password,
        [self, userName, password] {
            // An answer that finds the popup closed is dropped whole: nothing is saved and no
            // login starts.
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
        Failed());
}

}  // namespace krvo
