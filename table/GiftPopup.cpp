/*
 * Opens the popup with its receivers as arguments, loads the gift rows when it is shown, and turns
 * a click on either send button into one SendGift call. ShowPopup packs the target and the list
 * under the same keys that OnShow reads back, so a renamed key must change in both. Send and
 * SendAll meet in SendTo, which takes the receivers and the number of paid ones separately because
 * the two can differ.
 */
#include "table/GiftPopup.h"

#include <algorithm>

#include "backend/AccountManager.h"
#include "backend/GiftManager.h"
#include "table/GameManager.h"
#include "table/GiftBox.h"
#include "table/GiftItem.h"
#include "table/InGame.h"
#include "table/PlayerInfo.h"
#include "ui/popups/PopupController.h"

namespace krvo {

namespace {

// An id belongs to a bot only if a player record with data is marked NPC and carries a made-up
// account with that id.
bool IsBot(const std::string& accountId) {
    for (const PlayerInfo* info : GameManager::Instance().Players()) {
        if (info->HasData && info->IsNPC && info->FakeAccount &&
            info->FakeAccount->Id() == accountId) {
            return true;
        }
    }
    return false;
}

}  // namespace

BasePopup* GiftPopup::ShowPopup(const std::string& accountId,
                                const std::vector<std::string>& allAccounts) {
    PopupController* popups = PopupController::Instance();
    if (popups == nullptr) {
        return nullptr;
    }
    engine::Args data;
    data.Set("accountId", accountId);
    data.Set("allAccounts", allAccounts);
    return popups->ShowPopup(std::string(NAME), data);
}

void GiftPopup::OnShow(const PopupData& data) {
    KRVO_BasePopup::OnShow(data);
    // A key missing from the table gives an empty id or list; without a table both fields keep
    // their values.
    if (const engine::Args* table = Table(data)) {
        _targetAccountId = table->GetOr<std::string>("accountId", "");
        _allAccounts = table->GetOr<std::vector<std::string>>("allAccounts", {});
    }
    if (GiftBox* box = _giftBox.Get()) {
        box->LoadData(GiftManager::Instance().Gifts());
    }
}

void GiftPopup::OnAddEvent() {
    KRVO_BasePopup::OnAddEvent();
    const engine::Ref<GiftPopup> self(this);
    if (engine::Button* send = _sendButton.Get()) {
        _subscriptions.Add(send->OnClick.Subscribe([self] {
            if (GiftPopup* popup = self.Get()) {
                popup->Send();
            }
        }));
    }
    if (engine::Button* all = _sendAllButton.Get()) {
        _subscriptions.Add(all->OnClick.Subscribe([self] {
            if (GiftPopup* popup = self.Get()) {
                popup->SendAll();
            }
        }));
    }
}

std::vector<std::string> GiftPopup::ChargedReceivers() const {
    const std::string& me = AccountManager::Instance().MyAccount.Id();
    std::vector<std::string> receivers;
    for (const std::string& id : _allAccounts) {
        // Keeps the order of the list. With own id A, bot B and the list A, B, C, C, D the result
        // is C, D, so two gifts are charged.
        if (id != me && !IsBot(id) &&
            std::find(receivers.begin(), receivers.end(), id) == receivers.end()) {
            receivers.push_back(id);
        }
    }
    return receivers;
}

bool GiftPopup::Send() {
    return SendTo({_targetAccountId}, 1);
}

bool GiftPopup::SendAll() {
    // The whole list goes out, own and bot ids included; only the price check uses the reduced
    // count.
    return SendTo(_allAccounts, ChargedReceivers().size());
}

bool GiftPopup::SendTo(const std::vector<std::string>& receivers, size_t charged) {
    const GiftBox* box = _giftBox.Get();
    const GiftItem* chosen = box != nullptr ? box->Current() : nullptr;
    if (chosen == nullptr) {
        return false;
    }
    const Gift& gift = chosen->GetGift();
    // Multiplied in 64 bits. A price of 300 for 2 charged receivers needs 600 chips, and exactly
    // 600 is enough.
    const int64_t cost = static_cast<int64_t>(gift.price) * static_cast<int64_t>(charged);
    if (AccountManager::Instance().MyAccount.chip < cost) {
        if (const auto& notEnough = InGame::GetLinks().notEnoughMoney) {
            notEnough();
        }
        return false;
    }
    // The gift reference points into the chosen row, so it is used before the popup hides.
    GiftManager::Instance().SendGift(gift.id, receivers, {}, {});
    HidePopupSelf();
    return true;
}

}  // namespace krvo
