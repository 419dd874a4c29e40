// The window's draw step (software renderer on a private Xvfb display): the app's Home scene,
// and Home under a stack of open dialogs. The time of one iteration is one frame's drawing
// (milliseconds, real time); the counters give the copies drawn and the heap
// allocations of a steady frame, which must be none. Skips without Xvfb.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <SDL.h>
#include "AllocationCounter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/window/Window.h"

#include "shell/AppStart.h"
#include "tests/window/XvfbDisplay.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/popups/PopupController.h"

namespace {

void DrawStep(benchmark::State& state, int dialogs) {
    windowtest::XvfbDisplay display;
    if (!display.Running()) {
        state.SkipWithError(display.WhyNot().c_str());
        return;
    }
    engine::Log::SetEcho(false);
    engine::Engine loop(engine::ClockKind::Manual);
    platform::WindowOptions options;
    options.software = true;
    auto window = std::make_unique<platform::Window>(loop, options);
    krvo::AppStart::Register({});
    engine::Scenes::Load("Home");
    loop.Step();
    // The dialogs as their template builds them, each with its own texts.
    const auto dialog =
        engine::Resources::Load(std::string(krvo::PopupController::RESOURCE_FOLDER) +
                                std::string(krvo::ConfirmPopup::CONFIRM_POPUP));
    engine::RectTransform& layer = engine::CreateUiObject("Dialogs");
    layer.Object().AddComponent<engine::Canvas>().SetSortingOrder(10);
    for (int i = 0; i < dialogs && dialog; ++i) {
        engine::SceneObject& popup = engine::Instantiate(*dialog, &layer.Object());
        for (engine::Text* label : popup.GetComponentsInChildren<engine::Text>()) {
            label->SetText(label->GetText().empty() ? "Tiến Lên " + std::to_string(i)
                                                    : label->GetText());
        }
    }
    for (int i = 0; i < 10; ++i) {
        loop.Step();
    }
    platform::CanvasRenderer& renderer = window->Renderer();
    renderer.Draw();
    renderer.Draw();
    size_t allocations = 0;
    int64_t frames = 0;
    // Presented as every frame is: SDL queues the draw calls until then, so a draw that is never
    // shown would pile them up.
    SDL_Renderer* native = SDL_GetRenderer(window->NativeWindow());
    for (auto _ : state) {
        const size_t before = bench::Allocations();
        renderer.Draw();
        SDL_RenderPresent(native);
        allocations += bench::Allocations() - before;
        ++frames;
    }
    state.counters["quads"] = static_cast<double>(renderer.LastFrame().quads);
    if (bench::ALLOCATIONS_COUNTED) {
        state.counters["allocs_per_frame"] =
            frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    }
    window.reset();
    loop.Quit();
}

void BM_DrawHome(benchmark::State& state) {
    DrawStep(state, 0);
}
void BM_DrawHomeUnderDialogs(benchmark::State& state) {
    DrawStep(state, 6);
}

BENCHMARK(BM_DrawHome)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawHomeUnderDialogs)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
