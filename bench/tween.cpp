// Frame cost of the tween step and of the UI layout pass.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiSystem.h"

namespace {

// 5,000 endless yoyo tweens on 5,000 objects, advanced by one frame.
void BM_TweensAdvancing(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine core(engine::ClockKind::Manual);
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::Transform& t = engine::CreateObject("box").GetTransform();
        // A tween takes 60 frames in each direction and never ends, so the number being advanced
        // stays the same however many iterations run.
        engine::Tweens::LocalMove(t, {100, 0, 0}, 1.0f)
            .SetLoops(engine::Tween::ENDLESS, engine::LoopType::Yoyo);
    }
    engine::TweenManager& manager = engine::Tweens::Manager();
    for (auto _ : state) {
        // Called directly instead of through an engine step, so that only the tweens are timed.
        manager.Update(1.0 / 60, 1.0 / 60);
    }
    state.counters["tweens"] = static_cast<double>(manager.PlayingCount());
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweensAdvancing)->Arg(5000);

// A vertical list of 500 rows inside a fitted content, laid out once per frame.
void BM_LayoutOfAList(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine core(engine::ClockKind::Manual);
    engine::RectTransform& root = engine::CreateUiObject("canvas");
    root.Object().AddComponent<engine::Canvas>();
    engine::RectTransform& content = engine::CreateUiObject("content", &root.Object());
    // Anchors and pivot all sit at y = 1, so that edge stays in place while the fitter changes the
    // height.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    auto& group = content.Object().AddComponent<engine::VerticalLayoutGroup>();
    group.SetSpacing(4);
    group.SetChildForceExpandHeight(false);
    content.Object().AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::FitMode::PreferredSize);
    const auto rows = static_cast<int>(state.range(0));
    for (int i = 0; i < rows; ++i) {
        engine::CreateUiObject("row", &content.Object())
            .Object()
            .AddComponent<engine::LayoutElement>()
            .SetPreferredHeight(static_cast<float>(80 + i % 3 * 20));
    }
    engine::UiSystem& ui = engine::UiSystem::Ensure();
    for (auto _ : state) {
        ui.RunLayout();
    }
    // A check on the result. For 500 rows, 166 groups of 300 plus 80 and 100 make 49,980, and 499
    // gaps of 4 add 1,996: 51,976 if the group has no padding.
    state.counters["height"] = content.Height();
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_LayoutOfAList)->Arg(500);

}  // namespace
