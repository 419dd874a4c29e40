/*
 * Binds one friend request to a list row and sends the player's answer to FriendManager. SetData
 * stores the request and shows its name at once, then an account read fills in level and avatar.
 * The click handlers look at the stored request when pressed, so they act on what SetData stored
 * last. Answering does not remove the row; that takes a call to Dispose.
 */
#include "screens/FriendRequestItem.h"

#include "backend/AccountBulkJob.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/boxes/LevelBox.h"
#include "ui/state/ProfileHelper.h"

namespace krvo {

void FriendRequestItem::SetParts(const Parts& parts) {
    _nameText = parts.name;
    _avatar = parts.avatar;
    _acceptButton = parts.accept;
    _declineButton = parts.decline;
    _viewProfileButton = parts.viewProfile;
    _levelBox = parts.level;
}

void FriendRequestItem::SetData(const FriendRequest& request) {
    _friendRequestData = request;
    if (engine::Text* name = _nameText.Get()) {
        name->SetText(request.who);
    }
    if (AccountBulkJob* accounts = AccountBulkJob::Instance()) {
        // The callback gets copies of the two references and needs nothing else from the row. Each
        // box is checked on its own, because either may be unset or gone when the account arrives.
        engine::Ref<AvatarBox> avatar = _avatar;
        engine::Ref<LevelBox> level = _levelBox;
        accounts->GetAccount(request.id,
                             [avatar, level](const Account& account) {
                                 if (LevelBox* box = level.Get()) {
                                     box->UpdateData(account.experience.level);
                                 }
                                 if (AvatarBox* box = avatar.Get()) {
                                     box->UpdateData(account);
                                 }
                             },
                             {});
    }
}

void FriendRequestItem::OnAddEvent() {
    if (engine::Button* accept = _acceptButton.Get()) {
        _subscriptions.Add(accept->OnClick.Subscribe([this] { Answer(true); }));
    }
    if (engine::Button* decline = _declineButton.Get()) {
        _subscriptions.Add(decline->OnClick.Subscribe([this] { Answer(false); }));
    }
    if (engine::Button* profile = _viewProfileButton.Get()) {
        // This button is not part of the lock in Answer, so the profile can still be opened after
        // the request is answered.
        _subscriptions.Add(profile->OnClick.Subscribe(
            [this] { ProfileHelper::ViewProfile(_friendRequestData.id, true, true); }));
    }
}

void FriendRequestItem::Answer(bool accept) {
    // One answer per request: both buttons are locked at the first press.
    if (_answered) {
        return;
    }
    // Set before the manager is called, so a press that comes in during that call already ends at
    // the check above.
    _answered = true;
    for (const auto* button : {&_acceptButton, &_declineButton}) {
        if (engine::Button* b = button->Get()) {
            b->SetInteractable(false);
        }
    }
    if (accept) {
        FriendManager::Instance().AcceptFriend(_friendRequestData.id);
    } else {
        FriendManager::Instance().DeclineRequest(_friendRequestData.id);
    }
}

void FriendRequestItem::Dispose() {
    // Takes the whole scene object of the row, not just this component.
    engine::Destroy(Object());
}

}  // namespace krvo
