/*
 * Links one screen position to a server seat and keeps its objects in step with that seat's
 * PlayerInfo. SetParts comes first, then OnInit shows a first state and OnAddEvent subscribes to
 * the table's events and the four buttons. Table events end in UpdateSeat, which re-reads
 * GameManager through _playerId instead of using the event's data, so GameManager has to be
 * current before an event is raised. The button handlers check the seat's data again at the click.
 */
#include "table/Seat.h"

#include <vector>

#include "table/GameManager.h"
#include "table/GiftPopup.h"
#include "table/InGameInvitePopup.h"
#include "table/Player.h"
#include "table/PlayerInfo.h"
#include "table/TableManager.h"
#include "ui/state/ProfileHelper.h"

namespace krvo {

namespace {

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

bool Shown(const engine::Ref<engine::SceneObject>& object) {
    const engine::SceneObject* target = object.Get();
    return target != nullptr && target->ActiveSelf();
}

// A bot is named by its made-up profile's id.
std::string ShownAccountId(const PlayerInfo& info) {
    // A bot without a made-up profile falls through to its AccountId, so FakeAccount is never read
    // while unset.
    if (info.IsNPC && info.FakeAccount) {
        return info.FakeAccount->Id();
    }
    return info.AccountId;
}

}  // namespace

void Seat::SetParts(const Parts& parts) {
    _root = parts.root;
    // Keeps the low two bits, so the index is 0 to 3 whatever the scene gives: 5 becomes 1.
    _index = parts.index & 3;
    // Until the first Rotate the position shows the server seat of its own number, as if the own
    // seat were 0.
    _playerId = _index;
    _player = parts.player;
    _waitingBox = parts.waitingBox;
    _profileButton = parts.profileButton;
    _sendGiftButton = parts.sendGiftButton;
    _spectatorObject = parts.spectatorObject;
    _joinButton = parts.joinButton;
    _inviteButton = parts.inviteButton;
}

bool Seat::IsWaitingBoxShown() const {
    return Shown(_waitingBox);
}

bool Seat::IsSpectatorObjectShown() const {
    return Shown(_spectatorObject);
}

bool Seat::IsRootShown() const {
    return Shown(_root);
}

void Seat::OnInit() {
    BaseView::OnInit();
    if (Player* player = _player.Get()) {
        // The panel is hidden and linked to this seat before UpdateSeat below, which switches it
        // on again if the seat already has data.
        player->Object().SetActive(false);
        player->SetSeat(this);
    }
    Show(_waitingBox, false);
    Show(_spectatorObject, false);
    UpdateSeat();
}

void Seat::OnAddEvent() {
    BaseView::OnAddEvent();
    TableManager& table = TableManager::Instance();
    const engine::Ref<Seat> self(this);
    _subscriptions.Add(table.PlayerJoinTableHandler.Subscribe([self](const PlayerJoinMessage& m) {
        // _playerId is read when the event arrives, so after a Rotate the filter follows the new
        // server seat without subscribing again.
        if (Seat* seat = self.Get(); seat != nullptr && m.PlayerId == seat->_playerId) {
            seat->UpdateSeat();
        }
    }));
    _subscriptions.Add(table.PlayerLeaveHandler.Subscribe([self](const PlayerLeaveMessage& m) {
        if (Seat* seat = self.Get(); seat != nullptr && m.PlayerId == seat->_playerId) {
            seat->UpdateSeat();
        }
    }));
    _subscriptions.Add(table.SortPlayerHandler.Subscribe([self](int32_t mySeat) {
        if (Seat* seat = self.Get()) {
            seat->Rotate(mySeat);
        }
    }));
    // This event names no seat, so each position refreshes itself.
    _subscriptions.Add(table.InitPlayerHandler.Subscribe([self] {
        if (Seat* seat = self.Get()) {
            seat->UpdateSeat();
        }
    }));
    // The lambda uses this only while OnAddEvent runs, to reach _subscriptions; the stored click
    // handlers hold self and do nothing once it yields null.
    const auto click = [this, self](engine::Button* button, void (Seat::*action)()) {
        if (button != nullptr) {
            _subscriptions.Add(button->OnClick.Subscribe([self, action] {
                if (Seat* seat = self.Get()) {
                    (seat->*action)();
                }
            }));
        }
    };
    click(_profileButton.Get(), &Seat::OnProfile);
    click(_sendGiftButton.Get(), &Seat::OnSendGift);
    click(_joinButton.Get(), &Seat::OnJoin);
    click(_inviteButton.Get(), &Seat::OnInvite);
}

void Seat::Rotate(int32_t mySeat) {
    if (mySeat < 0 || mySeat >= GameManager::NUMBER_MAX_PLAYER) {
        return;
    }
    // With four seats and own seat 2, index 0 shows 2, index 1 shows 3, index 2 shows (2 + 2) % 4
    // = 0 and index 3 shows 1.
    _playerId = (mySeat + _index) % GameManager::NUMBER_MAX_PLAYER;
    UpdateSeat();
}

bool Seat::SeatHasData() const {
    return GameManager::Instance().Player(_playerId).HasData;
}

void Seat::UpdateSeat() {
    PlayerInfo& info = GameManager::Instance().Player(_playerId);
    const bool spectator = TableManager::Instance().IsSpectator;
    if (Player* player = _player.Get()) {
        player->AddPlayerInfo(&info);
        player->Object().SetActive(info.HasData);
    }
    // The root follows Available alone, so an unavailable seat is hidden whichever of the inner
    // objects is switched on.
    Show(_root, info.Available);
    if (info.HasData) {
        Show(_spectatorObject, false);
        Show(_waitingBox, false);
        if (engine::Button* gift = _sendGiftButton.Get()) {
            gift->Object().SetActive(!spectator);
        }
        return;
    }
    // On an empty seat exactly one of the two is on, by role: a spectator gets the join object, a
    // seated player the waiting box.
    Show(_spectatorObject, spectator);
    Show(_waitingBox, !spectator);
}

void Seat::OnProfile() {
    if (!SeatHasData()) {
        return;
    }
    const PlayerInfo& info = GameManager::Instance().Player(_playerId);
    if (info.Myself || info.IsNPC) {
        // The own seat shows nothing; a bot's made-up profile has no page to open here.
        return;
    }
    ProfileHelper::ViewProfile(info.AccountId, true, true);
}

void Seat::OnSendGift() {
    if (!SeatHasData()) {
        return;
    }
    std::vector<std::string> seated;
    for (const PlayerInfo* info : GameManager::Instance().Players()) {
        if (info->HasData) {
            // The list takes in everyone with data, the receiver and the own player too, with bots
            // under the same id that ShownAccountId gives the receiver below.
            seated.push_back(ShownAccountId(*info));
        }
    }
    GiftPopup::ShowPopup(ShownAccountId(GameManager::Instance().Player(_playerId)), seated);
}

void Seat::OnJoin() {
    TableManager& table = TableManager::Instance();
    if (table.IsSpectator && !SeatHasData()) {
        // Asks for the table being watched; the request carries no seat number, so the tapped
        // position is not passed on.
        table.JoinTable(table.VariantId, table.Id);
    }
}

void Seat::OnInvite() {
    if (!TableManager::Instance().IsSpectator && !SeatHasData()) {
        InGameInvitePopup::ShowPopup();
    }
}

}  // namespace krvo
