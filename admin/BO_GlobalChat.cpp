/*
 * Opens the chat popup on each press of the button; with no button set, nothing is subscribed.
 */
#include "admin/BO_GlobalChat.h"

#include "admin/BO_GlobalChatPopup.h"

namespace krvo {

void BO_GlobalChat::OnAddEvent() {
    if (engine::Button* button = _allChatButton.Get()) {
        _subscriptions.Add(button->OnClick.Subscribe([] { BO_GlobalChatPopup::ShowPopup(); }));
    }
}

}  // namespace krvo
