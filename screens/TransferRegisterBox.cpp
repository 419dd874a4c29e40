/*
 * Registers a new login for an old account id and announces it through OnRegisterCompletedHandler.
 * A press goes through the input checks, then one backend request, whose success stores the login
 * in _registered and whose failure reopens the box for another try. _busy blocks presses while the
 * request is out, and _registered turns later presses into a plain repeat of the event.
 */
#include "screens/TransferRegisterBox.h"

#include "backend/AuthenticationManager.h"
#include "foundation/AppControl.h"
#include "foundation/LanguageManager.h"
#include "screens/AccountPopupSupport.h"
#include "screens/CredentialChecks.h"
#include "screens/RememberAccountService.h"
#include "ui/popups/LoadingPopup.h"
#include "ui/popups/MessagePopup.h"

namespace krvo {

void TransferRegisterBox::OnAddEvent() {
    BaseComponent::OnAddEvent();
    if (engine::Button* button = _registerButton.Get()) {
        _subscriptions.Add(button->OnClick.Subscribe([this] { OnClickRegister(); }));
    }
}

void TransferRegisterBox::OnClickRegister() {
    if (_busy) {
        return;
    }
    if (_registered) {
        // The listener hides the loading popup when its transfer fails, so a repeat has to show it
        // again.
        LoadingPopup::ShowPopup(true);
        // Copies the pair, so the strings passed to the listeners do not depend on _registered
        // while the event runs.
        const auto [userName, password] = *_registered;
        OnRegisterCompletedHandler.Raise(userName, password);
        return;
    }
    const std::string userName = account_popup::TextOf(_userNameInput);
    const std::string password = account_popup::TextOf(_passInput);
    const std::string confirm = account_popup::TextOf(_confimPassInput);
    // Runs before _busy is set and the loading popup opens, so a rejected input returns with
    // nothing to undo.
    if (auto failed = CheckNewCredentials(userName, password, confirm, MIN_LENGTH)) {
        account_popup::ShowInputError(*failed);
        return;
    }
    _busy = true;
    LoadingPopup::ShowPopup(true);
    // The answer can come after the box is destroyed; both callbacks go through this reference
    // instead of a raw this.
    engine::Ref<TransferRegisterBox> self(this);
    AuthenticationManager::Instance().TRegisterToTransfer(
        userName, password, _accountId,
        [self, userName, password] {
            // Saved before the box is looked up: the backend has accepted the login, so it must be
            // remembered even if the box is gone.
            RememberAccountService::Instance().SaveAuto(userName, password);
            TransferRegisterBox* box = self.Get();
            if (box == nullptr) {
                return;
            }
            // The state is settled before the event is raised, so if the transfer started by it
            // fails, the next press takes the repeat path above.
            box->_busy = false;
            box->_registered = std::make_pair(userName, password);
            box->OnRegisterCompletedHandler.Raise(userName, password);
        },
        [self](const QxData& error) {
            if (TransferRegisterBox* box = self.Get()) {
                box->OnRegisterFailed(error);
            }
        });
}

void TransferRegisterBox::OnRegisterFailed(const QxData& error) {
    _busy = false;
    LoadingPopup::HidePopup();
    const std::string code = account_popup::CodeOf(error);
    // This refusal is not retried here: the message's callback logs out. Other codes are only
    // shown, and the box can be used again.
    if (code == ACCOUNT_ID_EXISTED) {
        MessagePopup::ShowPopup(LanguageManager::Get("MESSAGE_POPUP_TITLE_ERROR"),
                                LanguageManager::Get("message_error_account_id_existed"), [] {
                                    if (AppControl* controller = AppControl::Current()) {
                                        controller->Logout();
                                    }
                                });
        return;
    }
    if (AppControl* controller = AppControl::Current()) {
        controller->ShowErrorMessage(code);
    } else {
        account_popup::ShowServerError(code);
    }
}

}  // namespace krvo
