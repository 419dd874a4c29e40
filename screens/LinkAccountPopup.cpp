/*
 * Sends the name and password to the authentication manager and, on success, saves them through
 * RememberAccountService and shows a notice whose handler passes them to AppControl.
 */
#include "screens/LinkAccountPopup.h"

#include "backend/AuthenticationManager.h"
#include "foundation/AppControl.h"
#include "screens/RememberAccountService.h"

namespace krvo {

BasePopup* LinkAccountPopup::ShowPopup() {
    return account_popup::Open(NAME_POPUP, {});
}

void LinkAccountPopup::HidePopup() {
    account_popup::Close(NAME_POPUP);
}

void LinkAccountPopup::Send(const std::string& userName, const std::string& password) {
    engine::Ref<LinkAccountPopup> self(this);
    AuthenticationManager::Instance().TLinkEmailPass(
        userName, password,
        [self, userName, password] {
            // The answer can come after the popup was closed; then nothing is saved and no notice
            // appears.
            if (!account_popup::StillOpen(self)) {
                return;
            }
            RememberAccountService::Instance().SaveAuto(userName, password);
            // The handler holds copies of both strings and no popup, so it does not need the popup
            // to live on.
            account_popup::ShowNotice("link_popup_link_complete", [userName, password] {
                if (AppControl* controller = AppControl::Current()) {
                    controller->TLink(userName, password);
                }
            });
        },
        Failed());
}

}  // namespace krvo
