/*
 * Maps room seats to screen seats. A room initialisation deals the controller's Players out to the
 * seats, rotated by the player's own id; a join or leave then touches only the seat named by the
 * entry's seatIndex. SetSeats has to come before OnInit, which numbers the seats and empties them.
 */
#include "minigames/BauCuaPlayerController.h"

#include "minigames/BauCua_GameController.h"

namespace krvo {

void BauCuaPlayerController::SetSeats(const std::vector<BauCua_Seat*>& seats) {
    _seats.clear();
    for (BauCua_Seat* seat : seats) {
        _seats.emplace_back(seat);
    }
}

BauCua_Seat* BauCuaPlayerController::SeatAt(size_t screenSeat) const {
    // An entry with seatIndex -1 arrives here as the largest size_t and gives nullptr, so its join
    // or leave changes no seat.
    return screenSeat < _seats.size() ? _seats[screenSeat].Get() : nullptr;
}

void BauCuaPlayerController::OnInit() {
    BaseComponent::OnInit();
    for (size_t i = 0; i < _seats.size(); ++i) {
        if (BauCua_Seat* seat = _seats[i].Get()) {
            seat->SetIndex(static_cast<int32_t>(i));
            seat->SetData(nullptr);
        }
    }
}

void BauCuaPlayerController::OnAddEvent() {
    BaseComponent::OnAddEvent();
    BauCua_GameController* game = BauCua_GameController::Instance();
    if (game == nullptr) {
        return;
    }
    _subscriptions.Add(game->OnPlayerInitHandler.Subscribe([this] { OnPlayerInit(); }));
    _subscriptions.Add(game->OnPlayerJoinHandler.Subscribe(
        [this](BauCua_PlayerData& entry) { OnPlayerJoin(entry); }));
    _subscriptions.Add(game->OnPlayerLeaveHandler.Subscribe(
        [this](BauCua_PlayerData& entry) { OnPlayerLeave(entry); }));
}

void BauCuaPlayerController::OnPlayerInit() {
    const BauCua_GameController* game = BauCua_GameController::Instance();
    if (game == nullptr || game->Players.empty()) {
        return;
    }
    const size_t count = game->Players.size();
    // Without an own player there is no rotation: screen seat 0 shows the first entry.
    const size_t mine = game->MyPlayer ? static_cast<size_t>(game->MyPlayer->playerId) : 0;
    // With fewer screen seats than room seats some entries have none; they keep index -1.
    for (const auto& entry : game->Players) {
        entry->SetSeatIndex(-1);
    }
    for (size_t i = 0; i < _seats.size() && i < count; ++i) {
        if (BauCua_Seat* seat = _seats[i].Get()) {
            // With 7 players and mine = 3, screen seat 0 shows player 3, seat 3 shows player 6,
            // and seat 4 wraps round to player 0.
            seat->SetData(game->Players[(i + mine) % count].get());
        }
    }
}

void BauCuaPlayerController::OnPlayerJoin(BauCua_PlayerData& entry) {
    if (BauCua_Seat* seat = SeatAt(static_cast<size_t>(entry.seatIndex))) {
        seat->SetData(&entry);
    }
}

void BauCuaPlayerController::OnPlayerLeave(BauCua_PlayerData& entry) {
    if (BauCua_Seat* seat = SeatAt(static_cast<size_t>(entry.seatIndex))) {
        // The entry is passed again rather than nullptr, so the seat redraws from what the entry
        // holds after the leave.
        seat->SetData(&entry);
    }
}

}  // namespace krvo
