// The leaderboard scene with a ranking of 1,000 players: filling the list (each row made from
// its template and its player's account asked of the batch lookup, sent a hundred ids a
// request), and the frames that follow with the 1,000 rows on screen: time per frame and heap
// allocations, counted by a replaced operator new.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "screens/LeaderboardView.h"
#include "screens/RewardTemplates.h"
#include "screens/ScreenPopupTemplates.h"
#include "ui/popups/CommonPopupTemplates.h"

namespace {

constexpr int32_t kRows = 1'000;

krvo::LeaderboardManager::Rows Ranking() {
    krvo::LeaderboardManager::Rows rows;
    for (int32_t i = 0; i < kRows; ++i) {
        rows.push_back({i + 1, "player-" + std::to_string(i), 1'000'000'000LL - i * 977LL});
    }
    return rows;
}

krvo::LeaderboardBox& BuildScene() {
    krvo::RegisterCommonPopupTemplates();
    krvo::RegisterScreenPopupTemplates();
    engine::RectTransform& root = engine::CreateUiObject("Leaderboard");
    root.SetSizeDelta({1280, 720});
    root.Object().AddComponent<engine::Canvas>();
    krvo::RewardTemplates::BuildLeaderboardScene(root.Object());
    return *root.Object().GetComponent<krvo::LeaderboardView>()->Box(0);
}

void FillTheRanking(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine core{engine::ClockKind::Manual};
    krvo::LeaderboardBox& box = BuildScene();
    // The scene selects its first tab, whose box then asks for its ranking: done before the
    // ranking is put in by hand.
    for (int i = 0; i < 5; ++i) {
        core.Step();
    }
    const auto rows = Ranking();
    const krvo::Leaderboard mine{1234, "me", 5};
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = bench::Allocations();
        box.ShowList(rows, mine);
        allocations += bench::Allocations() - before;
        state.PauseTiming();
        box.Hide();
        core.Step();
        state.ResumeTiming();
    }
    state.counters["allocs_per_row"] = benchmark::Counter(static_cast<double>(allocations) / kRows,
                                                          benchmark::Counter::kAvgIterations);
    if (!bench::ALLOCATIONS_COUNTED) {
        state.SetLabel("allocations not counted in a sanitizer build");
    }
    core.Quit();
}
BENCHMARK(FillTheRanking)->Unit(benchmark::kMillisecond);

void FramesWithTheRanking(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine core{engine::ClockKind::Manual};
    krvo::LeaderboardBox& box = BuildScene();
    // The scene selects its first tab, whose box then asks for its ranking: done before the
    // ranking is put in by hand.
    for (int i = 0; i < 5; ++i) {
        core.Step();
    }
    box.ShowList(Ranking(), krvo::Leaderboard{1234, "me", 5});
    // Past the batch lookup's first second: the requests for the rows' accounts are sent.
    for (int i = 0; i < 90; ++i) {
        core.Step();
    }
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = bench::Allocations();
        core.Step();
        allocations += bench::Allocations() - before;
    }
    state.counters["rows"] = static_cast<double>(box.Items().size());
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    if (!bench::ALLOCATIONS_COUNTED) {
        state.SetLabel("allocations not counted in a sanitizer build");
    }
    core.Quit();
}
BENCHMARK(FramesWithTheRanking)->Unit(benchmark::kMicrosecond);

}  // namespace
