/*
 * Keeps at most one gift effect per table position, in giftEffects, whose slots match the anchors
 * in _places. When the room is initialised the controller finds the own seat, asks for the gifts
 * the seated players hold and shows them at once; a gift received later starts at the sender's
 * anchor and is shown towards the receiver's. Both paths turn a user id into a room player, then a
 * position, then an anchor, and skip the gift if a step fails. SetPlaces has to come before
 * OnInit, which sizes the slots from it.
 */
#include "minigames/GiftEffectNewController.h"

#include <string>

#include "backend/AccountManager.h"
#include "table/GiftEffectController.h"

namespace krvo {

void GiftEffectNewController::SetPlaces(std::vector<engine::Transform*> places) {
    _places.clear();
    for (engine::Transform* place : places) {
        _places.emplace_back(place);
    }
}

void GiftEffectNewController::OnInit() {
    BaseComponent::OnInit();
    // One empty slot per anchor; PositionOf checks against this size, so before this point it
    // finds no position.
    giftEffects.assign(_places.size(), engine::Ref<GiftEffect>());
}

std::optional<size_t> GiftEffectNewController::PositionOf(int32_t seat) const {
    const RealtimeRoomController* room = RealtimeRoomController::Instance();
    // No room counts as a size of 0, which the next check turns into no position.
    const int32_t maxPlayers = room != nullptr ? room->roomInfo.maxPlayers : 0;
    if (maxPlayers <= 0 || seat < 0 || seat >= maxPlayers) {
        return std::nullopt;
    }
    // In a room of 8 with own seat 5, seat 6 gives 1, and seat 2 gives -3, which wraps to 5.
    int32_t position = seat - _myPlayerId;
    if (position < 0) {
        position += maxPlayers;
    }
    // A room may have more seats than the scene has anchors; the seats beyond them have no
    // position.
    if (position < 0 || static_cast<size_t>(position) >= giftEffects.size()) {
        return std::nullopt;
    }
    return static_cast<size_t>(position);
}

engine::Transform* GiftEffectNewController::Anchor(size_t position) const {
    return position < _places.size() ? _places[position].Get() : nullptr;
}

void GiftEffectNewController::OnAddEvent() {
    BaseComponent::OnAddEvent();
    // The handlers hold a reference that can be checked, not a bare pointer, and do nothing once
    // the controller is gone.
    const engine::Ref<GiftEffectNewController> self(this);
    _subscriptions.Add(GiftManager::Instance().ReceiveGiftHandler.Subscribe(
        [self](const GiftManager::ReceiveGiftMessage& m) {
            if (GiftEffectNewController* c = self.Get()) {
                c->OnReceiveGift(m);
            }
        }));
    // The room's events are subscribed only if the room already exists here; gift messages do not
    // depend on it.
    if (RealtimeRoomController* room = RealtimeRoomController::Instance()) {
        _subscriptions.Add(room->OnInitRoomHandler.Subscribe([self] {
            if (GiftEffectNewController* c = self.Get()) {
                c->OnInitRoom();
            }
        }));
        _subscriptions.Add(
            room->OnPlayerLeaveHandler.Subscribe([self](const RealtimeRoomController::Player& p) {
                if (GiftEffectNewController* c = self.Get()) {
                    c->OnPlayerLeave(p);
                }
            }));
    }
}

void GiftEffectNewController::Remove(size_t position) {
    if (position >= giftEffects.size()) {
        return;
    }
    // The effect may have ended by itself, so it is disposed only if still there; the slot is
    // emptied either way.
    if (GiftEffect* gift = giftEffects[position].Get()) {
        gift->Dispose();
    }
    giftEffects[position] = nullptr;
}

void GiftEffectNewController::OnInitRoom() {
    const RealtimeRoomController* room = RealtimeRoomController::Instance();
    if (room == nullptr) {
        return;
    }
    std::vector<std::string> ids;
    // The own seat is looked up before the gifts are requested, because ShowCurrent places them
    // relative to it. If the own account has no seat, the earlier value stays.
    const std::string& me = AccountManager::Instance().MyAccount.Id();
    for (const RealtimeRoomController::Seat& seat : room->Seats) {
        if (seat.IsEmpty()) {
            continue;
        }
        ids.push_back(seat.playerData->id);
        if (seat.playerData->id == me) {
            _myPlayerId = seat.seatId;
        }
    }
    const engine::Ref<GiftEffectNewController> self(this);
    GiftManager::Instance().GetAll(ids,
                                   [self](const std::vector<GiftManager::InGameGiftData>& gifts) {
                                       // The scene may be gone by the time the answer comes.
                                       if (GiftEffectNewController* c = self.Get()) {
                                           c->ShowCurrent(gifts);
                                       }
                                   },
                                   {});
}

void GiftEffectNewController::ShowCurrent(const std::vector<GiftManager::InGameGiftData>& gifts) {
    const RealtimeRoomController* room = RealtimeRoomController::Instance();
    if (room == nullptr) {
        return;
    }
    for (const auto& held : gifts) {
        // An empty gift id means there is nothing to show. The player's playerId is then used as
        // the seat number.
        const auto player = held.giftId.empty() ? std::nullopt : room->FindPlayerByUserId(held.id);
        const auto position = player ? PositionOf(player->playerId) : std::nullopt;
        engine::Transform* anchor = position ? Anchor(*position) : nullptr;
        if (anchor == nullptr) {
            continue;
        }
        // The old effect goes before the new one is made, so a failed spawn leaves the position
        // empty.
        Remove(*position);
        if (GiftEffect* gift = GiftEffectController::SpawnGift(held.giftId, anchor->Object())) {
            gift->ShowInstantly(*anchor);
            giftEffects[*position] = gift;
        }
    }
}

void GiftEffectNewController::OnReceiveGift(const GiftManager::ReceiveGiftMessage& message) {
    const RealtimeRoomController* room = RealtimeRoomController::Instance();
    if (room == nullptr) {
        return;
    }
    const auto from = room->FindPlayerByUserId(message.fromId);
    const auto to = room->FindPlayerByUserId(message.toId);
    const auto fromPosition = from ? PositionOf(from->playerId) : std::nullopt;
    const auto toPosition = to ? PositionOf(to->playerId) : std::nullopt;
    engine::Transform* start = fromPosition ? Anchor(*fromPosition) : nullptr;
    engine::Transform* end = toPosition ? Anchor(*toPosition) : nullptr;
    // Both ends are needed: a message whose sender or receiver has no anchor shows nothing and
    // leaves the current gift in place.
    if (start == nullptr || end == nullptr) {
        return;
    }
    Remove(*toPosition);
    // Spawned with the controller's own object, not an anchor's as in ShowCurrent, since this
    // effect starts at one anchor and ends at another.
    GiftEffect* gift = GiftEffectController::SpawnGift(message.giftId, Object());
    if (gift == nullptr) {
        return;
    }
    gift->GetTransform().SetPosition(start->Position());
    gift->Show(*end);
    // Stored under the receiver, so the receiver's next gift or departure removes it; the sender's
    // own gift is untouched.
    giftEffects[*toPosition] = gift;
}

void GiftEffectNewController::OnPlayerLeave(const RealtimeRoomController::Player& player) {
    // The position depends on the seat number and not on the player still being seated, so it can
    // be found as the player leaves.
    if (const auto position = PositionOf(player.playerId)) {
        Remove(*position);
    }
}

}  // namespace krvo
