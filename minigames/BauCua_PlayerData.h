// One seat of the dice table as the round sees it: the server's seat number, the screen seat
// showing it, the stake of this round and the seated player (or none), with events for the
// balance shown. Owned by the game controller's seat list. Main thread only.
#pragma once

#include <cstdint>
#include <optional>

#include "minigames/RealtimeRoomController.h"
#include "platform/engine/Event.h"

namespace krvo {

class BauCua_PlayerData {
public:
    int32_t playerId = 0;   // the server's seat
    int32_t seatIndex = 0;  // the screen seat, set by the seats
    int64_t bet = 0;
    std::optional<RealtimeRoomController::Player> playerInfo;

    // New balance, change against the one shown before.
    engine::Event<int64_t, int64_t> OnChangeChipHandler;
    engine::Event<int64_t, int64_t> OnChangeGemHandler;

    [[nodiscard]] bool HasData() const { return playerInfo.has_value(); }
    // Both store the balance on the player and tell the change; nothing without a player.
    void UpdateChip(int64_t chip);
    void UpdateGem(int64_t gem);
    void SetData(const RealtimeRoomController::Player& player) { playerInfo = player; }
    void RemoveData() { playerInfo.reset(); }
    void SetSeatIndex(int32_t index) { seatIndex = index; }
    void SetBet(int64_t value) { bet = value; }
    void ResetRound() { bet = 0; }
};

}  // namespace krvo
