/*
 * Carries a yes/no question through the popup controller. The static ShowPopup packs the texts and
 * the callback into an argument table, and OnShow later unpacks it on the opened dialog.
 * OnAddEvent ties the two buttons to handlers that report the answer first and ask the dialog to
 * close afterwards.
 */
#include "ui/popups/ConfirmPopup.h"

#include "platform/engine/Args.h"
#include "ui/popups/PopupController.h"

namespace krvo {

void ConfirmPopup::ShowPopup(const std::string& title, const std::string& content, Handler handler,
                             float delay) {
    engine::Args data;
    data.Set("title", title);
    data.Set("content", content);
    data.Set("handler", std::move(handler));
    // Without a controller the request is dropped and the callback is never called.
    if (PopupController* controller = PopupController::Instance()) {
        controller->ShowPopup(std::string(CONFIRM_POPUP), std::move(data), delay);
    }
}

void ConfirmPopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    const engine::Args* table = ShowTitleAndContent(data, _titleText.Get(), _contentText.Get());
    if (table == nullptr) {
        return;
    }
    // The key and the Handler type must match what ShowPopup stored. An empty function leaves both
    // buttons only closing the dialog.
    _handler = table->Has("handler") ? table->Get<Handler>("handler") : Handler{};
}

void ConfirmPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* oke = _okeButton.Get()) {
        _subscriptions.Add(oke->OnClick.Subscribe([this] { OnClickOkeButtonHandler(); }));
    }
    if (engine::Button* cancel = _cancelButton.Get()) {
        _subscriptions.Add(cancel->OnClick.Subscribe([this] { OnClickCancelButtonHandler(); }));
    }
}

void ConfirmPopup::OnClickOkeButtonHandler() {
    // The callback may close the app or this dialog; only a live dialog closes itself.
    engine::Ref<ConfirmPopup> self(this);
    if (_handler) {
        _handler(true);
    }
    if (self) {
        HidePopupSelf();
    }
}

void ConfirmPopup::OnClickCancelButtonHandler() {
    // The callback may close the app or this dialog; only a live dialog closes itself.
    engine::Ref<ConfirmPopup> self(this);
    if (_handler) {
        _handler(false);
    }
    if (self) {
        HidePopupSelf();
    }
}

}  // namespace krvo
