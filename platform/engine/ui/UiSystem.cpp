/*
 * Creates one UI per engine on demand and hooks it into the frame. Ensure registers two callbacks,
 * one for the layout phase and one for input events, and the globals let Current find the result
 * again without owning it. RunLayout goes through scalers, then canvases, then layout controllers
 * sorted by depth.
 */
#include "platform/engine/ui/UiSystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/LayoutGroup.h"

namespace engine {
namespace {

// The engine keeps the only strong reference (inside its frame system), so the UI dies with
// its engine; this one only finds it.
std::weak_ptr<UiSystem> g_current;
// Compared by address with the current engine, so a UI still held by another engine is not
// returned.
const Engine* g_engine = nullptr;

size_t Depth(const SceneObject& object) {
    size_t depth = 0;
    for (const SceneObject* o = object.Parent(); o != nullptr; o = o->Parent()) {
        ++depth;
    }
    return depth;
}

}  // namespace

UiSystem* UiSystem::Current() {
    std::shared_ptr<UiSystem> ui = g_current.lock();
    if (!ui || g_engine != Engine::Current()) {
        return nullptr;
    }
    return ui.get();
}

UiSystem& UiSystem::Ensure() {
    if (UiSystem* ui = Current()) {
        return *ui;
    }
    Engine& engine = Engine::Require();
    auto ui = std::make_shared<UiSystem>(engine);
    g_current = ui;
    g_engine = &engine;
    engine.AddFrameSystem(FramePhase::Layout, [ui] { ui->RunLayout(); });
    // The layout callback owns the UI; the dispatcher only borrows it and must not be called once
    // that callback is destroyed.
    UiSystem* raw = ui.get();
    engine.SetInputDispatcher(
        [raw](const std::vector<InputEvent>& events) { raw->_events.Dispatch(events); });
    return *ui;
}

void UiSystem::RunLayout() {
    for (CanvasScaler* scaler : FindObjectsOfType<CanvasScaler>()) {
        if (scaler->Enabled()) {
            scaler->Apply();
        }
    }
    for (Canvas* canvas : FindObjectsOfType<Canvas>()) {
        canvas->FitToScreen();
    }
    // Sorting by depth lets a parent place its children before they lay out their own; the stable
    // sort keeps the found order at equal depth.
    std::vector<LayoutController*> controllers = FindObjectsOfType<LayoutController>();
    std::stable_sort(controllers.begin(), controllers.end(),
                     [](const LayoutController* a, const LayoutController* b) {
                         return Depth(a->Object()) < Depth(b->Object());
                     });
    for (LayoutController* controller : controllers) {
        if (controller->IsActiveAndEnabled()) {
            controller->ApplyLayout();
        }
    }
}

}  // namespace engine
