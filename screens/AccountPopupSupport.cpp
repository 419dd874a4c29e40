/*
 * Wraps the popup controller, the message dialog and the language texts for the account popups.
 * Open and Close go through the shared controller and do nothing without one, while the dialogs
 * take text keys and look the wording up themselves. RequestLock ties a busy flag to a button, and
 * it stays busy until Unlock is called, so each way a request can end has to reach Unlock.
 */
#include "screens/AccountPopupSupport.h"

#include "foundation/AppControl.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Args.h"
#include "platform/engine/Text.h"
#include "ui/popups/MessagePopup.h"
#include "ui/popups/PopupController.h"

namespace krvo::account_popup {

BasePopup* Open(std::string_view name, PopupData data) {
    PopupController* controller = PopupController::Instance();
    if (controller == nullptr) {
        return nullptr;
    }
    // Empty data is replaced by an empty table, so the popup is handed an Args even when the
    // caller has nothing to pass.
    if (!data.has_value()) {
        data = engine::Args();
    }
    return controller->ShowPopup(std::string(name), std::move(data),
                                 PopupController::DEFAULT_DELAY);
}

void Close(std::string_view name) {
    if (PopupController* controller = PopupController::Instance()) {
        controller->HidePopup(name);
    }
}

void ShowInputError(std::string_view key) {
    MessagePopup::ShowPopup(LanguageManager::Get("MESSAGE_POPUP_TITLE_ERROR"),
                            LanguageManager::Get(key));
}

void ShowNotice(std::string_view key, std::function<void()> closed) {
    MessagePopup::ShowPopup(LanguageManager::Get("MESSAGE_POPUP_TITLE_MESSAGE"),
                            LanguageManager::Get(key), std::move(closed));
}

void ShowServerError(const std::string& code) {
    if (AppControl* controller = AppControl::Current()) {
        controller->ShowErrorMessage(code);
        return;
    }
    // The key is built from the code: the fallback of CodeOf, "unknown", leads to
    // "message_error_unknown".
    MessagePopup::ShowPopup(LanguageManager::Get("MESSAGE_POPUP_TITLE_ERROR"),
                            LanguageManager::Get("message_error_" + code), {}, 0);
}

std::string CodeOf(const QxData& error) {
    return error.GetString("code").value_or("unknown");
}

size_t Length(std::string_view text) {
    return engine::text::CodePointCount(text);
}

std::string TextOf(const engine::Ref<engine::InputField>& field) {
    const engine::InputField* input = field.Get();
    return input != nullptr ? input->GetText() : std::string();
}

// The flag is set before the button is looked at, so Busy is right even when the button is gone or
// was never set.
void RequestLock::Lock() {
    _busy = true;
    if (engine::Button* button = _button.Get()) {
        button->SetInteractable(false);
    }
}

void RequestLock::Unlock() {
    _busy = false;
    if (engine::Button* button = _button.Get()) {
        button->SetInteractable(true);
    }
}

}  // namespace krvo::account_popup
