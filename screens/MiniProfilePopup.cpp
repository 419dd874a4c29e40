/*
 * Adds the actions one player can take on another to the base profile popup. OnShow lets the base
 * class handle the data first, then reads the two permission flags and sets each button from the
 * account, the table stage and the friend and mute state. The clicks on add friend, mute and
 * unmute ask for confirmation, change the state in its manager and then run the matching Update
 * method again, so the buttons are derived from the managers and not tracked here. Callbacks that
 * outlive a click hold a Ref to the popup and a copy of the id.
 */
#include "screens/MiniProfilePopup.h"

#include <string>

#include "backend/AccountManager.h"
#include "backend/FriendManager.h"
#include "foundation/EngineUtils.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Args.h"
#include "screens/Extension.h"
#include "screens/ReportPopup.h"
#include "table/TableManager.h"
#include "ui/popups/GameMessage.h"
#include "ui/popups/PopupController.h"

namespace krvo {
namespace {

// A button that was not set, or is gone, counts as hidden, so the row test in UpdateFriendButton
// needs no null checks.
bool IsActive(const engine::Ref<engine::Button>& button) {
    const engine::Button* b = button.Get();
    return b != nullptr && b->Object().ActiveSelf();
}

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.Get()) {
        b->Object().SetActive(shown);
    }
}

}  // namespace

void MiniProfilePopup::ShowMiniPopup(const Account& account, bool allowAddFriend, bool allowReport,
                                     float delay) {
    if (PopupController* controller = PopupController::Instance()) {
        controller->ShowPopup(std::string(MINI_PROFILE_POPUP),
                              engine::Args()
                                  .Set("account", account)
                                  .Set("allowAddFriend", allowAddFriend)
                                  .Set("allowReport", allowReport),
                              delay);
    }
}

void MiniProfilePopup::SetMiniParts(const MiniParts& parts) {
    _muteButton = parts.mute;
    _unmuteButton = parts.unmute;
    _reportButton = parts.report;
    _addFriendButton = parts.addFriend;
    _copyIdButton = parts.copyId;
    bottom = parts.bottom;
    _openAdminPanelButton = parts.adminOpener;
    _vipBox = parts.vip;
    _rankingBox = parts.ranking;
}

void MiniProfilePopup::OnShow(const PopupData& data) {
    ProfilePopup::OnShow(data);
    const engine::Args* table = Table(data);
    // Both flags fall back to false, so an opener that passes no arguments gets neither the friend
    // nor the report button for another player's account.
    allowAddFriend = table != nullptr && table->GetOr("allowAddFriend", false);
    allowReport = table != nullptr && table->GetOr("allowReport", false);
    const Account& account = *_account;
    if (OpenAdminPanelButton* opener = _openAdminPanelButton.Get()) {
        opener->SetData(account);
    }
    // Keep this order: UpdateFriendButton ends by showing or hiding the button row, and for that
    // it reads the mute and unmute buttons set here.
    UpdateMuteButtons();
    UpdateFriendButton();
    // The test is on the viewer's own account, not on the one shown.
    SetShown(_copyIdButton, AccountManager::Instance().MyAccount.admin);
    if (VipBox* vip = _vipBox.Get()) {
        // Level 0 hides the box and skips SetData, so the box is given positive levels only.
        vip->Object().SetActive(account.vipLevel > 0);
        if (account.vipLevel > 0) {
            vip->SetData(account.vipLevel);
        }
    }
    if (RankingBox* ranking = _rankingBox.Get()) {
        ranking->SetData(account.ranking);
    }
}

void MiniProfilePopup::OnAddEvent() {
    ProfilePopup::OnAddEvent();
    if (engine::Button* add = _addFriendButton.Get()) {
        _subscriptions.Add(add->OnClick.Subscribe([this] { OnClickAddFriend(); }));
    }
    if (engine::Button* mute = _muteButton.Get()) {
        _subscriptions.Add(mute->OnClick.Subscribe([this] { OnClickMute(true); }));
    }
    if (engine::Button* unmute = _unmuteButton.Get()) {
        _subscriptions.Add(unmute->OnClick.Subscribe([this] { OnClickMute(false); }));
    }
    if (engine::Button* report = _reportButton.Get()) {
        _subscriptions.Add(report->OnClick.Subscribe([this] {
            if (_account) {
                ReportPopup::ShowPopup(*_account);
            }
        }));
    }
    if (engine::Button* copy = _copyIdButton.Get()) {
        _subscriptions.Add(copy->OnClick.Subscribe([this] { OnClickCopyId(); }));
    }
}

