/*
 * Shows how many friend requests are pending by reading the size of the friend manager's list anew
 * at each trigger. No count is kept here, so the badge can't drift from the list through a
 * repeated event.
 */
#include "screens/FriendMessageBox.h"

#include "backend/FriendManager.h"
#include "foundation/AppControl.h"
#include "ui/boxes/MessageBox.h"

namespace krvo {

void FriendMessageBox::OnInit() {
    Refresh();
}

void FriendMessageBox::OnAddEvent() {
    FriendManager& friends = FriendManager::Instance();
    auto refresh = [this](const FriendRequest&) {
        Refresh();
    };
    _subscriptions.Add(friends.AddFriendRequestHandler.Subscribe(refresh));
    _subscriptions.Add(friends.RemoveFriendRequestHandler.Subscribe(refresh));
    if (AppControl* control = AppControl::Current()) {
        _subscriptions.Add(control->InitServiceCompleteHandler.Subscribe([this] { Refresh(); }));
    }
    // Counts again after subscribing, so that a request added or removed since OnInit is not
    // missed.
    Refresh();
}

void FriendMessageBox::Refresh() {
    if (MessageBox* box = _messageBox.Get()) {
        box->UpdateData(static_cast<int32_t>(FriendManager::Instance().FriendRequests.size()));
    }
}

}  // namespace krvo
