/*
 * Shows the popup pattern end to end: a panel's button methods call the static openers, which send
 * title, text and callback through the popup controller to a message dialog. The dialog unpacks
 * them in OnShow, and its OK button runs the callback before closing.
 */
#include "ui/popups/DemoPopups.h"

#include "foundation/EngineUtils.h"
#include "platform/engine/Args.h"
#include "platform/engine/Log.h"
#include "ui/popups/PopupController.h"

namespace krvo {

void DemoMessagePopup::ShowPopup(const std::string& title, const std::string& content,
                                 Handler handler, float delay) {
    engine::Args data;
    data.Set("title", title);
    data.Set("content", content);
    data.Set("handler", std::move(handler));
    if (PopupController* controller = PopupController::Instance()) {
        controller->ShowPopup(std::string(DEMO_MESSAGE_POPUP), std::move(data), delay);
    }
}

void DemoMessagePopup::HidePopup() {
    if (PopupController* controller = PopupController::Instance()) {
        controller->HidePopup(DEMO_MESSAGE_POPUP);
    }
}

void DemoMessagePopup::OnShow(const PopupData& data) {
    // Starts the open routine directly instead of going through BasePopup::OnShow, so anything
    // added to that base method does not reach this dialog.
    StartRoutine(IE_OpenPopup());
    const engine::Args* table = ShowTitleAndContent(data, _titleText.Get(), _contentText.Get());
    if (table == nullptr) {
        return;
    }
    _handler = table->Has("handler") ? table->Get<Handler>("handler") : Handler{};
}

void DemoMessagePopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* oke = _okeButton.Get()) {
        _subscriptions.Add(oke->OnClick.Subscribe([this] {
            // The callback may destroy this dialog, so the reference is taken before the call and
            // tested after it, before any member is used again.
            engine::Ref<DemoMessagePopup> self(this);
            if (_handler) {
                _handler();
            }
            if (self) {
                HidePopupSelf();
            }
        }));
    }
}

void DemoPopup::ShowFirst() {
    DemoMessagePopup::ShowPopup("This is title", "This is message",
                                [] { engine::Log::Info("Clicked ok button on Message Popup"); });
}

void DemoPopup::ShowSecond() {
    DemoMessagePopup::ShowPopup("This is title 2", "This is message 2",
                                [] { engine::Log::Info("Clicked ok button on Message Popup 2"); });
}

void DemoPopup::OnClickButton1() {
    ShowFirst();
}

void DemoPopup::OnClickButton2() {
    ShowFirst();
    // The second dialog is requested 1 s after the first, whether or not the first has been
    // closed; if it is still open, the two stack.
    EngineUtils::RunDelay(*this, &DemoPopup::ShowSecond, 1.0f);
}

void DemoPopup::OnClickButton3() {
    ShowSecond();
}

}  // namespace krvo
