// Cost of one frame: 10,000 active components updating, and 10,000 routines waiting on
// seconds. Reports the time per frame and the heap bytes that one object with one component
// (or one routine) takes.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"

namespace {

// Heap bytes in use, from the C library's allocator.
size_t HeapInUse() {
    return mallinfo2().uordblks;
}

constexpr int kCount = 10'000;

class Spinner : public engine::Component {
public:
    int64_t frames = 0;

protected:
    void OnFrame() override { ++frames; }
};

class Host : public engine::Component {};

engine::Routine WaitLong() {
    for (;;) {
        co_await engine::Wait::Seconds(1000);
    }
}

void FrameWithUpdatingComponents(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine core(engine::ClockKind::Manual);
    const size_t before = HeapInUse();
    for (int i = 0; i < kCount; ++i) {
        engine::CreateObject("spinner").AddComponent<Spinner>();
    }
    const size_t bytes = HeapInUse() - before;
    core.Step();  // first-frame hooks
    for (auto _ : state) {
        core.Step();
    }
    state.counters["bytes_per_object"] = static_cast<double>(bytes) / kCount;
    state.counters["components"] = kCount;
}
BENCHMARK(FrameWithUpdatingComponents)->Unit(benchmark::kMicrosecond);

void FrameWithWaitingRoutines(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine core(engine::ClockKind::Manual);
    Host& host = engine::CreateObject("host").AddComponent<Host>();
    const size_t before = HeapInUse();
    for (int i = 0; i < kCount; ++i) {
        host.StartRoutine(WaitLong());
    }
    const size_t bytes = HeapInUse() - before;
    for (auto _ : state) {
        core.Step();
    }
    state.counters["bytes_per_routine"] = static_cast<double>(bytes) / kCount;
    state.counters["routines"] = static_cast<double>(core.RoutineCount());
}
BENCHMARK(FrameWithWaitingRoutines)->Unit(benchmark::kMicrosecond);

// A scene load at the frame boundary: 10,000 objects destroyed, 10,000 built.
void FrameWithSceneLoad(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine core(engine::ClockKind::Manual);
    engine::Scenes::Register("Crowd", [] {
        for (int i = 0; i < kCount; ++i) {
            engine::CreateObject("spinner").AddComponent<Spinner>();
        }
    });
    for (auto _ : state) {
        engine::Scenes::Load("Crowd");
        core.Step();
    }
    state.counters["objects"] = static_cast<double>(core.ObjectCount());
}
BENCHMARK(FrameWithSceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace
