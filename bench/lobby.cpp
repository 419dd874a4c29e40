// The lobby with 1,000 tables: building the rows (20 a frame) from a new list, and updating
// one listed table a frame once they stand: time per frame and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "screens/Lobby.h"
#include "screens/LobbyTemplates.h"
#include "table/TableManager.h"
#include "ui/popups/PopupTemplateParts.h"

namespace {

// Times the lobby screen in two situations: filling its list from nothing, and taking one changed
// table per frame once the list stands. Both benchmarks construct a LobbyWorld, which owns the
// engine and the screen, and feed it generated tables through the table manager singleton. Frames
// advance by explicit Step calls, and heap use is the difference of two bench::Allocations()
// readings around the measured calls.
constexpr int32_t kTables = 1'000;

// Fields vary with the index, so rows differ. For i = 7: Id 8, seats {false, false, true, false},
// Bets 1000 * (1 + 2) = 3000, Type 0 and GameType 1.
std::vector<krvo::Table> Tables() {
    std::vector<krvo::Table> tables;
    for (int32_t i = 0; i < kTables; ++i) {
        krvo::Table table;
        table.Id = i + 1;
        table.Seats = {false, i % 2 == 0, true, i % 3 == 0};
        table.Bets = 1000 * (1 + i % 5);
        table.VariantId = 1;
        table.Type = i % 4 == 0 ? 1 : 0;
        table.GameType = i % 3;
        tables.push_back(table);
    }
    return tables;
}

struct LobbyWorld {
    LobbyWorld() : core(engine::ClockKind::Manual) {
        engine::Log::SetEcho(false);
        krvo::RegisterLobbyTemplates();
        engine::RectTransform& root = engine::CreateUiObject("Lobby");
        krvo::popup_template::Stretch(root);
        root.Object().AddComponent<engine::Canvas>();
        krvo::BuildLobbyScreen(root.Object());
        lobby = root.Object().GetComponent<krvo::Lobby>();
        core.Step();
        core.Step();
    }
    // Hands the lobby the list as the table manager does when the server sends one.
    void Publish(const std::vector<krvo::Table>& tables) {
        // The list must be in place before OnSubscribeTable announces it.
        krvo::TableManager& manager = krvo::TableManager::Instance();
        manager.Tables = tables;
        manager.OnSubscribeTable();
    }

    // Constructed before the constructor body creates any object, and destroyed with the world;
    // lobby is a plain pointer that owns nothing.
    engine::Engine core;
    krvo::Lobby* lobby = nullptr;
};

void BuildTheRows(benchmark::State& state) {
    LobbyWorld world;
    const std::vector<krvo::Table> tables = Tables();
    int64_t frames = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        world.Publish(tables);
        // Read after Publish, so copying the list counts towards the time but not towards the
        // allocations.
        const uint64_t before = bench::Allocations();
        while (world.lobby->IsBuilding()) {
            world.core.Step();
            ++frames;
        }
        allocations += bench::Allocations() - before;
        if (world.lobby->Rows().size() != static_cast<size_t>(kTables))
            state.SkipWithError("the rows were not all built");
    }
    state.counters["frames_per_build"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    // Rate plus invert gives time divided by frames: 50 frames in 0.1 s report 0.002 s.
    state.counters["time_per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames > 0 ? frames : 1);
    state.counters["allocations_counted"] = bench::ALLOCATIONS_COUNTED ? 1 : 0;
}
BENCHMARK(BuildTheRows)->Unit(benchmark::kMillisecond);

void UpdateOneTableAFrame(benchmark::State& state) {
    LobbyWorld world;
    std::vector<krvo::Table> tables = Tables();
    world.Publish(tables);
    while (world.lobby->IsBuilding())
        world.core.Step();
    krvo::TableManager& manager = krvo::TableManager::Instance();
    size_t next = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        krvo::Table& table = tables[next];
        next = (next + 1) % tables.size();
        // Flipping the local copy makes each update differ from the state last sent for that
        // table, even after next wraps round to 0.
        table.Seats[1] = !table.Seats[1];
        const uint64_t before = bench::Allocations();
        manager.OnTableInfo(table);
        world.core.Step();
        allocations += bench::Allocations() - before;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["allocations_counted"] = bench::ALLOCATIONS_COUNTED ? 1 : 0;
}
BENCHMARK(UpdateOneTableAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
