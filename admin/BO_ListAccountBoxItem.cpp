/*
 * Shows one account in a list row and asks the backend for its ban state. SetData stores the
 * account, fills the widgets that are set and restarts LoadBanStatus, whose reply switches the two
 * badges. A press of the open button hands the stored account to the detail popup with a callback,
 * and an account that comes back through it goes into SetData again, so the row and its ban state
 * are refreshed together.
 */
#include "admin/BO_ListAccountBoxItem.h"

#include <string>

#include "admin/BO_AccountDetailPopup.h"
#include "admin/BO_AdminService.h"
#include "foundation/DateTime.h"
#include "platform/engine/Random.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/boxes/ChipBox.h"
#include "ui/boxes/GemBox.h"

namespace krvo {

void BO_ListAccountBoxItem::SetParts(const Parts& parts) {
    _idText = parts.id;
    _avatarBox = parts.avatar;
    _nameText = parts.name;
    _leveText = parts.level;
    _chipBox = parts.chip;
    _gemBox = parts.gem;
    _joinDate = parts.joinDate;
    _openButton = parts.open;
    _banObject = parts.ban;
    _banChatObject = parts.banChat;
    // The badges show only what a ban-status reply says.
    if (parts.ban != nullptr) {
        parts.ban->SetActive(false);
    }
    if (parts.banChat != nullptr) {
        parts.banChat->SetActive(false);
    }
}

void BO_ListAccountBoxItem::SetData(Account account) {
    _accountData = std::move(account);
    // The parameter has been moved from, so the widgets must be filled from the member.
    const Account& shown = _accountData;
    if (engine::Text* id = _idText.Get()) {
        id->SetText("Id: " + shown.Id());
    }
    if (engine::Text* name = _nameText.Get()) {
        name->SetText(shown.name);
    }
    if (engine::Text* level = _leveText.Get()) {
        level->SetText("Level: " + std::to_string(shown.experience.level));
    }
    if (ChipBox* chip = _chipBox.Get()) {
        chip->UpdateData(shown.chip);
    }
    if (GemBox* gem = _gemBox.Get()) {
        gem->UpdateData(shown.gem);
    }
    if (AvatarBox* avatar = _avatarBox.Get()) {
        avatar->UpdateData(shown);
    }
    if (engine::Text* join = _joinDate.Get()) {
        join->SetText("Join: " +
                      DateTime(shown.createDate, DateTimeKind::Local).Format("dd/MM/yyyy"));
    }
    // A second SetData during the random wait stops the first routine before it has asked, so only
    // the latest account's id is sent.
    StopRoutine(_banLoad);
    _banLoad = StartRoutine(LoadBanStatus(shown.Id()));
}

// Takes the id by value because the coroutine resumes after its caller has returned, when a
// reference could dangle.
engine::Routine BO_ListAccountBoxItem::LoadBanStatus(std::string id) {
    // Spread over a few seconds, so that a full list does not ask for every row at once.
    co_await engine::Wait::Seconds(engine::Random::Range(0.5f, 3.0f));
    // The list may be cleared before the reply comes, so the reply finds the row through a Ref and
    // does nothing when it is gone.
    engine::Ref<BO_ListAccountBoxItem> self(this);
    BO_AdminService::Instance().System_BanStatus(
        id,
        [self](const BO_AdminService::BanStatus& ban, const BO_AdminService::BanChatStatus& chat) {
            BO_ListAccountBoxItem* row = self.Get();
            if (row == nullptr) {
                return;
            }
            if (engine::SceneObject* badge = row->_banObject.Get()) {
                badge->SetActive(ban.isBan);
            }
            if (engine::SceneObject* badge = row->_banChatObject.Get()) {
                badge->SetActive(chat.isBan);
            }
        },
        nullptr);
}

void BO_ListAccountBoxItem::OnAddEvent() {
    if (engine::Button* open = _openButton.Get()) {
        // Reads the stored account at the press, not at the subscription, so a row filled again
        // opens its latest account.
        _subscriptions.Add(open->OnClick.Subscribe([this] {
            engine::Ref<BO_ListAccountBoxItem> self(this);
            BO_AccountDetailPopup::ShowPopup(_accountData, [self](const Account& fresh) {
                if (BO_ListAccountBoxItem* row = self.Get()) {
                    row->SetData(fresh);
                }
            });
        }));
    }
}

}  // namespace krvo
