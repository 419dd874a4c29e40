/*
 * Takes a typed name through a length check, the bad-word filter and the backend request.
 * _updating spans the request and guards against a second one. Success and hiding both end in
 * RunCallback, which empties _callback before calling it, so the set-up goes on once whichever
 * comes first.
 */
#include "screens/UpdateNameView.h"

#include <utility>

#include "backend/AccountManager.h"
#include "backend/ConfigManager.h"
#include "foundation/AppControl.h"
#include "foundation/ChatHelper.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Text.h"
#include "ui/popups/MessagePopup.h"

namespace krvo {

std::string UpdateNameView::FilterName(const std::string& name) {
    const auto& chat = ConfigManager::Instance().GlobalChatConfig();
    // Without a chat configuration there is no word list, and the name is sent as typed.
    return chat ? ChatHelper::Filter(name, chat->bad_word) : name;
}

void UpdateNameView::OnAddEvent() {
    BaseSetupView::OnAddEvent();
    if (engine::Button* update = _updateButton.Get()) {
        _subscriptions.Add(update->OnClick.Subscribe([this] { OnClickUpdateButtonHandler(); }));
    }
}

void UpdateNameView::OnShow(const std::any& data) {
    // The pointer form of any_cast gives null instead of throwing when data is empty or holds
    // another type. The type must match exactly: a bare lambda stored in the any is not a Callback
    // and would be ignored.
    if (const Callback* callback = std::any_cast<Callback>(&data)) {
        _callback = *callback;
    }
}

void UpdateNameView::OnHide() {
    RunCallback();
}

void UpdateNameView::RunCallback() {
    Callback callback = std::move(_callback);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly. Doing so
    // before the call also keeps a callback that hides this view from running itself again.
    _callback = {};
    if (callback) {
        callback();
    }
}

void UpdateNameView::SetUpdating(bool updating) {
    _updating = updating;
    if (engine::Button* update = _updateButton.Get()) {
        update->SetInteractable(!updating);
    }
}

void UpdateNameView::OnClickUpdateButtonHandler() {
    if (_updating || IsHidden()) {
        return;
    }
    // A missing input field counts as an empty name and gets the same message.
    const engine::InputField* input = _inputName.Get();
    const std::string name = input != nullptr ? input->GetText() : std::string();
    // Counts characters, not bytes: "Lý" takes three bytes in UTF-8 but is two characters, so it
    // is refused as too short.
    const size_t length = engine::text::CodePointCount(name);
    if (length == 0 || length < MIN_LENGTH) {
        MessagePopup::ShowPopup(
            LanguageManager::Get("MESSAGE_POPUP_TITLE_ERROR"),
            LanguageManager::Get(length == 0 ? "PROVIDE_NAME_POPUP_ERROR_INPUT_NAME"
                                             : "PROVIDE_NAME_POPUP_ERROR_INPUT_LENGTH"));
        return;
    }
    SetUpdating(true);
    engine::Ref<UpdateNameView> self(this);
    AccountManager::Instance().UpdateName(
        FilterName(name),
        [self](const std::string&) {
            if (UpdateNameView* view = self.Get()) {
                view->SetUpdating(false);
                // Runs before Hide, so OnHide then finds no callback left.
                view->RunCallback();
                view->Hide();
            }
        },
        [self](const std::string& code) {
            if (UpdateNameView* view = self.Get()) {
                // Unlocks the button but keeps the callback, since the step is still open for
                // another name.
                view->SetUpdating(false);
                if (AppControl* controller = AppControl::Current()) {
                    controller->ShowErrorMessage(code);
                }
            }
        });
}

}  // namespace krvo
