// The game channel's message manager (prefix "g"): the state of the game at the current
// table. So far it holds the turn state that a reset clears; the seats and the game commands
// come with the table scene. Plain object, one process-wide instance made on first use.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/RunScope.h"
#include "table/BaseMananger.h"

namespace krvo {

class GameManager : public BaseMananger {
public:
    static constexpr const char* PREFIX = "g";
    static constexpr int32_t NUMBER_MAX_PLAYER = 4;

    [[nodiscard]] static GameManager& Instance();

    [[nodiscard]] std::string Prefix() const override { return PREFIX; }
    // Forgets the turn state; the player has no seat afterwards.
    void ResetData() override;
    // The table was left.
    void HandlerLeaveGame() { ResetData(); }

    [[nodiscard]] int32_t MyPlayerId() const { return _myPlayerId; }
    [[nodiscard]] bool IsNewTurn() const { return _isNewTurn; }
    [[nodiscard]] bool IsMyTurn() const { return _myTurn; }
    [[nodiscard]] bool CanSendAction() const { return _canAction && _myTurn; }

protected:
    friend class engine::RunLocal<GameManager>;
    GameManager() = default;

private:
    int32_t _myPlayerId = -1;
    bool _isNewTurn = false;
    bool _myTurn = false;
    bool _canAction = false;
};

}  // namespace krvo
