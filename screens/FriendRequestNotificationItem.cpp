/*
 * Shows a friend request as a toast and sends the answer. SetData can be called again on the same
 * toast: it stores the new request, unlocks the buttons and puts name and level into a waiting
 * state until the account read returns. A press goes through Answer, which locks the buttons,
 * calls FriendManager and then hides the toast.
 */
#include "screens/FriendRequestNotificationItem.h"

#include "backend/AccountManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/boxes/LevelBox.h"

namespace krvo {

void FriendRequestNotificationItem::SetData(const FriendRequest& request) {
    _friendRequest = request;
    // Clears what an earlier request left behind. Without this and the unlock below, a toast
    // answered once would ignore the presses for its next request.
    _answered = false;
    UnlockButtons(_acceptButton, _declineButton);
    if (engine::Text* name = _nameText.Get()) {
        name->SetText("...");
    }
    if (LevelBox* level = _levelBox.Get()) {
        // A level from an earlier request would otherwise stand beside the placeholder name.
        level->Object().SetActive(false);
    }
    engine::Ref<FriendRequestNotificationItem> self(this);
    AccountManager::Instance().GetAccount(request.id,
                                          [self](const std::optional<Account>& account) {
                                              FriendRequestNotificationItem* toast = self.Get();
                                              // Without an account the toast keeps its dots, yet
                                              // it can still be answered, since Answer needs only
                                              // the id of the stored request.
                                              if (toast == nullptr || !account) {
                                                  return;
                                              }
                                              if (LevelBox* level = toast->_levelBox.Get()) {
                                                  level->UpdateData(account->experience.level);
                                              }
                                              if (engine::Text* name = toast->_nameText.Get()) {
                                                  name->SetText(account->name);
                                              }
                                              if (AvatarBox* avatar = toast->_avatar.Get()) {
                                                  avatar->UpdateData(*account);
                                              }
                                          },
                                          {});
}

void FriendRequestNotificationItem::OnAddEvent() {
    if (engine::Button* accept = _acceptButton.Get()) {
        _subscriptions.Add(accept->OnClick.Subscribe([this] { Answer(true); }));
    }
    if (engine::Button* decline = _declineButton.Get()) {
        _subscriptions.Add(decline->OnClick.Subscribe([this] { Answer(false); }));
    }
}

void FriendRequestNotificationItem::Answer(bool accept) {
    if (_answered) {
        return;
    }
    // The flag backs up the button lock: once it is set, a further press does nothing until
    // SetData brings a request again.
    _answered = true;
    LockButtons(_acceptButton, _declineButton);
    if (accept) {
        FriendManager::Instance().AcceptFriend(_friendRequest.id);
    } else {
        FriendManager::Instance().DeclineRequest(_friendRequest.id);
    }
    Hide();
}

}  // namespace krvo
