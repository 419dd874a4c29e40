/*
 * Puts a question to the user and gives the answer to one handler. ShowPopup passes the title,
 * text and handler to the popup controller as an argument table, OnShow takes them out again, and
 * the two buttons lead to Answer with true or false. Answer calls the handler first and closes the
 * dialog after it.
 */
#include "admin/BO_ConfirmPopup.h"

#include "platform/engine/Args.h"
#include "ui/popups/PopupController.h"

namespace krvo {

void BO_ConfirmPopup::ShowPopup(const std::string& title, const std::string& content,
                                Handler handler, float delay) {
    if (PopupController* controller = PopupController::Instance()) {
        engine::Args data;
        data.Set("title", title);
        data.Set("content", content);
        data.Set("handler", std::move(handler));
        controller->ShowPopup(std::string(CONFIRM_POPUP), std::move(data), delay);
    }
}

void BO_ConfirmPopup::HidePopup() {
    if (PopupController* controller = PopupController::Instance()) {
        controller->HidePopup(CONFIRM_POPUP);
    }
}

void BO_ConfirmPopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    const engine::Args* table = ShowTitleAndContent(data, _titleText.Get(), _contentText.Get());
    if (table == nullptr) {
        return;
    }
    // A table without a handler clears the one from an earlier question, so an old action cannot
    // run on a new answer.
    _handler = table->Has("handler") ? table->Get<Handler>("handler") : Handler{};
}

void BO_ConfirmPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* oke = _okeButton.Get()) {
        _subscriptions.Add(oke->OnClick.Subscribe([this] { Answer(true); }));
    }
    if (engine::Button* cancel = _cancelButton.Get()) {
        _subscriptions.Add(cancel->OnClick.Subscribe([this] { Answer(false); }));
    }
}

void BO_ConfirmPopup::Answer(bool ok) {
    // One answer per dialog: a second press while it closes calls nothing.
    if (IsHidden()) {
        return;
    }
    // The handler may destroy this dialog: the local copy stays valid while it runs, and the Ref
    // tells afterwards whether there is still a dialog to close.
    engine::Ref<BO_ConfirmPopup> self(this);
    Handler handler = _handler;
    if (handler) {
        handler(ok);
    }
    if (self) {
        HidePopupSelf();
    }
}

}  // namespace krvo
