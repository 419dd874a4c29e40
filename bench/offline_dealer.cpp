// Whole offline games per second and heap allocations per game, with bots on every seat and
// no waits: the dealer's steps with their messages, and the round state machine alone.
// Seat 0 plays the bot's own choice through the human's checks.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "AllocationCounter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/realtime/ParamObject.h"
#include "rules/server/ServerOffline.h"
#include "rules/server/ThirteenCardAI.h"
#include "rules/server/ThirteenCardGame.h"

namespace {

using krvo::server::GamePhase;
using krvo::server::ServerOffline;
using krvo::server::ThirteenCardAI;
using krvo::server::ThirteenCardGame;

// The games per second each run is to reach on one core.
constexpr double TARGET_WITH_MESSAGES = 12000;
constexpr double TARGET_STATE_MACHINE = 20000;

// Reports games per second, their share of the target and heap allocations per game.
class GameCount {
public:
    GameCount(benchmark::State& state, double targetPerSecond)
        : _state(state),
          _start(bench::Allocations()),
          _target(targetPerSecond),
          _began(std::chrono::steady_clock::now()) {}
    ~GameCount() {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - _began).count();
        _state.counters["of_target"] = static_cast<double>(_state.iterations()) / seconds / _target;
        const auto used = bench::Allocations() - _start;
        _state.counters["allocs/game"] =
            benchmark::Counter(static_cast<double>(used), benchmark::Counter::kAvgIterations);
        _state.SetItemsProcessed(_state.iterations());
    }

private:
    benchmark::State& _state;
    std::size_t _start;
    double _target;
    std::chrono::steady_clock::time_point _began;
};

// The human's turn, answered with the bot's choice under the human's checks.
void PlaySeat0(ThirteenCardGame& game) {
    auto play = ThirteenCardAI::NextStep(*game.GetHandByPlayerId(0), game);
    const int32_t action = play != nullptr ? 1 : 0;
    if (!game.TakeAction(action, 0, std::move(play), false)) {
        std::abort();  // the bot's choice is always legal
    }
}

void DealerGame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Random::Seed(1);
    engine::Engine core(engine::ClockKind::Manual);
    auto& server = engine::CreateObject("Table").AddComponent<ServerOffline>();
    core.Step();
    std::size_t messages = 0;
    server.ResponseHandler.Add(
        [&messages](const std::string&, const platform::ParamObject*) { ++messages; });
    ThirteenCardGame& game = *server.GetGame();
    GameCount count(state, TARGET_WITH_MESSAGES);
    for (auto _ : state) {
        game.InitGame(ThirteenCardGame::NUMBER_MAX_OF_PLAYER);
        game.StartGame({true, true, true, true});
        // The phase still reads GameEnd from the last game until the first step.
        do {
            const auto step = server.StepByStep();
            if (step.Flag == 0 && game.GetCurrentPhase() == GamePhase::PlayerActive) {
                PlaySeat0(game);
            }
        } while (game.GetCurrentPhase() != GamePhase::GameEnd);
    }
    benchmark::DoNotOptimize(messages);
    engine::Log::SetEcho(true);
}
BENCHMARK(DealerGame)->Unit(benchmark::kMicrosecond);

void RoundStateMachineGame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Random::Seed(1);
    ThirteenCardGame game;
    GameCount count(state, TARGET_STATE_MACHINE);
    for (auto _ : state) {
        game.InitGame(ThirteenCardGame::NUMBER_MAX_OF_PLAYER);
        game.StartGame({true, true, true, true});
        do {
            game.DoStepPhase();
            if (game.GetCurrentPhase() == GamePhase::PlayerActive) {
                if (game.IsNPCActivePlayer()) {
                    game.TakeActionNPC();
                } else {
                    PlaySeat0(game);
                }
            }
            benchmark::DoNotOptimize(game.GetPlayerScore().size());
        } while (game.GetCurrentPhase() != GamePhase::GameEnd);
    }
    engine::Log::SetEcho(true);
}
BENCHMARK(RoundStateMachineGame)->Unit(benchmark::kMicrosecond);

}  // namespace
