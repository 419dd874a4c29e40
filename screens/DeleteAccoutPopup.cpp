/*
 * Takes the account removal from a tap to the logout. A tap on the delete button opens a yes/no
 * dialog, a yes leads to Delete, and Delete sends the request whose two callbacks either log the
 * app out or give the button back. The request lock ties the steps together: it is taken just
 * before the request and checked before both the dialog and the request.
 */
#include "screens/DeleteAccoutPopup.h"

#include "backend/SystemService.h"
#include "foundation/AppControl.h"
#include "foundation/LanguageManager.h"
#include "screens/RememberAccountService.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/popups/LoadingPopup.h"

namespace krvo {

BasePopup* DeleteAccoutPopup::ShowPopup() {
    return account_popup::Open(NAME_POPUP, {});
}

void DeleteAccoutPopup::HidePopup() {
    account_popup::Close(NAME_POPUP);
}

void DeleteAccoutPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* del = _deleteButton.Get()) {
        _subscriptions.Add(del->OnClick.Subscribe([this] { OnClickDeleteButtonHandler(); }));
    }
}

void DeleteAccoutPopup::OnClickDeleteButtonHandler() {
    if (_lock.Busy()) {
        return;
    }
    engine::Ref<DeleteAccoutPopup> self(this);
    ConfirmPopup::ShowPopup(LanguageManager::Get("delete_account_confirm_title"),
                            LanguageManager::Get("delete_account_confirm_content"),
                            [self](bool yes) {
                                // The lock is checked again because nothing is locked while a
                                // dialog waits for its answer. If two dialogs were opened, the
                                // second yes finds the first request out and does nothing.
                                if (yes && self && !self->_lock.Busy()) {
                                    self->Delete();
                                }
                            });
}

void DeleteAccoutPopup::Delete() {
    _lock.Lock();
    LoadingPopup::ShowPopup(true);
    engine::Ref<DeleteAccoutPopup> self(this);
    SystemService::Instance().RemoveAccount(
        [self] {
            if (!account_popup::StillOpen(self)) {
                return;
            }
            AppControl* controller = AppControl::Current();
            if (controller == nullptr) {
                return;
            }
            // The username comes from the signed-in player's data, so it is read and forgotten
            // before the logout.
            RememberAccountService::Instance().ForgetUsername(
                controller->AppData().userData.username);
            controller->LogoutByDeletedAccount();
        },
        [self](const std::string& code) {
            if (!account_popup::StillOpen(self)) {
                return;
            }
            // Takes back the lock and the loading popup from the start of Delete, so that the
            // player can read the error and try again.
            self->_lock.Unlock();
            LoadingPopup::HidePopup();
            account_popup::ShowServerError(code);
        });
}

}  // namespace krvo
