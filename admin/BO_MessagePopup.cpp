/*
 * Shows a title and a text with one OK button and runs an optional handler on the press. ShowPopup
 * hands the values to the popup controller, OnShow reads them back from the argument table, and
 * the press calls the handler before it closes the dialog.
 */
#include "admin/BO_MessagePopup.h"

#include "platform/engine/Args.h"
#include "ui/popups/PopupController.h"

namespace krvo {

BO_MessagePopup* BO_MessagePopup::ShowPopup(const std::string& title, const std::string& content,
                                            Handler handler, float delay) {
    PopupController* controller = PopupController::Instance();
    if (controller == nullptr) {
        return nullptr;
    }
    engine::Args data;
    data.Set("title", title);
    data.Set("content", content);
    data.Set("handler", std::move(handler));
    // The result is null without a controller, and also when the popup the controller returns is
    // of another type, so a caller must test it before use.
    return dynamic_cast<BO_MessagePopup*>(
        controller->ShowPopup(std::string(NAME_POPUP), std::move(data), delay));
}

void BO_MessagePopup::HidePopup() {
    if (PopupController* controller = PopupController::Instance()) {
        controller->HidePopup(NAME_POPUP);
    }
}

void BO_MessagePopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    const engine::Args* table = ShowTitleAndContent(data, _titleText.Get(), _contentText.Get());
    if (table == nullptr) {
        return;
    }
    // A table without a handler clears the one from an earlier showing, so an old action cannot
    // run under a new message.
    _handler = table->Has("handler") ? table->Get<Handler>("handler") : Handler{};
}

void BO_MessagePopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* oke = _okeButton.Get()) {
        _subscriptions.Add(oke->OnClick.Subscribe([this] { OnClickOkeButtonHandler(); }));
    }
}

void BO_MessagePopup::OnClickOkeButtonHandler() {
    // The handler may close this dialog or open others; only a live dialog closes itself.
    engine::Ref<BO_MessagePopup> self(this);
    if (_handler) {
        _handler();
    }
    if (self) {
        HidePopupSelf();
    }
}

}  // namespace krvo
