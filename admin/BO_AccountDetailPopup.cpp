/*
 * Shows one account and opens the popups that act on it. ShowPopup packs the account and a handler
 * into arguments, and OnShow unpacks them, fills the labels through SetData and requests the ban
 * status. The stored account is the shared state: the button handlers take the id from it at the
 * moment of the click. Popups that change the account's figures or name get a callback that loads
 * the account again, while the two ban popups get one that reloads only the badges. Backend
 * replies test a Ref to the popup before they touch it.
 */
#include "admin/BO_AccountDetailPopup.h"

#include <cmath>
#include <string>

#include "admin/BO_AccountInfoPopup.h"
#include "admin/BO_AddChipPopup.h"
#include "admin/BO_AddGemPopup.h"
#include "admin/BO_AdminService.h"
#include "admin/BO_BanChatPopup.h"
#include "admin/BO_BanPopup.h"
#include "admin/BO_ChangeNamePopup.h"
#include "admin/BO_MessagePopup.h"
#include "admin/BO_PopupOpen.h"
#include "admin/BO_RemoveLeaderboardPopup.h"
#include "admin/BO_SendMessageSystem.h"
#include "admin/BO_TransactionPopup.h"
#include "foundation/DateTime.h"
#include "foundation/EngineUtils.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/boxes/ChipBox.h"
#include "ui/boxes/GemBox.h"

namespace krvo {

BO_AccountDetailPopup* BO_AccountDetailPopup::ShowPopup(const Account& account,
                                                        RefreshHandler refreshHandler) {
    // The two argument keys must match the ones OnShow reads, as nothing but the strings ties them
    // together.
    return BO_PopupOpen::Show<BO_AccountDetailPopup>(
        NAME_POPUP,
        engine::Args().Set("account", account).Set("refreshHandler", std::move(refreshHandler)));
}

void BO_AccountDetailPopup::HidePopup() {
    BO_PopupOpen::Hide(NAME_POPUP);
}

std::string BO_AccountDetailPopup::DaysText(int64_t remainMs) {
    // 86400000 is the number of milliseconds in a day. 129600000 ms is 1.5 days and shows as "2
    // days", 216000000 ms is 2.5 days and also shows as "2 days", and half a day or less shows as
    // "0 days".
    const float days = static_cast<float>(static_cast<double>(remainMs) / 86400000.0);
    // The default rounding mode takes a half to the even neighbour.
    return std::to_string(static_cast<int64_t>(std::nearbyint(days))) + " days";
}

void BO_AccountDetailPopup::SetParts(const Parts& parts) {
    _idText = parts.id;
    _avatarBox = parts.avatar;
    _nameText = parts.name;
    _levelText = parts.level;
    _chipBox = parts.chip;
    _gemBox = parts.gem;
    _joinDate = parts.joinDate;
    _moreText = parts.more;
    _loadingObject = parts.loading;
    _banObject = parts.ban;
    _banRemainTimeText = parts.banRemain;
    _banChatObject = parts.banChat;
    _banChatRemainTimeText = parts.banChatRemain;
    _copyButton = parts.copy;
    _refreshButton = parts.refresh;
    _addChipButton = parts.addChip;
    _addGemButton = parts.addGem;
    _sendMessageButton = parts.sendMessage;
    _banChatButton = parts.banChatButton;
    _banButton = parts.banButton;
    _removeLeaderboardButton = parts.removeLeaderboard;
    _playerDataButton = parts.playerData;
    _changeNameButton = parts.changeName;
    _transactionButton = parts.transaction;
    // The loading mark and both badges start hidden. After this, Refresh and its replies drive the
    // mark, and the ban status reply drives the badges.
    SetLoading(false);
    if (parts.ban != nullptr) {
        parts.ban->SetActive(false);
    }
    if (parts.banChat != nullptr) {
        parts.banChat->SetActive(false);
    }
}

void BO_AccountDetailPopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    const engine::Args* table = Table(data);
    // Without an argument table the popup keeps the account and handler it had and sends no
    // request.
    if (table == nullptr) {
        return;
    }
    const Account* account = table->TryGet<Account>("account");
    // A missing handler becomes an empty function, which also replaces one left by an earlier
    // opener. Refresh tests for that before calling it.
    _refreshHandler = table->GetOr<RefreshHandler>("refreshHandler", {});
    if (account != nullptr) {
        SetData(*account);
    } else {
        // Dropping the old account keeps the buttons from acting on one that was shown before.
        _accountData.reset();
    }
    ReloadBanstatus();
}

