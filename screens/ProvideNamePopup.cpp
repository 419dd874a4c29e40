/*
 * Takes a typed name from the update button to the account manager and turns the answer into a
 * callback and a delayed close. The callback arrives as the popup's data, is kept at show, and
 * runs on a successful update or on the hide, whichever comes first. A flag ignores further clicks
 * while a request is under way.
 */
#include "screens/ProvideNamePopup.h"

#include <string>
#include <utility>

#include "backend/AccountManager.h"
#include "foundation/LanguageManager.h"
#include "foundation/TimerManager.h"
#include "platform/engine/Text.h"
#include "ui/popups/MessagePopup.h"
#include "ui/popups/PopupController.h"

namespace krvo {

void ProvideNamePopup::ShowPopup(Callback callback) {
    if (PopupController* controller = PopupController::Instance()) {
        controller->ShowPopup(std::string(PROVIDE_NAME_POPUP), PopupData(std::move(callback)));
    }
}

void ProvideNamePopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    if (const Callback* callback = std::any_cast<Callback>(&data)) {
        _callback = *callback;
    }
}

void ProvideNamePopup::OnHide() {
    BasePopup::OnHide();
    RunCallback();
}

void ProvideNamePopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* update = _updateButton.Get()) {
        _subscriptions.Add(update->OnClick.Subscribe([this] { OnClickUpdateButtonHandler(); }));
    }
}

// Empties the member before the call, so the hide that follows a success finds nothing left to
// run, and a callback that itself hides the popup cannot run twice.
void ProvideNamePopup::RunCallback() {
    Callback callback = std::move(_callback);
    _callback = {};
    if (callback) {
        callback();
    }
}

void ProvideNamePopup::OnClickUpdateButtonHandler() {
    if (_updating) {
        return;
    }
    const engine::InputField* input = _inputName.Get();
    const std::string name = engine::text::Trim(input != nullptr ? input->GetText() : "");
    // Counts code points after the trim, not bytes: " Zoë12 " has 5 and is refused, though its
    // UTF-8 form takes 6 bytes. A missing input field counts as an empty name.
    const size_t length = engine::text::CodePointCount(name);
    if (length < MIN_LENGTH) {
        MessagePopup::ShowPopup(
            LanguageManager::Get("MESSAGE_POPUP_TITLE_ERROR"),
            LanguageManager::Get(length == 0 ? "PROVIDE_NAME_POPUP_ERROR_INPUT_NAME"
                                             : "PROVIDE_NAME_POPUP_ERROR_INPUT_LENGTH"));
        return;
    }
    // Set only once the length check has passed, so a name that is too short does not lock the
    // button.
    _updating = true;
    engine::Ref<ProvideNamePopup> self(this);
    AccountManager::Instance().UpdateName(
        name,
        [self](const std::string&) {
            if (ProvideNamePopup* popup = self.Get()) {
                popup->RunCallback();
                TimerManager::RunDelay(CLOSE_DELAY, [self] {
                    if (ProvideNamePopup* later = self.Get()) {
                        later->HidePopupSelf();
                    }
                });
            }
        },
        // A refusal unlocks the button so that the player can try another name.
        [self](const std::string&) {
            if (ProvideNamePopup* popup = self.Get()) {
                popup->_updating = false;
            }
        });
}

}  // namespace krvo
