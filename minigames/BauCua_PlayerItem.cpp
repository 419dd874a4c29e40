/*
 * Draws one seat entry and keeps its balance current. SetData drops the old entry's subscriptions,
 * draws the new entry once and then follows its events, so later balance changes reach the boxes
 * without a full redraw. Name and avatar come separately, through an account request answered by
 * callback. The button handlers read the current entry at each click, so they are subscribed once
 * and serve whichever player sits here.
 */
#include "minigames/BauCua_PlayerItem.h"

#include "backend/AccountBulkJob.h"
#include "minigames/BauCua_GameController.h"
#include "platform/engine/SceneObject.h"
#include "table/GiftPopup.h"
#include "ui/state/ProfileHelper.h"

namespace krvo {

void BauCua_PlayerItem::SetParts(const Parts& parts) {
    _nameBox = parts.nameBox;
    _avatarBox = parts.avatarBox;
    _chipBox = parts.chipBox;
    _gemBox = parts.gemBox;
    _profileButton = parts.profileButton;
    _giftButton = parts.giftButton;
    _normalChatPlace = parts.chatPlace;
    _giftPlace = parts.giftPlace;
    _chipIconTrans = parts.chipIcon;
    _gemIconTrans = parts.gemIcon;
}

void BauCua_PlayerItem::SetData(BauCua_PlayerData* playerData) {
    // Clearing first keeps the old entry from writing into this panel, and keeps repeated calls
    // with the same entry from subscribing twice.
    _follow.Clear();
    _playerData = playerData;
    Draw();
    Follow();
}

void BauCua_PlayerItem::Follow() {
    if (_playerData == nullptr) {
        return;
    }
    // Only the new balance is used; the change that comes with the event is ignored here.
    _follow.Add(_playerData->OnChangeChipHandler.Subscribe([this](int64_t chip, int64_t) {
        if (ChipBox* box = _chipBox.Get()) {
            box->UpdateData(chip);
        }
    }));
    _follow.Add(_playerData->OnChangeGemHandler.Subscribe([this](int64_t gem, int64_t) {
        if (GemBox* box = _gemBox.Get()) {
            box->UpdateData(gem);
        }
    }));
}

void BauCua_PlayerItem::Draw() {
    // Without a player nothing is redrawn, so the boxes keep their last content; the seat hides
    // the panel in that case.
    if (_playerData == nullptr || !_playerData->playerInfo) {
        return;
    }
    const RealtimeRoomController::Player& player = *_playerData->playerInfo;
    const bool chipTable = BauCua_GameController::IsChipMode();
    if (ChipBox* chip = _chipBox.Get()) {
        // Both boxes get their balance, but only the one of the table's currency is visible.
        chip->Object().SetActive(chipTable);
        chip->UpdateData(player.chip);
    }
    if (GemBox* gem = _gemBox.Get()) {
        gem->Object().SetActive(!chipTable);
        gem->UpdateData(player.gem);
    }
    if (AccountBulkJob* accounts = AccountBulkJob::Instance()) {
        // The answer may come after this panel is gone, so the callback holds a reference it can
        // test instead of the bare pointer. It also copies the player's id: if A's account arrives
        // once B has taken the seat, the ids differ and B's name and avatar stay untouched.
        engine::Ref<BauCua_PlayerItem> self(this);
        accounts->GetAccount(player.id,
                             [self, id = player.id](const Account& account) {
                                 BauCua_PlayerItem* live = self.Get();
                                 // The seat may have moved on to another player meanwhile.
                                 if (live == nullptr || live->_playerData == nullptr ||
                                     !live->_playerData->playerInfo ||
                                     live->_playerData->playerInfo->id != id) {
                                     return;
                                 }
                                 if (AvatarBox* avatar = live->_avatarBox.Get()) {
                                     avatar->UpdateData(account);
                                 }
                                 if (NameBox* name = live->_nameBox.Get()) {
                                     name->SetData(account);
                                 }
                             },
                             {});
    }
}

void BauCua_PlayerItem::OnAddEvent() {
    BaseComponent::OnAddEvent();
    if (engine::Button* profile = _profileButton.Get()) {
        _subscriptions.Add(profile->OnClick.Subscribe([this] {
            if (_playerData && _playerData->playerInfo) {
                ProfileHelper::ViewProfile(_playerData->playerInfo->id, true, true);
            }
        }));
    }
    if (engine::Button* gift = _giftButton.Get()) {
        _subscriptions.Add(gift->OnClick.Subscribe([this] {
            const BauCua_GameController* game = BauCua_GameController::Instance();
            if (_playerData == nullptr || !_playerData->playerInfo || game == nullptr) {
                return;
            }
            // The list is gathered at the click, so it reflects who is seated at that moment. It
            // skips empty seats and includes the player whose panel was tapped.
            std::vector<std::string> seated;
            for (const auto& entry : game->Players) {
                if (entry->playerInfo) {
                    seated.push_back(entry->playerInfo->id);
                }
            }
            GiftPopup::ShowPopup(_playerData->playerInfo->id, seated);
        }));
    }
}

}  // namespace krvo
