// The dice-game room controller (placeholder until the realtime layer lands).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/SingletonTemplateBaseView.h"
#include "platform/engine/Event.h"

namespace krvo {

class RealtimeRoomController : public SingletonTemplateBaseView<RealtimeRoomController> {
public:
    struct RealtimeRoomInfo {
        std::string id;
        int32_t maxPlayers = 0;
        std::string gameType;
        int32_t tableType = 0;
    };
    bool IsInGame = false;
    engine::Event<> OnBeginJoinRoomHandler;
    engine::Event<int16_t> OnJoinRoomErrorHandler;
    engine::Event<const RealtimeRoomInfo&> OnJoinedRoomHandler, OnLeavedRoomHandler;
    void LeaveRoom() {}
    [[nodiscard]] std::vector<std::string> GetAllPlayerOnGame() const { return {}; }
};

}  // namespace krvo
