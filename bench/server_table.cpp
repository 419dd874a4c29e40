// The local server's card table with four bots and no delays: rounds per second for one table
// and for 200 tables at once, and heap allocations per round. No chips are settled (no
// backend) and no one listens, so this is the rule engine, the bots and the table's steps.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "devserver/realtime/CardTable.h"
#include "platform/engine/Log.h"

namespace {

using devserver::CardTable;

class BenchHost : public devserver::TableHost {
public:
    BenchHost() : _scheduler([this] { return _clock.NowMs(); }) {}

    void SendTo(int32_t, const std::string&, const platform::ParamObject&) override {}
    devserver::TableBackend* Backend() override { return nullptr; }
    devserver::TableScheduler& Scheduler() override { return _scheduler; }
    void TableChanged(CardTable&) override {}
    void LeftTable(CardTable&, const std::string&) override {}
    void TableIdle(CardTable&) override {}
    std::string NewTransactionId() override { return "bench-" + std::to_string(++_ids); }
    size_t RandomBelow(size_t bound) override {
        return bound <= 1 ? 0 : std::uniform_int_distribution<size_t>(0, bound - 1)(_random);
    }

    // One millisecond on: every table whose next game was due plays it whole.
    void Tick() {
        _clock.Advance(1);
        _scheduler.RunDue();
    }

private:
    devserver::SteppedClock _clock;
    devserver::TableScheduler _scheduler;
    std::mt19937_64 _random{42};
    uint64_t _ids = 0;
};

devserver::CardTableSettings NoDelays() {
    devserver::CardTableSettings settings;
    settings.turnMs = settings.gameStartMs = settings.roundStartMs = settings.dealMs = 0;
    settings.actionMs = settings.showResultMs = settings.roundEndMs = settings.botThinkMs = 0;
    settings.botJoinMs = 0;
    settings.autoStartMs = 1;  // a game per tick, so a tick ends
    return settings;
}

std::vector<std::unique_ptr<CardTable>> Tables(BenchHost& host,
                                               const devserver::CardTableSettings& settings,
                                               int32_t count) {
    std::vector<std::unique_ptr<CardTable>> tables;
    for (int32_t id = 1; id <= count; ++id) {
        CardTable::Options options;
        options.id = id;
        options.bet = 100;
        options.variant.bets = {100};
        auto table = std::make_unique<CardTable>(options, settings, host);
        table->FillWithBots();
        tables.push_back(std::move(table));
    }
    return tables;
}

void RunTables(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const auto count = static_cast<int32_t>(state.range(0));
    const devserver::CardTableSettings settings = NoDelays();
    BenchHost host;
    auto tables = Tables(host, settings, count);
    host.Tick();  // the first games
    const auto startAllocations = bench::Allocations();
    int64_t rounds = 0;
    for (auto _ : state) {
        host.Tick();
        rounds += count;
    }
    int64_t played = 0;
    for (const auto& table : tables) {
        played += table->GamesPlayed();
    }
    if (played < rounds) {
        state.SkipWithError("a table did not play a game every tick");
    }
    state.SetItemsProcessed(rounds);
    state.counters["rounds/s"] =
        benchmark::Counter(static_cast<double>(rounds), benchmark::Counter::kIsRate);
    state.counters["allocs/round"] = benchmark::Counter(
        static_cast<double>(bench::Allocations() - startAllocations) / static_cast<double>(rounds));
    tables.clear();
    engine::Log::SetEcho(true);
}

BENCHMARK(RunTables)->Arg(1)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
