#include "screens/InGameInviteNotificationItem.h"

#include <charconv>
#include <string>

#include "backend/AccountBulkJob.h"
#include "backend/ConfigManager.h"
#include "backend/LevelUnlockHelper.h"
#include "foundation/LanguageManager.h"
#include "minigames/RealtimeRoomController.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Text.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "screens/Extension.h"
#include "table/TableManager.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/boxes/LevelBox.h"

namespace krvo {
namespace {

bool ParseDecimal(const std::string& text, int32_t& value) {
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && at == end;
}

}  // namespace

void InGameInviteNotificationItem::SetData(const TableService::IngameInviteMessage& message) {
    _ingameInviteMessage = message;
    _answered = false;
    UnlockButtons(_acceptButton, _declineButton);
    if (engine::Text* name = _nameText.Get()) {
        name->SetText("...");
    }
    if (LevelBox* level = _levelBox.Get()) {
        level->Object().SetActive(false);
    }
    AccountBulkJob* accounts = AccountBulkJob::Instance();
    if (accounts == nullptr) {
        return;
    }
    engine::Ref<InGameInviteNotificationItem> self(this);
    accounts->GetAccount(message.fromId,
                         [self](const Account& account) {
                             InGameInviteNotificationItem* toast = self.Get();
                             if (toast == nullptr) {
                                 return;
                             }
                             if (LevelBox* level = toast->_levelBox.Get()) {
                                 level->UpdateData(account.experience.level);
                             }
                             if (engine::Text* name = toast->_nameText.Get()) {
                                 name->SetText(account.name);
                             }
                             if (AvatarBox* avatar = toast->_avatar.Get()) {
                                 avatar->UpdateData(account);
                             }
                         },
                         {});
}

void InGameInviteNotificationItem::OnAddEvent() {
    if (engine::Button* accept = _acceptButton.Get()) {
        _subscriptions.Add(accept->OnClick.Subscribe([this] { Accept(); }));
    }
    if (engine::Button* decline = _declineButton.Get()) {
        _subscriptions.Add(decline->OnClick.Subscribe([this] { Decline(); }));
    }
}

bool InGameInviteNotificationItem::Join() {
    const TableService::IngameInviteMessage& invite = _ingameInviteMessage;
    if (invite.gameType == "krvo") {
        int32_t variant = 0;
        int32_t table = 0;
        if (!ParseDecimal(invite.tableType, variant) || !ParseDecimal(invite.tableId, table)) {
            engine::Log::Warning("[Invite] not a card table: " + invite.tableType + "/" +
                                 invite.tableId);
            return false;
        }
        if (!LevelUnlockHelper::CheckLevelUnlock(variant)) {
            const auto& app = ConfigManager::Instance().App();
            const bool known =
                app && variant >= 0 && static_cast<size_t>(variant) < app->unlock_level.size();
            const std::string level =
                known ? std::to_string(app->unlock_level[static_cast<size_t>(variant)]) : "";
            Extension::Message(
                LanguageManager::Get("MESSAGE_POPUP_TITLE_ERROR"),
                engine::text::ReplaceAll(LanguageManager::Get("MESSAGE_POPUP_CONTENT_ERROR_LEVEL"),
                                         "[LEVEL]", level),
                {}, 0);
            return false;
        }
        TableManager::Instance().JoinTable(variant, table);
        return true;
    }
    if (invite.gameType == "baucua") {
        if (RealtimeRoomController* rooms = RealtimeRoomController::Instance()) {
            rooms->JoinRoom(invite.tableId);
        }
        return true;
    }
    return true;
}

void InGameInviteNotificationItem::Accept() {
    if (_answered) {
        return;
    }
    // Locked at the press: the level message may open in the same frame as a second tap.
    LockButtons(_acceptButton, _declineButton);
    if (!Join()) {
        UnlockButtons(_acceptButton, _declineButton);
        return;
    }
    _answered = true;
    Hide();
}

void InGameInviteNotificationItem::Decline() {
    if (_answered) {
        return;
    }
    _answered = true;
    LockButtons(_acceptButton, _declineButton);
    Hide();
}

}  // namespace krvo
