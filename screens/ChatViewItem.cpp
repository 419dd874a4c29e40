/*
 * Fills a chat row in two steps: name, text and time at once from the message, then level, avatar
 * and VIP mark when the sender's account arrives. The message is copied into the row because the
 * profile button reads the sender's id from it at the time of the press.
 */
#include "screens/ChatViewItem.h"

#include "backend/AccountBulkJob.h"
#include "foundation/DateTimeHelper.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "screens/ChatVipBox.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/boxes/LevelBox.h"
#include "ui/state/ProfileHelper.h"

namespace krvo {

void ChatViewItem::SetParts(const Parts& parts) {
    _avatarBox = parts.avatar;
    _chatText = parts.chat;
    _nameText = parts.name;
    _dateText = parts.date;
    _viewProfile = parts.viewProfile;
    _levelContent = parts.level;
    _rankingBox = parts.ranking;
    _vipBox = parts.vip;
}

void ChatViewItem::SetData(const GlobalChatService::MessageChatData& message) {
    data = message;
    if (engine::Text* name = _nameText.Get()) {
        name->SetText(message.who);
    }
    if (engine::Text* chat = _chatText.Get()) {
        chat->SetText(message.message);
    }
    if (engine::Text* date = _dateText.Get()) {
        date->SetText(DateTimeHelper::FromMillisecondsLocal(message.when).Format("HH:mm"));
    }
    // System lines have no player account behind them, so no lookup is made.
    if (message.fromId == SYSTEM_ID) {
        return;
    }
    if (engine::SceneObject* ranking = _rankingBox.Get()) {
        ranking->SetActive(false);
    }
    // Hidden until the account is known; ChatVipBox::SetData shows it again for a level above 0.
    // Without a bulk job it stays hidden.
    if (ChatVipBox* vip = _vipBox.Get()) {
        vip->Object().SetActive(false);
    }
    AccountBulkJob* accounts = AccountBulkJob::Instance();
    if (accounts == nullptr) {
        return;
    }
    // The callback holds Refs to the boxes instead of the row itself: the row may be trimmed from
    // the list before the account arrives, and each box is then skipped.
    engine::Ref<LevelBox> level = _levelContent;
    engine::Ref<AvatarBox> avatar = _avatarBox;
    engine::Ref<ChatVipBox> vip = _vipBox;
    accounts->GetAccount(message.fromId,
                         [level, avatar, vip](const Account& account) {
                             if (LevelBox* box = level.Get()) {
                                 box->UpdateData(account.experience.level);
                             }
                             if (AvatarBox* box = avatar.Get()) {
                                 box->UpdateData(account);
                             }
                             if (ChatVipBox* box = vip.Get()) {
                                 box->SetData(account.vipLevel);
                             }
                         },
                         {});
}

void ChatViewItem::OnAddEvent() {
    if (engine::Button* profile = _viewProfile.Get()) {
        _subscriptions.Add(profile->OnClick.Subscribe(
            [this] { ProfileHelper::ViewProfile(data.fromId, true, true); }));
    }
}

}  // namespace krvo
