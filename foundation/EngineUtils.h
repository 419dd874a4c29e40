// Small engine operations every screen uses: copy a template-built object under a parent, spawn
// from the resources, reset a transform, clear children, run a delay bound to a component, test
// that a component still exists, capture the screen, copy a text to the clipboard.
//
// Copies are fresh instances of the source's template (live objects are never deep-copied);
// they belong to the scene like any object. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/ScreenCapture.h"

namespace krvo {

class EngineUtils {
public:
    EngineUtils() = delete;

    // Copies the component's object under parent (none: under the source's parent), keeping its
    // world placement while it moves; then local scale 1, local position 0, then switches it
    // on. Returns the copy's matching T. Throws krvo::Error when the object was not built from
    // a template.
    template <class T>
    requires std::is_base_of_v<engine::Component, T>
    static T* Clone(const T& component, engine::SceneObject* parent = nullptr);
    // Copies the object, switches the copy on, then moves it under parent (none: under the
    // source's parent) keeping its world placement; with resetTransfrom, local scale 1 and
    // local position 0. Throws krvo::Error when the object was not built from a template.
    static engine::SceneObject& Clone(const engine::SceneObject& source,
                                      engine::SceneObject* parent = nullptr,
                                      bool resetTransfrom = true);

    // A new copy, at the scene root, of the template at path, and its T; null when no template
    // is registered there or its root has no T (the copy is then destroyed again).
    template <class T>
    static T* SpawnResources(std::string_view path);
    static engine::SceneObject* SpawnResources(std::string_view path);
    [[nodiscard]] static std::optional<engine::Sprite> SpriteResources(std::string_view path);

    static void ResetTransform(engine::Transform& transform);
    // Destroys every child object (at the end of the frame, like any destroy).
    static void ClearChildTransform(engine::Transform& transform);

    // A routine of the component: waits delay seconds of game time (0 or less: exactly one
    // frame), then runs action. Ends without the action when the component is destroyed or its
    // object goes inactive first.
    static engine::RoutineHandle RunDelay(engine::Component& component,
                                          std::function<void()> action, float delay = 0.5f);
    static engine::RoutineHandle RunIEnumerator(engine::Component& component,
                                                engine::Routine routine);

    // The component and its object both still exist.
    template <class T>
    [[nodiscard]] static bool MonoAlive(const engine::Ref<T>& component) {
        const T* alive = component.Get();
        return alive && !alive->Object().IsDestroyed();
    }

    // On the timer manager: after the current frame is drawn, captures the screen and hands
    // the texture to action.
    static void CaptureScreenshot(std::function<void(platform::Texture)> action);

    static void DisableObject(engine::Component& component);
    static void EnableObject(engine::Component& component);
    static void CopyToClipboard(std::string_view text);

private:
    // An inactive copy at the scene root with the source's world placement.
    static engine::SceneObject& CopyAtRoot(const engine::SceneObject& source);
    static engine::Routine DelayRoutine(std::function<void()> action, float delay);
    static engine::Routine CaptureRoutine(std::function<void(platform::Texture)> action);
};

template <class T>
requires std::is_base_of_v<engine::Component, T> T* EngineUtils::Clone(
    const T& component, engine::SceneObject* parent) {
    const engine::SceneObject& source = component.Object();
    size_t index = 0;
    for (T* same : source.GetComponents<T>()) {
        if (same == &component) {
            break;
        }
        ++index;
    }
    engine::SceneObject& copy = CopyAtRoot(source);
    copy.SetParent(parent ? parent : source.Parent(), true);
    ResetTransform(copy.GetTransform());
    copy.SetActive(true);
    const std::vector<T*> copies = copy.GetComponents<T>();
    return index < copies.size() ? copies[index] : nullptr;
}

template <class T>
T* EngineUtils::SpawnResources(std::string_view path) {
    engine::SceneObject* copy = SpawnResources(path);
    if (!copy) {
        return nullptr;
    }
    T* found = copy->GetComponent<T>();
    if (!found) {
        engine::Destroy(*copy);
    }
    return found;
}

}  // namespace krvo
