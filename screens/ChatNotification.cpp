/*
 * Follows the service's unread changes and also applies the current flag once, so a dot created
 * after lines arrived starts right.
 */
#include "screens/ChatNotification.h"

#include "backend/GlobalChatService.h"

namespace krvo {

void ChatNotification::OnAddEvent() {
    GlobalChatService& chat = GlobalChatService::Instance();
    _subscriptions.Add(chat.UnreadMessageHandler.Subscribe([this](bool unread) { Show(unread); }));
    Show(chat.Unread);
}

void ChatNotification::Show(bool unread) {
    if (engine::SceneObject* dot = root.Get()) {
        dot->SetActive(unread);
    }
}

}  // namespace krvo
