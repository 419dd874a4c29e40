/*
 * Keeps a seat's panel in step with one player record. Binding a record drops the old
 * subscriptions, blanks the widgets, fills them from the record and then listens to the record's
 * own events and the game manager's round, deal, turn and play events. The game manager's events
 * concern the whole table, so the turn and play handlers compare the message's player id with
 * their record's before acting. Widgets are looked up through refs at each use and skipped when
 * absent.
 */
#include "table/Player.h"

#include "backend/AccountBulkJob.h"
#include "foundation/KRVO_GameSound.h"
#include "foundation/LanguageManager.h"
#include "table/EffectManager.h"
#include "table/GameManager.h"
#include "table/InGame.h"
#include "table/PlayerInfo.h"
#include "table/Seat.h"
#include "table/TableManager.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/boxes/ChipBox.h"
#include "ui/state/ProfileHelper.h"

namespace krvo {

void Player::SetParts(const Parts& parts) {
    _watching = parts.watching;
    _name = parts.name;
    _avatar = parts.avatar;
    _avatarBox = parts.avatarBox;
    _chatPlace = parts.chatPlace;
    _clock = parts.clock;
    _active = parts.active;
    _deal = parts.deal;
    _chip = parts.chip;
    _keyObject = parts.keyObject;
    _giftPlace = parts.giftPlace;
    _chipResultPlace = parts.chipResultPlace;
    if (Clock* clock = _clock.Get()) {
        clock->SetTick(true);
    }
}

AvatarBox* Player::GetAvatarBox() const {
    return _avatarBox.Get();
}

// A bound record can stand for an empty seat, so the pointer alone does not prove that someone
// sits here.
bool Player::HasData() const {
    return _playerInfo != nullptr && _playerInfo->HasData;
}

std::string Player::ShownName() const {
    const engine::Text* name = _name.Get();
    return name != nullptr ? name->GetText() : std::string();
}

bool Player::IsActive() const {
    return Shown(_active);
}

bool Player::IsDealer() const {
    return Shown(_deal);
}

// A missing object counts as not shown.
bool Player::Shown(const engine::Ref<engine::SceneObject>& object) {
    const engine::SceneObject* shown = object.Get();
    return shown != nullptr && shown->ActiveSelf();
}

void Player::Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

void Player::AddPlayerInfo(PlayerInfo* info) {
    // This comes first, or the former record's chip and result changes would go on driving the
    // panel.
    _recordSubscriptions.Clear();
    ResetView();
    _playerInfo = info;
    if (_playerInfo == nullptr) {
        return;
    }
    // An empty seat gets the normal look, whatever its watching flag says.
    SetLook(_playerInfo->HasData && _playerInfo->IsWatching);
    FillInfo();
    Subscribe();
}

void Player::ResetView() {
    Show(_watching, false);
    if (engine::Text* name = _name.Get()) {
        name->SetText({});
    }
    Show(_active, false);
    Show(_deal, false);
    Show(_keyObject, false);
}

void Player::FillInfo() {
    if (!HasData()) {
        return;
    }
    if (engine::Text* name = _name.Get()) {
        name->SetText(ProfileHelper::CutName(_playerInfo->Name));
    }
    if (ChipBox* chip = _chip.Get()) {
        // At a training table the chip box is hidden, yet its number is still filled in.
        chip->Object().SetActive(!TableManager::Instance().IsTrain);
        chip->UpdateData(_playerInfo->Chip);
    }
    Show(_watching, _playerInfo->IsWatching);
    FillAvatar();
}

void Player::FillAvatar() {
    AvatarBox* avatar = _avatarBox.Get();
    if (avatar == nullptr) {
        return;
    }
    // Clears the former occupant's picture, which would otherwise stay while the account request
    // runs, or for good when no request is made.
    avatar->Reset();
    const PlayerInfo& info = *_playerInfo;
    if (info.IsNPC) {
        // A bot's picture is chosen from its player id and its border comes from the record, so no
        // account is requested.
        avatar->UpdateBotData(info.PlayerId);
        avatar->UpdateBorderData(info.SkinBorderId.value_or(""));
        return;
    }
    AccountBulkJob* accounts = AccountBulkJob::Instance();
    if (info.AccountId.empty() || accounts == nullptr) {
        return;
    }
    // The answer may come after the panel was rebound to another player, or destroyed.
    const engine::Ref<Player> self(this);
    // Copied because the record is reused for the seat's next occupant. If "A" was requested and
    // the record holds "B" when the answer arrives, the ids differ and the answer is dropped.
    const std::string accountId = info.AccountId;
    accounts->GetAccount(
        accountId,
        [self, accountId](const Account& account) {
            Player* panel = self.Get();
            AvatarBox* box = panel != nullptr ? panel->_avatarBox.Get() : nullptr;
            if (box != nullptr && panel->HasData() && panel->_playerInfo->AccountId == accountId) {
                box->UpdateData(account);
            }
        },
        [](const std::string&) {});
}

// Needs a bound record. The handlers capture a ref instead of this, so a call after the panel is
// gone does nothing. The record's info event is not subscribed to: a new name or occupant appears
// only when the panel is bound again.
void Player::Subscribe() {
    PlayerInfo& info = *_playerInfo;
    const engine::Ref<Player> self(this);
    _recordSubscriptions.Add(info.UpdateChipHandler.Subscribe([self](int64_t chip, int64_t) {
        if (Player* panel = self.Get()) {
            if (ChipBox* box = panel->_chip.Get()) {
                box->UpdateData(chip);
            }
        }
    }));
    _recordSubscriptions.Add(info.ChangeWatchingHandler.Subscribe([self](bool watching) {
        if (Player* panel = self.Get()) {
            Show(panel->_watching, watching);
            panel->SetLook(watching);
        }
    }));
    _recordSubscriptions.Add(info.ChangeResultHandler.Subscribe([self](ResultType result) {
        if (Player* panel = self.Get()) {
            panel->OnResult(result);
        }
    }));
    GameManager& game = GameManager::Instance();
    _recordSubscriptions.Add(game.RoundStartHandler.Subscribe([self](const RoundStartMessage&) {
        if (Player* panel = self.Get()) {
            panel->SetLook(false);
        }
    }));
    _recordSubscriptions.Add(game.DealCardHandler.Subscribe([self](const DealCardMessage& m) {
        if (Player* panel = self.Get(); panel != nullptr && panel->_playerInfo != nullptr) {
            // The same message shows the marker on one panel and hides it on the others: with
            // dealer 2, the panel of player 2 shows it and player 3's hides it.
            Show(panel->_deal, m.DealPlayerId == panel->_playerInfo->PlayerId);
        }
    }));
    _recordSubscriptions.Add(
        game.PlayerActiveHandler.Subscribe([self](const PlayerActiveMessage& m) {
            if (Player* panel = self.Get()) {
                panel->OnTurn(m);
            }
        }));
    _recordSubscriptions.Add(
        game.PlayerActionHandler.Subscribe([self](const PlayerActionMessage& m) {
            if (Player* panel = self.Get()) {
                panel->OnPlay(m);
            }
        }));
}

void Player::OnTurn(const PlayerActiveMessage& message) {
    if (_playerInfo == nullptr || message.ActivePlayer != _playerInfo->PlayerId) {
        return;
    }
    Show(_active, true);
    // The clock plays the tick from 11 s into the turn until it is reset.
    if (Clock* clock = _clock.Get()) {
        // The turn lasts 14 s, so the tick covers its last 3 s.
        clock->StartTime(TURN_MILLISECONDS);
    }
    // A new turn lifts the look left by an earlier pass; a watcher stays dimmed.
    if (GameManager::Instance().IsNewTurn() && !_playerInfo->IsWatching) {
        SetLook(false);
    }
}

void Player::OnPlay(const PlayerActionMessage& message) {
    if (_playerInfo == nullptr || message.ActionPlayerId != _playerInfo->PlayerId) {
        return;
    }
    // A pass adds the bubble and the dimmed look; the marker and clock below are cleared after
    // either kind of action.
    if (!message.IsTake()) {
        if (InGame* scene = InGame::Instance()) {
            scene->SendSytemMessage(_playerInfo->PlayerId, LanguageManager::Get("INGAME_PASS"));
        }
        SetLook(true);
    }
    Show(_active, false);
    if (Clock* clock = _clock.Get()) {
        clock->ResetTime();
    }
}

void Player::OnResult(ResultType result) {
    if (_playerInfo == nullptr) {
        return;
    }
    const std::string key = ResultKey(result);
    // Results without a key get no bubble, but their effect is still requested below.
    if (!key.empty()) {
        if (InGame* scene = InGame::Instance()) {
            scene->SendSytemMessage(_playerInfo->PlayerId, LanguageManager::Get(key));
        }
    }
    if (EffectManager* effects = EffectManager::Instance()) {
        effects->ShowResultTypeEffect(_playerInfo->PlayerId, static_cast<int32_t>(result),
                                      Object().GetTransform().Position());
    }
}

std::string Player::ResultKey(ResultType result) {
    switch (result) {
        case ResultType::Win:
            return "INGAME_WIN";
        case ResultType::Lose:
            return "INGAME_LOSE";
        case ResultType::Suffocate:
            return "INGAME_SUFFOCATE";
        case ResultType::WhiteWin:
            return "INGAME_WHITE_WIN";
        case ResultType::Second:
            return "INGAME_SECOND";
        case ResultType::Lose_1:
            return "INGAME_LOSE_1";
        case ResultType::Lose_2:
            return "INGAME_LOSE_2";
        case ResultType::None:
        case ResultType::Lose_WhiteWin:
            return {};
    }
    // Reached by a value that matches no case, which is then treated as having no bubble.
    return {};
}

void Player::SetLook(bool pass) {
    _passLook = pass;
    if (engine::RectTransform* avatar = _avatar.Get()) {
        engine::Vector3 position = avatar->LocalPosition();
        // An absolute height, not a step: passing twice leaves the avatar at -20 and does not
        // lower it to -40. The other coordinates are kept.
        position.y = pass ? PASS_AVATAR_Y : 0.0f;
        avatar->SetLocalPosition(position);
    }
}

void Player::OnDestroy() {
    // The record outlives the panel, so its subscriptions are dropped before the base class tears
    // down.
    _recordSubscriptions.Clear();
    BaseView::OnDestroy();
}

}  // namespace krvo
