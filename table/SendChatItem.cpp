/*
 * Fills one quick-chat line and turns a press of its button into ClickedMessageHandler, with
 * message read at the press, so a later UpdateData needs no new subscription.
 */
#include "table/SendChatItem.h"

namespace krvo {

void SendChatItem::UpdateData(const std::string& text) {
    message = text;
    if (engine::Text* label = _chatText.Get()) {
        label->SetText(text);
    }
}

void SendChatItem::OnAddEvent() {
    BaseView::OnAddEvent();
    if (engine::Button* send = _sendButton.Get()) {
        const engine::Ref<SendChatItem> self(this);
        _subscriptions.Add(send->OnClick.Subscribe([self] {
            if (SendChatItem* item = self.Get()) {
                item->ClickedMessageHandler.Raise(item->message);
            }
        }));
    }
}

}  // namespace krvo
