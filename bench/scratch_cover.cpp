// One frame's scratch step across a 512 x 128 scratch cover with the default brush.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "minigames/EraseImage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

namespace {

// Each frame's segment runs the cover's whole width, alternating up and down its middle, so
// every iteration visits the same number of pixels.
void BM_ScratchStepAcrossTheCover(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine core(engine::ClockKind::Manual);
    engine::RectTransform& canvas = engine::CreateUiObject("Canvas");
    canvas.Object().AddComponent<engine::Canvas>();
    engine::RectTransform& rect = engine::CreateUiObject("Cover", &canvas.Object());
    rect.SetSizeDelta({500, 100});
    auto& image = rect.Object().AddComponent<engine::RawImage>();
    auto& cover = rect.Object().AddComponent<krvo::EraseImage>();
    platform::Texture picture;
    picture.width = 512;
    picture.height = 128;
    picture.rgba.assign(512 * 128 * 4, 255);
    cover.SetCover(&image, picture);
    core.Step();
    cover.Scratch({-250, 0}, true);
    bool right = true;
    size_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const size_t before = bench::Allocations();
        cover.Scratch({right ? 249.0f : -250.0f, right ? 4.0f : -4.0f}, false);
        allocations += bench::Allocations() - before;
        right = !right;
        ++frames;
        benchmark::ClobberMemory();
    }
    if (bench::ALLOCATIONS_COUNTED) {
        state.counters["allocs_per_frame"] =
            frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    }
    state.counters["revision"] = static_cast<double>(cover.CoverTexture().revision);
    state.SetItemsProcessed(state.iterations());
    core.Quit();
}
BENCHMARK(BM_ScratchStepAcrossTheCover);

}  // namespace
