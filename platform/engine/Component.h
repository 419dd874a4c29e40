// Base of every behaviour attached to a SceneObject.
//
// The object owns its components; the engine calls the hooks below from the frame loop and from
// activation changes (see ARCHITECTURE.md, "The engine", for when each runs). A component holds
// the routines it starts. Hold a component beyond one call through Ref<T>. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Engine;

namespace detail {
class RoutineScheduler;
struct RoutineState;
}  // namespace detail

class Component : public Tracked {
public:
    virtual ~Component();

    [[nodiscard]] SceneObject& Object() const { return *_object; }
    [[nodiscard]] Transform& GetTransform() const;

    [[nodiscard]] bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, its object active in the hierarchy and not destroyed.
    [[nodiscard]] bool IsActiveAndEnabled() const;
    // Destroy was called on this component or on its object (it may still be in memory until the
    // end of the frame; every Ref to it already reads empty).
    [[nodiscard]] bool IsDestroyed() const { return _destroyed; }

    // Runs the routine up to its first wait. Logs an error and returns an empty handle when the
    // component is destroyed or its object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // The class name without namespaces, e.g. "TimerManager".
    [[nodiscard]] std::string TypeName() const;

protected:
    Component() = default;

    // Creation hook: when added to an object active in the hierarchy, else at the object's first
    // activation.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    // Once, before the first OnFrame, while enabled and active.
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnFixedStep() {}
    virtual void OnLateFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // After a template's builder returns, before any creation hook of the new tree.
    virtual void OnConfigure() {}

private:
    friend class SceneObject;
    friend class Engine;
    friend class detail::RoutineScheduler;

    SceneObject* _object = nullptr;
    uint64_t _creationIndex = 0;
    size_t _listIndex = 0;  // position in the engine's creation-order list
    std::vector<detail::RoutineState*> _routines;
    bool _enabled = true;
    bool _configured = false;    // OnConfigure has run
    bool _created = false;       // OnCreate has run
    bool _enabledState = false;  // OnEnable has run and OnDisable has not since
    bool _firstFrameDone = false;
    bool _firstFrameQueued = false;
    bool _destroyed = false;
    bool _hookless = false;  // transforms: no per-frame calls
};

// A class name without namespaces ("TimerManager"), as TypeName gives it; for code that needs
// the name of a type before any instance exists.
[[nodiscard]] std::string TypeNameOf(const std::type_info& type);
template <class T>
[[nodiscard]] std::string TypeNameOf() {
    return TypeNameOf(typeid(T));
}

}  // namespace engine
