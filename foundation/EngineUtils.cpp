/*
 * Wraps engine calls for copying, spawning, delays and capture. Both Clone overloads get their
 * copy from CopyAtRoot and then parent, reset and switch it on in their own order. Delayed work
 * runs as routines: RunDelay starts one on the caller's component, CaptureScreenshot on the timer
 * manager, so a capture does not depend on the component that asked for it.
 */
#include "foundation/EngineUtils.h"

#include "foundation/Error.h"
#include "foundation/TimerManager.h"
#include "platform/services/Services.h"

namespace krvo {

engine::SceneObject& EngineUtils::CopyAtRoot(const engine::SceneObject& source) {
    const std::optional<engine::Template>& from = source.SourceTemplate();
    if (!from) {
        throw Error("EngineUtils.Clone: '" + source.Name() +
                    "' was not built from a template, so it cannot be copied");
    }
    // Built switched off, so that no hook of the copy runs before it is placed.
    engine::SceneObject& copy = engine::Instantiate(*from, nullptr, false);
    engine::Transform& placed = copy.GetTransform();
    const engine::Transform& original = source.GetTransform();
    // The copy has no parent yet, so its local values are its world values; this is why the
    // source's world placement can be written to the local setters.
    placed.SetLocalPosition(original.Position());
    placed.SetLocalEulerAngles(original.EulerAngles());
    placed.SetLocalScale(original.LossyScale());
    return copy;
}

engine::SceneObject& EngineUtils::Clone(const engine::SceneObject& source,
                                        engine::SceneObject* parent, bool resetTransfrom) {
    engine::SceneObject& copy = CopyAtRoot(source);
    // Here the copy is switched on before it is moved, so a hook run by this call still finds it
    // at the root. The component overload parents and resets first.
    copy.SetActive(true);
    // Keeping the world placement matters only without resetTransfrom; otherwise the reset below
    // replaces it.
    copy.SetParent(parent ? parent : source.Parent(), true);
    if (resetTransfrom) {
        ResetTransform(copy.GetTransform());
    }
    return copy;
}

engine::SceneObject* EngineUtils::SpawnResources(std::string_view path) {
    const std::optional<engine::Template> found = engine::Resources::Load(path);
    return found ? &engine::Instantiate(*found) : nullptr;
}

std::optional<engine::Sprite> EngineUtils::SpriteResources(std::string_view path) {
    return engine::Resources::LoadSprite(path);
}

void EngineUtils::ResetTransform(engine::Transform& transform) {
    transform.ResetLocal();
}

void EngineUtils::ClearChildTransform(engine::Transform& transform) {
    // The old children still exist when this returns, so a caller that refills the parent at once
    // has old and new ones side by side until the frame ends.
    for (engine::SceneObject* child : transform.Object().Children()) {
        engine::Destroy(*child);
    }
}

engine::RoutineHandle EngineUtils::RunDelay(engine::Component& component,
                                            std::function<void()> action, float delay) {
    return component.StartRoutine(DelayRoutine(std::move(action), delay));
}

// The action is taken by value because the routine outlives the call that started it; a reference
// could dangle after the wait.
engine::Routine EngineUtils::DelayRoutine(std::function<void()> action, float delay) {
    co_await engine::Wait::Seconds(delay);
    if (action) {
        action();
    }
}

engine::RoutineHandle EngineUtils::RunIEnumerator(engine::Component& component,
                                                  engine::Routine routine) {
    return component.StartRoutine(std::move(routine));
}

void EngineUtils::CaptureScreenshot(std::function<void(platform::Texture)> action) {
    TimerManager::RunThread(CaptureRoutine(std::move(action)));
}

engine::Routine EngineUtils::CaptureRoutine(std::function<void(platform::Texture)> action) {
    // Waits for the drawing to finish, so that the picture shows the complete frame.
    co_await engine::Wait::EndOfFrame();
    platform::Texture texture = platform::Services::ScreenCapture().Capture();
    // The capture is made even when there is no action to receive it.
    if (action) {
        action(std::move(texture));
    }
}

void EngineUtils::DisableObject(engine::Component& component) {
    component.Object().SetActive(false);
}

void EngineUtils::EnableObject(engine::Component& component) {
    component.Object().SetActive(true);
}

void EngineUtils::CopyToClipboard(std::string_view text) {
    platform::Services::Clipboard().SetText(text);
}

}  // namespace krvo
