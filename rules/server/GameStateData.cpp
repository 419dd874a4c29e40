/*
 * Collects one step's command and at most one message per seat, then raises them to the server's
 * subscribers. Messages lie in fixed slots indexed by seat, and Send reads them back through
 * GetData, so the command and messages must be added before it is called.
 */
#include "rules/server/GameStateData.h"

#include <utility>

#include "rules/server/ServerOffline.h"

namespace krvo::server {

// Only a reference is kept, so the game must outlive this object.
GameStateData::GameStateData(const ThirteenCardGame& game) : _game(game) {}

void GameStateData::AddData(int32_t playerId, platform::ParamObject data) {
    // The range is checked before the cast, which would turn -1 into a huge index. A second
    // message for a seat replaces the first.
    if (playerId >= 0 && playerId < ThirteenCardGame::NUMBER_MAX_OF_PLAYER) {
        _data[static_cast<std::size_t>(playerId)] = std::move(data);
    }
}

const platform::ParamObject* GameStateData::GetData(int32_t playerId) const {
    if (playerId < 0 || playerId >= ThirteenCardGame::NUMBER_MAX_OF_PLAYER) {
        return nullptr;
    }
    const auto& data = _data[static_cast<std::size_t>(playerId)];
    return data.has_value() ? &*data : nullptr;
}

std::vector<int32_t> GameStateData::GetHumanPlayerIds() const {
    std::vector<int32_t> seats;
    for (const auto& hand : _game.GetHands()) {
        if (IsHuman(hand->PlayerId())) {
            seats.push_back(hand->PlayerId());
        }
    }
    return seats;
}

bool GameStateData::IsHuman(int32_t playerId) const {
    return playerId >= 0 && playerId < ThirteenCardGame::NUMBER_MAX_OF_PLAYER &&
           !_userIds[static_cast<std::size_t>(playerId)].empty();
}

void GameStateData::Send(const ServerOffline& server) const {
    if (!_cmd.has_value() || !server.ResponseHandler.HasSubscribers()) {
        return;
    }
    for (int32_t seat = 0; seat < ThirteenCardGame::NUMBER_MAX_OF_PLAYER; ++seat) {
        if (IsHuman(seat)) {
            // A human seat without a message still gets the command, with a null pointer as its
            // data.
            server.ResponseHandler.Raise(*_cmd, GetData(seat));
        }
    }
}

}  // namespace krvo::server