void BO_AccountDetailPopup::OnHide() {
    BasePopup::OnHide();
}

void BO_AccountDetailPopup::SetLoading(bool on) {
    if (engine::SceneObject* loading = _loadingObject.Get()) {
        loading->SetActive(on);
    }
}

void BO_AccountDetailPopup::SetData(const Account& account) {
    // A copy is stored because the reference need only be valid during this call, for instance
    // when it comes from a backend reply. The labels and the button actions then work from the
    // same account.
    _accountData = account;
    // Each part is tested on its own, here and below, so a template without some of them still
    // gets the others filled.
    if (engine::Text* id = _idText.Get()) {
        id->SetText("Id: " + account.Id());
    }
    if (AvatarBox* avatar = _avatarBox.Get()) {
        avatar->UpdateData(account);
    }
    if (engine::Text* name = _nameText.Get()) {
        name->SetText(account.name);
    }
    if (engine::Text* level = _levelText.Get()) {
        level->SetText("Level: " + std::to_string(account.experience.level));
    }
    if (ChipBox* chip = _chipBox.Get()) {
        chip->UpdateData(account.chip);
    }
    if (GemBox* gem = _gemBox.Get()) {
        gem->UpdateData(account.gem);
    }
    if (engine::Text* join = _joinDate.Get()) {
        join->SetText("Join: " +
                      DateTime(account.createDate, DateTimeKind::Local).Format("dd/MM/yyyy"));
    }
    if (engine::Text* more = _moreText.Get()) {
        std::string lines;
        lines += "purchased: " + std::to_string(account.purchasedCount) + "\n";
        lines += "vip: " + std::to_string(account.vipLevel) + "\n";
        lines += "vipPoint: " + std::to_string(account.vipPoint) + "\n";
        lines += "games: " + std::to_string(account.statistics.games) + "\n";
        lines += "win: " + std::to_string(account.statistics.gamesWon) + "\n";
        lines += "gemUseds: " + std::to_string(account.statistics.gemUseds) + "\n";
        more->SetText(std::move(lines));
    }
}

void BO_AccountDetailPopup::ReloadBanstatus() {
    // The reply can arrive after the popup is gone, so the callback holds a Ref and looks the
    // popup up again instead of capturing this.
    engine::Ref<BO_AccountDetailPopup> self(this);
    BO_AdminService::Instance().System_BanStatus(
        AccountId(),
        [self](const BO_AdminService::BanStatus& ban, const BO_AdminService::BanChatStatus& chat) {
            BO_AccountDetailPopup* popup = self.Get();
            if (popup == nullptr) {
                return;
            }
            // One routine serves both kinds of ban. The badge is switched on every reply, so a
            // lifted ban hides it, but the time is written only while the ban holds and otherwise
            // keeps its last text.
            const auto show = [](engine::SceneObject* badge, engine::Text* remain, bool isBan,
                                 int64_t remainMs) {
                if (badge != nullptr) {
                    badge->SetActive(isBan);
                }
                if (isBan && remain != nullptr) {
                    remain->SetText(DaysText(remainMs));
                }
            };
            show(popup->_banObject.Get(), popup->_banRemainTimeText.Get(), ban.isBan,
                 ban.remainTime);
            show(popup->_banChatObject.Get(), popup->_banChatRemainTimeText.Get(), chat.isBan,
                 chat.remainTime);
        },
        [](const std::string& error) { BO_MessagePopup::ShowPopup("error!!!", error, {}, 0.3f); });
}

