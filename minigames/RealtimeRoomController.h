// The dice-game room layer on the realtime connection: whether the player is in a room, the
// room's info and seats, leaving the room, and the room events. So far it holds what the
// start-up and the table services use; finding, creating and joining rooms and the room
// messages complete it. A view kept across scenes (first instance wins). Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/SingletonTemplateBaseView.h"
#include "platform/engine/Event.h"
#include "platform/realtime/Room.h"

namespace krvo {

class RealtimeRoomController : public SingletonTemplateBaseView<RealtimeRoomController> {
public:
    static constexpr const char* PREFIX = "tn";

    struct RealtimeRoomInfo {
        std::string id;  // the room name, which is the web service's table id
        int32_t maxPlayers = 0;
        std::string gameType;
        int32_t tableType = 0;
    };

    // One seated player of the room.
    struct Player {
        int32_t playerId = 0;  // the seat index
        std::string id;        // account id
        std::string name;
        int64_t chip = 0;
        int64_t gem = 0;
    };

    struct Seat {
        int32_t seatId = 0;
        std::optional<Player> playerData;

        [[nodiscard]] bool IsEmpty() const { return !playerData.has_value(); }
    };

    bool IsInGame = false;
    RealtimeRoomInfo roomInfo;
    std::vector<Seat> Seats;  // index = seat id
    // The realtime room the player is in.
    std::optional<platform::Room> CurrentRoom;

    engine::Event<> OnBeginJoinRoomHandler;
    engine::Event<int16_t> OnJoinRoomErrorHandler;
    engine::Event<const RealtimeRoomInfo&> OnJoinedRoomHandler, OnLeavedRoomHandler;

    // Out of the room: forgets it, tells the table service, leaves it on the realtime client
    // when there is one, then raises OnLeavedRoomHandler with the room's info.
    void LeaveRoom();
    // Account ids of the occupied seats, in seat order.
    [[nodiscard]] std::vector<std::string> GetAllPlayerOnGame() const;

protected:
    void OnInit() override;
};

}  // namespace krvo
