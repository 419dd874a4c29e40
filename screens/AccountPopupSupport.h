// What the account popups share: opening and closing a popup by name, the input-error and
// notice dialogs, the server-refusal message ("message_error_" + code), the code of an error
// object, and the lock of a popup's action button while its request is out. Free functions of
// the main thread.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "backend/QxData.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/popups/BasePopup.h"

namespace krvo::account_popup {

// Opens "Popups/" + name with the data (an empty table unless given); null without a popup
// controller.
BasePopup* Open(std::string_view name, PopupData data);
void Close(std::string_view name);

// Titled "MESSAGE_POPUP_TITLE_ERROR", with the text of the key.
void ShowInputError(std::string_view key);
// Titled "MESSAGE_POPUP_TITLE_MESSAGE"; closed runs when the player closes it.
void ShowNotice(std::string_view key, std::function<void()> closed = {});
// The controller's refusal message, or the same text without a controller.
void ShowServerError(const std::string& code);
// The error object's "code"; "unknown" when it has none.
[[nodiscard]] std::string CodeOf(const QxData& error);
// Code points, as every length check of these popups counts.
[[nodiscard]] size_t Length(std::string_view text);
// The text of an input field; empty when the field is gone.
[[nodiscard]] std::string TextOf(const engine::Ref<engine::InputField>& field);

// Whether a popup that sent a request is still open: a reply after it closed touches nothing.
template <class Popup>
[[nodiscard]] bool StillOpen(const engine::Ref<Popup>& popup) {
    const Popup* p = popup.Get();
    return p != nullptr && !p->IsHidden();
}

// Makes a button refuse taps while a request is out and take them again when it ends.
class RequestLock {
public:
    void SetButton(engine::Button* button) { _button = button; }
    [[nodiscard]] bool Busy() const { return _busy; }
    void Lock();
    void Unlock();

private:
    engine::Ref<engine::Button> _button;
    bool _busy = false;
};

}  // namespace krvo::account_popup
