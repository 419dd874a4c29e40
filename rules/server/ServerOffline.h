// The offline dealer: a component of the table scene that plays a whole game locally in place
// of the realtime server. It drives ThirteenCardGame one step at a time on a timed routine,
// turns each step into a game message with the online game's command numbers, raises it on
// ResponseHandler for the human seat, and takes the human's actions back through Send.
// Main thread only. The game is created on the component's first frame and owned by it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"
#include "platform/realtime/ParamObject.h"
#include "rules/server/GameStateData.h"
#include "rules/server/ThirteenCardGame.h"

namespace krvo::server {

class ServerOffline : public engine::Component {
public:
    static constexpr int32_t DEAL_CHIP = 1000;

    // dealRandom draws the deck's shuffle for the game; empty draws from engine::Random.
    explicit ServerOffline(CardHelper::RandomIndex dealRandom = {});

    // The command ("g.0" to "g.8") and the human seat's message, null where the step has
    // none. The message lives only during the raise.
    engine::Event<const std::string&, const platform::ParamObject*> ResponseHandler;

    // A new game of five rounds, all four seats in, seat 0 deals; the first step runs at once.
    // A game already running is dropped. Throws engine::Error before the first frame.
    void StartServer();
    // The human's action: "g.4" with "p" (int, the active human seat), "a" (int, 0 pass,
    // 1 take) and for a take "th" (int, the play's kind) and "c" (string array, held card
    // names). Taken only while the dealer waits for that seat; anything else is ignored.
    void Send(const std::string& cmd, const platform::ParamObject& data);
    void Response(const std::string& cmd, const platform::ParamObject* data) const;

    // One step: runs the game's next phase and raises its message. Throws engine::Error
    // before the first frame.
    GameStateData StepByStep();
    [[nodiscard]] std::vector<float> ConvertScoreToChip(
        const ThirteenCardGame::ScoreRecord& scores) const;
    [[nodiscard]] static std::vector<std::string> ConvertListCard(CardSpan cards);
    // Waits 2 seconds, then lets the active bot act.
    engine::Routine DelayAction();

    // Null before the first frame.
    [[nodiscard]] ThirteenCardGame* GetGame() const { return _game.get(); }
    [[nodiscard]] int32_t DealChip() const { return _dealChip; }
    // A step is running or the next one is waiting on the timer.
    [[nodiscard]] bool IsStepScheduled() const { return _inStep || _handler.IsRunning(); }

protected:
    void OnFirstFrame() override;

private:
    engine::Routine HandlerGame();
    void StartHandler();
    void BuildMessages(GameStateData& state);

    CardHelper::RandomIndex _dealRandom;
    std::unique_ptr<ThirteenCardGame> _game;
    int32_t _dealChip = 0;
    engine::RoutineHandle _handler;
    bool _inStep = false;
};

}  // namespace krvo::server
