// The client's cost of one dispatched table or game command, from its parameter object to the
// managers' state and events (with a subscriber on each event the table scene listens to): the
// seat list t.5 of a full table, another seat's play g.4, and the player's own play with its
// echo confirmed by the server's g.4. Reports heap allocations per command.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "platform/engine/Engine.h"
#include "platform/realtime/ParamArray.h"
#include "rules/CertificateHandType.h"
#include "table/GameManager.h"
#include "table/TableManager.h"

namespace {

using platform::ParamArray;
using platform::ParamObject;

// Builds a full table of four. Seat 0 alone carries m as true, and Table passes that same record
// to HandlerPlayerJoin.
ParamObject SeatList() {
    ParamArray seats;
    for (int32_t seat = 0; seat < 4; ++seat) {
        seats.AddParamObject(ParamObject()
                                 .PutInt("p", seat)
                                 .PutUtfString("i", "account-" + std::to_string(seat))
                                 .PutUtfString("n", "Player " + std::to_string(seat))
                                 .PutLong("c", 1'000'000)
                                 .PutBool("npc", false)
                                 .PutBool("m", seat == 0)
                                 .PutBool("w", false)
                                 .PutUtfString("Skin.BorderId", "border_1"));
    }
    return ParamObject().PutParamArray("ps", std::move(seats));
}

// The cards are a run of three, which agrees with the Straight sent as th. BM_OwnPlayConfirmed
// plays the same three cards, so a change here must be made there too.
ParamObject Play(int32_t seat) {
    return ParamObject()
        .PutInt("p", seat)
        .PutInt("a", 1)
        .PutInt("th", static_cast<int32_t>(krvo::HandCardType::Straight))
        .PutUtfStringArray("c", {"3S", "4C", "5D"});
}

// A seated player at a table of four, with the scene's subscribers.
class Table {
public:
    // The engine is built before this body runs. Subscribers are added before the first messages
    // are handled, so events also counts what the set-up raises; its value is never reported.
    Table() : _engine(engine::ClockKind::Manual) {
        krvo::TableManager& table = krvo::TableManager::Instance();
        // The stage and the free seats are written directly instead of being reached through a
        // join command.
        table.Stage = krvo::TableStage::InTable;
        table.AvailableSeat = {true, true, true, true};
        krvo::GameManager& game = krvo::GameManager::Instance();
        table.InitPlayerHandler.Add([this] { ++events; });
        game.PlayerActionHandler.Add([this](const auto&) { ++events; });
        game.BackPlayerActionHandler.Add([this](const auto&) { ++events; });
        game.PlayerActiveHandler.Add([this](const auto&) { ++events; });
        // Each player has an event of its own, so the subscription is repeated for each of them.
        for (krvo::PlayerInfo* player : game.Players()) {
            player->UpdateInfoHandler.Add([this] { ++events; });
        }
        table.OnReponseExtension(krvo::TableManager::CMD_PLAYER_INIT, SeatList());
        // The seat list is in place before the join is handled. The temporary list lives until the
        // end of this statement, so the record taken from it is valid throughout the call.
        game.HandlerPlayerJoin(
            krvo::PlayerJoinMessage(SeatList().GetParamArray("ps").GetParamObject(0)));
    }

    int64_t events = 0;

private:
    // Declared after events and so destroyed before it: a subscriber called while the engine goes
    // down would still find the counter alive.
    engine::Engine _engine;
};

// The library divides the total by the iterations: 3,000 allocations over 1,000 iterations give 3.
// For BM_OwnPlayConfirmed an iteration is the whole sequence of turn, play and confirmation, so
// its figure covers all three.
void Report(benchmark::State& state, size_t allocations) {
    state.counters["allocs_per_cmd"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    if (!bench::ALLOCATIONS_COUNTED) {
        state.SetLabel("allocations not counted under the address sanitizer");
    }
}

void BM_SeatList(benchmark::State& state) {
    Table table;
    // Built once, outside the loop, so that building the parameters counts neither as time nor as
    // allocations.
    const ParamObject params = SeatList();
    krvo::TableManager& manager = krvo::TableManager::Instance();
    // Taken after Table and the parameters exist, which leaves their allocations out of the
    // difference.
    const size_t before = bench::Allocations();
    for (auto _ : state) {
        manager.TakeReponseExtension("t", krvo::TableManager::CMD_PLAYER_INIT, params);
    }
    Report(state, bench::Allocations() - before);
    // Uses the counter's final value, so the compiler cannot drop the subscribers' increments as
    // dead work.
    benchmark::DoNotOptimize(table.events);
}

void BM_OtherSeatsPlay(benchmark::State& state) {
    Table table;
    // Seat 1 is not the seat that Table joined with, so this goes the way of another player's
    // action.
    const ParamObject params = Play(1);
    krvo::GameManager& game = krvo::GameManager::Instance();
    const size_t before = bench::Allocations();
    for (auto _ : state) {
        game.TakeReponseExtension("g", krvo::GameManager::CMD_PLAYER_ACTION, params);
    }
    Report(state, bench::Allocations() - before);
    benchmark::DoNotOptimize(table.events);
}

// The turn opens (g.3), the player plays (the echo) and the server confirms it (g.4).
void BM_OwnPlayConfirmed(benchmark::State& state) {
    Table table;
    const ParamObject turn = ParamObject()
                                 .PutInt("p", 0)
                                 .PutBool("isNewTurn", true)
                                 .PutIntArray("ap", {1})
                                 .PutIntArray("r", {0, 0, 0, 0});
    const ParamObject confirmed = Play(0);
    krvo::GameManager& game = krvo::GameManager::Instance();
    const std::vector<std::string> cards = {"3S", "4C", "5D"};
    const size_t before = bench::Allocations();
    for (auto _ : state) {
        // The turn is opened again in each iteration, so that every play starts from an open turn
        // and not from the state the last confirmation left.
        game.TakeReponseExtension("g", 3, turn);
        // A separate object for each iteration, filled with the cards and passed by address; it
        // lives only until the end of this iteration.
        krvo::CertificateHandType check = game.GetCertificateHandType();
        check.SetCheckHandType(cards);
        game.TakeAction(krvo::PlayerActionType::Take, &check);
        // Names the same seat and cards as the play just made, as a confirmation must.
        game.TakeReponseExtension("g", krvo::GameManager::CMD_PLAYER_ACTION, confirmed);
    }
    Report(state, bench::Allocations() - before);
    benchmark::DoNotOptimize(table.events);
}

}  // namespace

// No unit is set for these three, so their times appear in the library's default, nanoseconds.
BENCHMARK(BM_SeatList);
BENCHMARK(BM_OtherSeatsPlay);
BENCHMARK(BM_OwnPlayConfirmed);
