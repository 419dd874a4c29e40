/*
 * Fills a friend row from two sources: the friend record, shown at once, and the account, whose
 * avatar and level arrive through a callback. The row keeps its own copy of the record; the friend
 * manager's two status events change that copy, and ShowStatus then redraws the marks from it. The
 * events are not tied to one row, so each handler compares the id first.
 */
#include "screens/FriendItem.h"

#include "backend/AccountBulkJob.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Text.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "screens/FriendProfilePopup.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/boxes/LevelBox.h"

namespace krvo {

void FriendItem::SetParts(const Parts& parts) {
    _nameText = parts.name;
    _avatar = parts.avatar;
    _viewProfileButton = parts.viewProfile;
    _levelBox = parts.level;
    _playingObject = parts.playing;
    _onlineObject = parts.online;
    _playingText = parts.playingText;
}

// The card game needs a table: game type "krvo" with table "12" puts 12 in place of "[ROOM]" in
// the localized text, and with no table it gives an empty string. The game type "baucua" gives its
// text whatever the table is. An empty result tells ShowStatus to leave the label alone.
std::string FriendItem::PlayingText(const Friend& friendData) {
    if (friendData.gameType == "krvo" && !friendData.tableId.empty()) {
        return engine::text::ReplaceAll(LanguageManager::Get("FRIEND_PLAYING"), "[ROOM]",
                                        friendData.tableId);
    }
    if (friendData.gameType == "baucua") {
        return LanguageManager::Get("friend_baucua_playing");
    }
    return "";
}

void FriendItem::SetData(const Friend& friendData) {
    _friendData = friendData;
    if (engine::Text* name = _nameText.Get()) {
        name->SetText(friendData.who);
    }
    if (AccountBulkJob* accounts = AccountBulkJob::Instance()) {
        // The callback captures references to the two boxes and not the row itself, so a reply
        // that comes after the row was destroyed finds no box and changes nothing.
        engine::Ref<AvatarBox> avatar = _avatar;
        engine::Ref<LevelBox> level = _levelBox;
        accounts->GetAccount(friendData.id,
                             [avatar, level](const Account& account) {
                                 if (AvatarBox* box = avatar.Get()) {
                                     box->UpdateData(account);
                                 }
                                 if (LevelBox* box = level.Get()) {
                                     box->UpdateData(account.experience.level);
                                 }
                             },
                             {});
    }
    // Does not depend on the account reply, since the marks need only the friend record stored
    // above.
    ShowStatus();
}

void FriendItem::ShowStatus() {
    if (engine::SceneObject* online = _onlineObject.Get()) {
        online->SetActive(_friendData.isOnline);
    }
    if (engine::SceneObject* playing = _playingObject.Get()) {
        playing->SetActive(!_friendData.tableId.empty());
    }
    // Another game type leaves the text as it was.
    const std::string text = PlayingText(_friendData);
    if (engine::Text* label = _playingText.Get(); label && !text.empty()) {
        label->SetText(text);
    }
}

void FriendItem::OnAddEvent() {
    FriendManager& friends = FriendManager::Instance();
    _subscriptions.Add(
        friends.UpdateOnlineStatusFriendHandler.Subscribe([this](const Friend& changed) {
            if (changed.id == _friendData.id) {
                // Only the online flag is taken over, so the table and game type stored in the row
                // stay as they were.
                _friendData.isOnline = changed.isOnline;
                ShowStatus();
            }
        }));
    _subscriptions.Add(
        friends.UpdateTableStatusFriendHandler.Subscribe([this](const Friend& changed) {
            if (changed.id == _friendData.id) {
                // Here the whole record is replaced, because the table, the game type and the text
                // built from them change together. The name label is not redrawn.
                _friendData = changed;
                ShowStatus();
            }
        }));
    if (engine::Button* profile = _viewProfileButton.Get()) {
        // The record is read at the press, so the profile opens with the latest status and not the
        // one from the time of subscribing.
        _subscriptions.Add(
            profile->OnClick.Subscribe([this] { FriendProfilePopup::ShowPopup(_friendData); }));
    }
}

void FriendItem::Dispose() {
    // Destroys the row's whole scene object and not just this component, so the row must not be
    // used after the call.
    engine::Destroy(Object());
}

}  // namespace krvo