void MiniProfilePopup::UpdateMuteButtons() {
    if (_isMyAccount) {
        SetShown(_muteButton, false);
        SetShown(_unmuteButton, false);
        SetShown(_reportButton, false);
        return;
    }
    // Muting is keyed by the id, so without one the mute button is shown but cannot be pressed.
    if (!_account || !_account->id) {
        SetShown(_unmuteButton, false);
        SetShown(_muteButton, true);
        if (engine::Button* mute = _muteButton.Get()) {
            mute->SetInteractable(false);
        }
        return;
    }
    // Undoes the disabled state that an account without an id leaves behind.
    if (engine::Button* mute = _muteButton.Get()) {
        mute->SetInteractable(true);
    }
    // At a table exactly one of the pair shows: a muted player gets unmute, another gets mute.
    // Away from a table both are hidden.
    if (TableManager::Instance().Stage == TableStage::InTable) {
        const bool muted = AccountManager::Instance().IsMute(*_account->id);
        SetShown(_unmuteButton, muted);
        SetShown(_muteButton, !muted);
    } else {
        SetShown(_unmuteButton, false);
        SetShown(_muteButton, false);
    }
}

void MiniProfilePopup::UpdateFriendButton() {
    engine::Button* add = _addFriendButton.Get();
    if (add == nullptr) {
        return;
    }
    if (!_account || !_account->id || _isMyAccount) {
        add->Object().SetActive(false);
        return;
    }
    const std::string& id = *_account->id;
    FriendManager& friends = FriendManager::Instance();
    if (friends.IsFriend(id)) {
        add->Object().SetActive(false);
    } else {
        add->Object().SetActive(true);
        // A request already sent leaves the button visible but not clickable, unlike friendship,
        // which hides it.
        add->SetInteractable(!friends.HasSendRequest(id));
    }
    // The opener's flags come last and can only hide. For a stranger with allowAddFriend false,
    // the button is switched on above and off again here.
    if (!allowAddFriend) {
        add->Object().SetActive(false);
    }
    if (!allowReport) {
        SetShown(_reportButton, false);
    }
    if (engine::SceneObject* row = bottom.Get()) {
        // Has to follow the changes above, as it reads their outcome. With both flags false and no
        // table, none of the four buttons is active and the row goes too.
        row->SetActive(IsActive(_addFriendButton) || IsActive(_reportButton) ||
                       IsActive(_muteButton) || IsActive(_unmuteButton));
    }
}

void MiniProfilePopup::OnClickAddFriend() {
    if (!_account || !_account->id) {
        return;
    }
    // Copied at the click, so the request goes to the player shown at that moment even if the
    // popup changes or closes before the answer.
    const std::string id = *_account->id;
    engine::Ref<MiniProfilePopup> self(this);
    Extension::Confirm(
        LanguageManager::Get("MESSAGE_POPUP_TITLE_MESSAGE"),
        LanguageManager::Get("CONFIRM_POPUP_CONTENT_ADD_FRIEND"),
        [self, id](bool ok) {
            if (!ok) {
                return;
            }
            // Locked at once: the reply refreshes the button, and the service sends once.
            if (MiniProfilePopup* popup = self.Get()) {
                if (engine::Button* add = popup->_addFriendButton.Get()) {
                    add->SetInteractable(false);
                }
            }
            // Sent even when the popup is gone by now; the Ref guards only the button updates.
            FriendManager::Instance().SendRequestFriend(
                id,
                [self] {
                    if (MiniProfilePopup* popup = self.Get()) {
                        popup->UpdateFriendButton();
                    }
                },
                [self](const std::string&) {
                    Extension::Message(
                        LanguageManager::Get("MESSAGE_POPUP_TITLE_ERROR"),
                        LanguageManager::Get("MESSAGE_POPUP_CONTENT_ADD_FRIEND_LIMIT"), {}, 0);
                    // The refresh also undoes the lock taken before sending: if no request is
                    // recorded for this id, HasSendRequest is false and the button can be pressed
                    // again.
                    if (MiniProfilePopup* popup = self.Get()) {
                        popup->UpdateFriendButton();
                    }
                });
        },
        0);
}

// Serves both buttons, with the flag choosing the confirmation text and the list operation. The
// pair is redrawn from the mute list afterwards, so the button just pressed is replaced by its
// opposite at a table.
void MiniProfilePopup::OnClickMute(bool mute) {
    if (!_account || !_account->id) {
        return;
    }
    const std::string id = *_account->id;
    engine::Ref<MiniProfilePopup> self(this);
    Extension::Confirm(
        LanguageManager::Get("MESSAGE_POPUP_TITLE_MESSAGE"),
        LanguageManager::Get(mute ? "CONFIRM_POPUP_CONTENT_MUTE" : "CONFIRM_POPUP_CONTENT_UNMUTE"),
        [self, id, mute](bool ok) {
            if (!ok) {
                return;
            }
            // The mute list changes whether or not the popup still exists; only the redraw below
            // needs it.
            if (mute) {
                AccountManager::Instance().AddMute(id);
            } else {
                AccountManager::Instance().RemoveMute(id);
            }
            if (MiniProfilePopup* popup = self.Get()) {
                popup->UpdateMuteButtons();
            }
        },
        0);
}

void MiniProfilePopup::OnClickCopyId() {
    if (!_account) {
        return;
    }
    if (GameMessage* toasts = GameMessage::Instance()) {
        toasts->AddMessage(LanguageManager::Get("ID_COPY_TO_CLIPBOARD"));
    }
    EngineUtils::CopyToClipboard(_account->Id());
}

}  // namespace krvo