void BO_AccountDetailPopup::Refresh() {
    // The mark goes on before the request, and both the success and the error callback turn it
    // off, so each outcome ends the loading state.
    SetLoading(true);
    engine::Ref<BO_AccountDetailPopup> self(this);
    BO_AdminService::Instance().GetAccount(
        AccountId(),
        [self](const Account& account) {
            BO_AccountDetailPopup* popup = self.Get();
            if (popup == nullptr) {
                return;
            }
            popup->SetLoading(false);
            // The popup updates itself before it tells its opener, so the stored account is
            // already the new one when the handler runs.
            popup->SetData(account);
            // Calling an empty std::function throws, and an opener may pass no handler.
            if (popup->_refreshHandler) {
                popup->_refreshHandler(account);
            }
        },
        [self](const std::string& error) {
            if (BO_AccountDetailPopup* popup = self.Get()) {
                popup->SetLoading(false);
            }
            // This sits outside the test above, so the error is reported even when the detail
            // popup has gone.
            BO_MessagePopup::ShowPopup("error!!!", error, {}, 0.3f);
        });
}

void BO_AccountDetailPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    // Subscribes an action to a button and keeps the subscription in _subscriptions. A button the
    // template did not set is skipped, which is why SetParts has to run before this method.
    const auto bind = [this](const engine::Ref<engine::Button>& button, auto action) {
        if (engine::Button* live = button.Get()) {
            _subscriptions.Add(live->OnClick.Subscribe(action));
        }
    };
    engine::Ref<BO_AccountDetailPopup> self(this);
    // This callback is handed to other popups, which may call it after this one is gone, so it
    // goes through the Ref. The click handlers below capture this directly and so must not outlive
    // the popup.
    const auto refresh = [self] {
        if (BO_AccountDetailPopup* popup = self.Get()) {
            popup->Refresh();
        }
    };
    // A ban changes none of the figures on show, so this callback reloads the badges and leaves
    // the account and the opener's handler alone.
    const auto reloadBan = [self] {
        if (BO_AccountDetailPopup* popup = self.Get()) {
            popup->ReloadBanstatus();
        }
    };
    bind(_copyButton, [this] {
        EngineUtils::CopyToClipboard(AccountId());
        BO_MessagePopup::ShowPopup("Message!!!", "Copied to clipboard", {}, 0.3f);
    });
    bind(_refreshButton, [this] { Refresh(); });
    bind(_addChipButton, [this, refresh] { BO_AddChipPopup::ShowPopup(AccountId(), refresh); });
    bind(_addGemButton, [this, refresh] { BO_AddGemPopup::ShowPopup(AccountId(), refresh); });
    // The popups opened without a callback, as here, cause no reload of this one when they finish.
    bind(_sendMessageButton, [this] { BO_SendMessageSystem::ShowPopup(AccountId()); });
    bind(_banChatButton, [this, reloadBan] { BO_BanChatPopup::ShowPopup(AccountId(), reloadBan); });
    bind(_banButton, [this, reloadBan] { BO_BanPopup::ShowPopup(AccountId(), reloadBan); });
    bind(_removeLeaderboardButton, [this] { BO_RemoveLeaderboardPopup::ShowPopup(AccountId()); });
    bind(_playerDataButton, [this] { BO_AccountInfoPopup::ShowPopup(AccountId()); });
    bind(_changeNameButton, [this, refresh] {
        // Renaming needs the whole account, not just its id, so without a stored account the click
        // does nothing.
        if (_accountData) {
            BO_ChangeNamePopup::ShowPopup(*_accountData, refresh);
        }
    });
    bind(_transactionButton, [this] { BO_TransactionPopup::ShowPopup(AccountId()); });
}

}  // namespace krvo
