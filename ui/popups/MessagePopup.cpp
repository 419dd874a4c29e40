/*
 * Passes a message and an optional callback through the popup controller to a dialog with one
 * button. MakeData builds the argument table and OnShow reads it back, so a table queued for later
 * is handled like one shown at once. The button handler calls back before it closes the dialog.
 */
#include "ui/popups/MessagePopup.h"

#include "platform/engine/Args.h"
#include "ui/popups/PopupController.h"

namespace krvo {

// The keys and the stored Handler type form a contract with OnShow; change them in both places.
engine::Args MessagePopup::MakeData(const std::string& title, const std::string& content,
                                    Handler handler) {
    engine::Args data;
    data.Set("title", title);
    data.Set("content", content);
    data.Set("handler", std::move(handler));
    return data;
}

void MessagePopup::ShowPopup(const std::string& title, const std::string& content, Handler handler,
                             float delay) {
    if (PopupController* controller = PopupController::Instance()) {
        controller->ShowPopup(std::string(MESSAGE_POPUP),
                              MakeData(title, content, std::move(handler)), delay);
    }
}

void MessagePopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    const engine::Args* table = ShowTitleAndContent(data, _titleText.Get(), _contentText.Get());
    // With no table the method stops here and _handler keeps its value, which is empty on a new
    // dialog.
    if (table == nullptr) {
        return;
    }
    _handler = table->Has("handler") ? table->Get<Handler>("handler") : Handler{};
}

void MessagePopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* oke = _okeButton.Get()) {
        // The lambda holds a raw this, so the subscription must not outlive the dialog; it is kept
        // in the dialog's own _subscriptions.
        _subscriptions.Add(oke->OnClick.Subscribe([this] { OnClickOkeButtonHandler(); }));
    }
}

void MessagePopup::OnClickOkeButtonHandler() {
    // The callback may close the app or this dialog; only a live dialog closes itself.
    engine::Ref<MessagePopup> self(this);
    if (_handler) {
        _handler();
    }
    if (self) {
        HidePopupSelf();
    }
}

}  // namespace krvo
