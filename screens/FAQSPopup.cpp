/*
 * Decides when a press on accept counts. The handler travels in the popup data to OnShow, which
 * stores it and restarts the press count; an accept press then either closes the popup and runs
 * the handler or starts a scroll to the end. One tween handle holds that scroll, which is stopped
 * before a new one starts and when the popup is destroyed.
 */
#include "screens/FAQSPopup.h"

#include <string>

#include "foundation/LanguageManager.h"
#include "platform/engine/Args.h"
#include "platform/engine/tween/Tweens.h"
#include "ui/popups/MessagePopup.h"
#include "ui/popups/PopupController.h"

namespace krvo {

FAQSPopup* FAQSPopup::ShowPopup(Handler handler) {
    PopupController* controller = PopupController::Instance();
    if (controller == nullptr) {
        return nullptr;
    }
    BasePopup* popup = controller->ShowPopup(
        std::string(FAQS_POPUP), engine::Args().Set(std::string(HANDLER_KEY), std::move(handler)));
    // The result is also null when the controller returns no popup or one of another type.
    return dynamic_cast<FAQSPopup*>(popup);
}

void FAQSPopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    _aceptTime = 0;
    const engine::Args* table = Table(data);
    if (const Handler* handler = table != nullptr ? table->TryGet<Handler>(HANDLER_KEY) : nullptr;
        handler != nullptr && *handler) {
        _handler = *handler;
    }
}

void FAQSPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* accept = _acceptButton.Get()) {
        _subscriptions.Add(accept->OnClick.Subscribe([this] { OnClickAcceptButtonHandler(); }));
    }
    if (engine::Button* notAccept = _notAcceptButton.Get()) {
        _subscriptions.Add(
            notAccept->OnClick.Subscribe([this] { OnClickNotAcceptButtonHandler(); }));
    }
}

void FAQSPopup::OnDestroy() {
    // The tween's getter and setter hold a plain pointer to the scroll view, so the tween must not
    // outlive the popup.
    _scrollTween.Kill();
    BasePopup::OnDestroy();
}

void FAQSPopup::OnClickAcceptButtonHandler() {
    ++_aceptTime;
    engine::ScrollView* scroll = _scrollRect.Get();
    // The position falls to 0 at the end: 0.08 is within the limit of 0.1, while 0.5 is not.
    // Without a scroll view there is nothing to scroll, so the first press accepts.
    const bool atEnd = scroll == nullptr || scroll->VerticalNormalizedPosition() <= END_POSITION;
    // A first press at 0.5 makes the count 1 and scrolls; a second press makes it 2 and accepts,
    // even if the scroll is still running.
    if (atEnd || _aceptTime >= 2) {
        // Taken out first: a second accept during the hide must not run it again.
        Handler handler = std::move(_handler);
        _handler = {};
        HidePopupSelf();
        if (handler) {
            handler();
        }
        return;
    }
    _scrollTween.Kill();
    engine::Ref<engine::ScrollView> target(scroll);
    _scrollTween =
        engine::Tweens::To<float>(
            *scroll, [scroll] { return scroll->VerticalNormalizedPosition(); },
            [scroll](float y) { scroll->SetVerticalNormalizedPosition(y); }, 0.0f, SCROLL_SECONDS)
            .OnComplete([target] {
                // The tween moves only the vertical position; this sets both axes to exactly 0,
                // provided the scroll view still exists.
                if (engine::ScrollView* done = target.Get()) {
                    done->SetNormalizedPosition({0, 0});
                }
            });
}

void FAQSPopup::OnClickNotAcceptButtonHandler() {
    MessagePopup::ShowPopup(LanguageManager::Get("MESSAGE_POPUP_TITLE_MESSAGE"),
                            LanguageManager::Get("MESSAGE_POPUP_CONTENT_NOT_ACCEPT_POLICY"));
}

}  // namespace krvo
