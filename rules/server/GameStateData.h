// One step's output of the offline dealer: the command to send, the pause before the next
// step, whether to keep stepping, and the message built for each human seat. Main thread
// only; a short-lived value made and sent by ServerOffline within one step.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/realtime/ParamObject.h"
#include "rules/server/ThirteenCardGame.h"

namespace krvo::server {

class ServerOffline;

class GameStateData {
public:
    explicit GameStateData(const ThirteenCardGame& game);

    // Milliseconds before the next step.
    int32_t Delay = 0;
    // 1 keeps stepping; 0 stops the timed routine after this step.
    int32_t Flag = 1;

    // Stores the seat's message; a bad seat is ignored.
    void AddData(int32_t playerId, platform::ParamObject data);
    void AddGameCommand(std::string cmd) { _cmd = std::move(cmd); }
    [[nodiscard]] const std::optional<std::string>& Cmd() const { return _cmd; }
    // The seat's message, or null where none was built.
    [[nodiscard]] const platform::ParamObject* GetData(int32_t playerId) const;

    // The seats of the game's hands that are human, in hand order.
    [[nodiscard]] std::vector<int32_t> GetHumanPlayerIds() const;
    // A seat is human when its user id is not empty: only seat 0.
    [[nodiscard]] bool IsHuman(int32_t playerId) const;
    // Raises the server's ResponseHandler with the command and each human seat's message.
    void Send(const ServerOffline& server) const;
    [[nodiscard]] const ThirteenCardGame& GetGame() const { return _game; }

private:
    const ThirteenCardGame& _game;
    std::optional<std::string> _cmd;
    std::array<std::string, ThirteenCardGame::NUMBER_MAX_OF_PLAYER> _userIds{"1", "", "", ""};
    std::array<std::optional<platform::ParamObject>, ThirteenCardGame::NUMBER_MAX_OF_PLAYER> _data;
};

}  // namespace krvo::server
