/*
 * Keeps one friend's row in step with the friend's data. UpdateData stores a new friend and
 * UpdateStatus redraws from the stored copy; friend events replace that copy and redraw only when
 * the id matches. The account lookup answers through a callback, and callbacks hold the row by a
 * weak check, as it may be gone when they run. SetParts has to come before OnAddEvent, which
 * subscribes to the button only if it is already set.
 */
#include "table/FriendInviteItem.h"

#include "backend/AccountBulkJob.h"
#include "backend/TableService.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/boxes/LevelBox.h"

namespace krvo {

namespace {

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) {
        o->SetActive(shown);
    }
}

bool Shown(const engine::SceneObject* object) {
    return object != nullptr && object->ActiveSelf();
}

}  // namespace

// Each part may be null; the methods below check a part before using it and skip what is missing.
void FriendInviteItem::SetParts(const Parts& parts) {
    _nameText = parts.nameText;
    _avatar = parts.avatar;
    _levelBox = parts.levelBox;
    _inviteButton = parts.inviteButton;
    _sentObject = parts.sentObject;
    _onlineObject = parts.onlineObject;
}

void FriendInviteItem::UpdateData(const Friend& friendData) {
    _friendData = friendData;
    // Only a full data update clears the sent mark. UpdateStatus leaves it alone, so an online or
    // table change does not undo it.
    Show(_sentObject, false);
    UpdateStatus();
}

void FriendInviteItem::UpdateStatus() {
    if (engine::Text* name = _nameText.Get()) {
        name->SetText(_friendData.who);
    }
    const engine::Ref<FriendInviteItem> self(this);
    if (AccountBulkJob* accounts = AccountBulkJob::Instance()) {
        accounts->GetAccount(_friendData.id,
                             [self](const Account& account) {
                                 // The row may be gone by the time the account comes.
                                 FriendInviteItem* row = self.Get();
                                 if (row == nullptr) {
                                     return;
                                 }
                                 if (AvatarBox* avatar = row->_avatar.Get()) {
                                     avatar->UpdateData(account);
                                 }
                                 if (LevelBox* level = row->_levelBox.Get()) {
                                     level->UpdateData(account.experience.level);
                                 }
                             },
                             {});
    }
    if (engine::Button* invite = _inviteButton.Get()) {
        // An empty gameType means the friend is at no table. Online with an empty gameType shows
        // the button; offline, or with any gameType set, hides it.
        invite->Object().SetActive(_friendData.isOnline && _friendData.gameType.empty());
    }
    Show(_onlineObject, _friendData.isOnline);
}

void FriendInviteItem::Invite() {
    // Checked again because Invite is public and can be called without the button, and the stored
    // status may have changed.
    if (!_friendData.gameType.empty()) {
        return;
    }
    TableService::Instance().SendInvite(_friendData.id);
    // The mark and the button swap at once, without waiting for an answer, so a second click
    // cannot send again.
    Show(_sentObject, true);
    if (engine::Button* invite = _inviteButton.Get()) {
        invite->Object().SetActive(false);
    }
}

bool FriendInviteItem::IsInviteShown() const {
    // A row without a button counts as not showing one.
    const engine::Button* invite = _inviteButton.Get();
    return invite != nullptr && invite->Object().ActiveSelf();
}

bool FriendInviteItem::IsSentShown() const {
    return Shown(_sentObject.Get());
}

void FriendInviteItem::OnFriendChanged(const Friend& changed) {
    // The events come from the shared friend manager and can concern any friend, so other ids are
    // ignored.
    if (changed.id == _friendData.id) {
        _friendData = changed;
        UpdateStatus();
    }
}

void FriendInviteItem::OnAddEvent() {
    BaseView::OnAddEvent();
    const engine::Ref<FriendInviteItem> self(this);
    // One handler serves both events, since each brings a full Friend that replaces the stored
    // one.
    const auto changed = [self](const Friend& f) {
        if (FriendInviteItem* row = self.Get()) {
            row->OnFriendChanged(f);
        }
    };
    FriendManager& friends = FriendManager::Instance();
    _subscriptions.Add(friends.UpdateTableStatusFriendHandler.Subscribe(changed));
    _subscriptions.Add(friends.UpdateOnlineStatusFriendHandler.Subscribe(changed));
    if (engine::Button* invite = _inviteButton.Get()) {
        _subscriptions.Add(invite->OnClick.Subscribe([self] {
            if (FriendInviteItem* row = self.Get()) {
                row->Invite();
            }
        }));
    }
}

}  // namespace krvo
