// Scrolling the recycling list through 10,000 rows of height 100 in a 500-high view: the time
// per frame, and the heap allocations per recycled row, counted by a replaced operator new
// (the steady state should make none: rows come back from the pool).
#include <benchmark/benchmark.h>

#include "../tests/ui/scroll/EnhancedScrollSupport.h"
#include "AllocationCounter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

constexpr int32_t kRows = 10'000;

// Each frame the content moves `step` units; at the end it starts over from the top.
void ScrollThroughTheList(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const auto step = static_cast<float>(state.range(0));
    engine::Engine core{engine::ClockKind::Manual};
    uitest::CountingDelegate rows;
    krvo::EnhancedScroll& list = uitest::MakeList(rows);
    list.SetSizeData(kRows);
    core.Step();
    const float end = static_cast<float>(kRows) * 100 - 500;
    float y = 0;
    // One pass warms the pool and every container's capacity.
    for (; y < end; y += step) {
        list.SetContentPosition(y);
        core.Step();
    }
    y = 0;
    list.SetContentPosition(y);
    core.Step();

    // Allocations of frames that recycle one row each against frames that recycle three: the
    // difference per extra row is what one recycled row costs, free of the frame's own share
    // (the engine, the layout pass, the scroll view's events).
    auto measure = [&](float stride, double& rowsPerFrame) {
        list.SetContentPosition(50);
        core.Step();
        const uint64_t allocs0 = bench::Allocations();
        const int filled0 = rows.filled;
        constexpr int kFrames = 200;
        for (int i = 1; i <= kFrames; ++i) {
            list.SetContentPosition(50 + stride * static_cast<float>(i));
            core.Step();
        }
        rowsPerFrame = static_cast<double>(rows.filled - filled0) / kFrames;
        return static_cast<double>(bench::Allocations() - allocs0) / kFrames;
    };
    double oneRow = 0;
    double threeRows = 0;
    const double allocsOne = measure(100, oneRow);
    const double allocsThree = measure(300, threeRows);
    const double perRow = (allocsThree - allocsOne) / (threeRows - oneRow);
    list.SetContentPosition(y);
    core.Step();

    uint64_t allocations = 0;
    int64_t recycled = 0;
    for (auto _ : state) {
        y += step;
        if (y > end) {
            state.PauseTiming();
            y = 0;
            list.SetContentPosition(y);
            core.Step();
            state.ResumeTiming();
            continue;
        }
        const uint64_t before = bench::Allocations();
        const int filled = rows.filled;
        list.SetContentPosition(y);
        core.Step();
        allocations += bench::Allocations() - before;
        recycled += rows.filled - filled;
    }
    state.counters["rows_recycled"] = static_cast<double>(recycled);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["allocs_per_recycled_row"] = perRow;
    state.counters["rows_made"] = rows.created;
    if (!bench::ALLOCATIONS_COUNTED) {
        state.SetLabel("allocations not counted in a sanitizer build");
    }
    core.Quit();
}
BENCHMARK(ScrollThroughTheList)->Arg(37)->Arg(250)->Unit(benchmark::kMicrosecond);

}  // namespace
