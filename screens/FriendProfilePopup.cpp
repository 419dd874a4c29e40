/*
 * Shows one friend as a popup and acts on its buttons. The static ShowPopup hands the friend over
 * as the popup's data; OnShow copies it into _friendData, and the click handlers do nothing until
 * that copy exists. Name, status and the join button are set straight from the record, while
 * avatar and level wait for an account read. Join and remove ask for confirmation first, and their
 * callbacks carry their own copies of what they need, since the popup may be gone by the time the
 * player answers.
 */
#include "screens/FriendProfilePopup.h"

#include <charconv>
#include <string>

#include "backend/AccountBulkJob.h"
#include "backend/ConfigManager.h"
#include "backend/LevelUnlockHelper.h"
#include "foundation/LanguageManager.h"
#include "minigames/RealtimeRoomController.h"
#include "platform/engine/Text.h"
#include "screens/Extension.h"
#include "table/TableManager.h"
#include "ui/popups/PopupController.h"
#include "ui/state/ProfileHelper.h"

namespace krvo {
namespace {

// The whole text as a 32-bit integer; none for anything else (blanks, signs aside, included).
std::optional<int32_t> ReadInt(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The conversion must succeed and also use up the whole text: "12a" yields 12 but stops at the
    // letter, so it gives none, as does a value beyond 32 bits. A leading minus is read, a leading
    // plus is not.
    if (ec != std::errc() || ptr != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

void FriendProfilePopup::ShowPopup(const Friend& friendData) {
    if (PopupController* controller = PopupController::Instance()) {
        controller->ShowPopup(std::string(NAME_POPUP), PopupData(friendData),
                              PopupController::DEFAULT_DELAY);
    }
}

void FriendProfilePopup::SetParts(const Parts& parts) {
    _viewProfileButton = parts.viewProfile;
    _joinButton = parts.join;
    _deleteButton = parts.remove;
    _avatar = parts.avatar;
    _nameText = parts.name;
    _levelBox = parts.level;
    _statusText = parts.status;
    _onlineObject = parts.online;
}

void FriendProfilePopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    // The pointer form of any_cast gives null instead of throwing when the data holds another
    // type; the popup then leaves its friend and its widgets as they were.
    const Friend* friendData = std::any_cast<Friend>(&data);
    if (friendData == nullptr) {
        return;
    }
    _friendData = *friendData;
    const Friend& f = *_friendData;
    if (engine::Text* name = _nameText.Get()) {
        name->SetText(f.who);
    }
    // The popup can go before the account arrives, so the callback checks a reference that turns
    // null instead of using a bare this.
    engine::Ref<FriendProfilePopup> self(this);
    if (AccountBulkJob* accounts = AccountBulkJob::Instance()) {
        accounts->GetAccount(f.id,
                             [self](const Account& account) {
                                 FriendProfilePopup* popup = self.Get();
                                 if (popup == nullptr) {
                                     return;
                                 }
                                 if (AvatarBox* avatar = popup->_avatar.Get()) {
                                     avatar->UpdateData(account);
                                 }
                                 if (LevelBox* level = popup->_levelBox.Get()) {
                                     level->UpdateData(account.experience.level);
                                 }
                             },
                             {});
    }
    if (engine::Button* join = _joinButton.Get()) {
        // An empty tableId means the friend sits at no table, so there is nothing to join.
        join->SetInteractable(!f.tableId.empty());
    }
    if (engine::SceneObject* online = _onlineObject.Get()) {
        online->SetActive(f.isOnline);
    }
    if (engine::Text* status = _statusText.Get()) {
        // Offline is tested first and wins over a table id that is still set. For an online friend
        // with tableId "120", the text shows 120 in place of [ROOM].
        if (!f.isOnline) {
            status->SetText(LanguageManager::Get("FRIEND_OFFLINE"));
        } else if (f.tableId.empty()) {
            status->SetText(LanguageManager::Get("FRIEND_ONLINE"));
        } else {
            status->SetText(engine::text::ReplaceAll(LanguageManager::Get("FRIEND_PLAYING"),
                                                     "[ROOM]", f.tableId));
        }
    }
}

void FriendProfilePopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* view = _viewProfileButton.Get()) {
        _subscriptions.Add(view->OnClick.Subscribe([this] { OnClickViewProfile(); }));
    }
    if (engine::Button* join = _joinButton.Get()) {
        _subscriptions.Add(join->OnClick.Subscribe([this] { OnClickJoin(); }));
    }
    if (engine::Button* remove = _deleteButton.Get()) {
        _subscriptions.Add(remove->OnClick.Subscribe([this] { OnClickRemove(); }));
    }
}

void FriendProfilePopup::OnClickViewProfile() {
    if (!_friendData) {
        return;
    }
    ProfileHelper::ViewProfile(_friendData->id, true, true);
    HidePopupSelf();
}

void FriendProfilePopup::OnClickJoin() {
    if (!_friendData) {
        return;
    }
    // Copied so that a yes joins the table known at the press, without reaching into a popup that
    // may have closed meanwhile.
    const Friend friendData = *_friendData;
    Extension::Confirm(
        LanguageManager::Get("MESSAGE_POPUP_TITLE_MESSAGE"),
        LanguageManager::Get("CONFIRM_POPUP_CONTENT_PLAY_WITH"),
        [friendData](bool ok) {
            if (ok) {
                JoinFriend(friendData);
            }
        },
        0);
}

void FriendProfilePopup::JoinFriend(const Friend& f) {
    // Checked here as well as by the button state, because this method is public and can be called
    // without the popup.
    if (f.tableId.empty()) {
        return;
    }
    if (f.gameType == CARD_GAME) {
        // The ids are held as text but the table manager takes numbers. If either one does not
        // read in full, nothing is joined and no message is shown.
        const std::optional<int32_t> tableId = ReadInt(f.tableId);
        const std::optional<int32_t> variant = ReadInt(f.tableType);
        if (!tableId || !variant) {
            return;
        }
        if (LevelUnlockHelper::CheckLevelUnlock(*variant)) {
            TableManager::Instance().JoinTable(*variant, *tableId);
            return;
        }
        // The question mark stays when the config is not there or has no entry for the variant.
        // With unlock levels 1, 5 and 10, variant 2 gives "10", while variant 3 is past the end
        // and keeps it.
        std::string level = "?";
        if (const auto& app = ConfigManager::Instance().App();
            app && *variant >= 0 && static_cast<size_t>(*variant) < app->unlock_level.size()) {
            level = std::to_string(app->unlock_level[static_cast<size_t>(*variant)]);
        }
        Extension::Message(
            LanguageManager::Get("MESSAGE_POPUP_TITLE_ERROR"),
            engine::text::ReplaceAll(LanguageManager::Get("MESSAGE_POPUP_CONTENT_ERROR_LEVEL"),
                                     "[LEVEL]", level),
            {}, 0);
    } else if (f.gameType == DICE_GAME) {
        // A dice room is joined by its id as text, so no number is parsed, and no level is checked
        // here.
        if (RealtimeRoomController* rooms = RealtimeRoomController::Instance()) {
            rooms->JoinRoom(f.tableId);
        }
    }
}

void FriendProfilePopup::OnClickRemove() {
    if (!_friendData) {
        return;
    }
    // The id is copied because the removal must go out even if the popup is gone when the player
    // says yes; only the closing afterwards needs the popup, hence the separate reference.
    const std::string id = _friendData->id;
    engine::Ref<FriendProfilePopup> self(this);
    Extension::Confirm(
        LanguageManager::Get("MESSAGE_POPUP_TITLE_MESSAGE"),
        LanguageManager::Get("CONFIRM_POPUP_CONTENT_REMOVE_FRIEND"),
        [self, id](bool ok) {
            if (!ok) {
                return;
            }
            FriendManager::Instance().SendRemoveFriend(id, {});
            if (FriendProfilePopup* popup = self.Get()) {
                popup->HidePopupSelf();
            }
        },
        0);
}

}  // namespace krvo
