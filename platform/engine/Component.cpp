/*
 * Connects a component to the running engine: enabling it queues its first frame and fires its
 * hooks, and routine calls go to the engine's scheduler. It also turns C++ type names into the
 * short names used in messages.
 */
#include "platform/engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return _object->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    // Only the wish is recorded here; Engine::ActivateComponent acts on it once the object becomes
    // active.
    if (_destroyed || !_created || !_object->ActiveInHierarchy()) {
        return;
    }
    Engine& engine = Engine::Require();
    // _enabledState changes before the hook runs, so a hook that calls SetEnabled again sees the
    // new state, and OnEnable and OnDisable stay paired.
    if (enabled && !_enabledState) {
        _enabledState = true;
        engine.QueueFirstFrame(*this);
        engine.CallHook(*this, &Component::OnEnable, "OnEnable");
    } else if (!enabled && _enabledState) {
        _enabledState = false;
        engine.CallHook(*this, &Component::OnDisable, "OnDisable");
    }
}

bool Component::IsActiveAndEnabled() const {
    return !_destroyed && _enabled && _object->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Engine::Require()._routines.Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    // Stopping without an engine does nothing, whereas starting a routine throws through Require.
    if (Engine* engine = Engine::Current()) {
        engine->_routines.Stop(*this, handle);
    }
}

void Component::StopAllRoutines() {
    if (Engine* engine = Engine::Current()) {
        engine->_routines.StopAll(*this);
    }
}

std::string Component::TypeName() const {
    return TypeNameOf(typeid(*this));
}

std::string TypeNameOf(const std::type_info& type) {
    const char* mangled = type.name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Drop namespaces of the class itself, not of template arguments.
    const size_t end = name.find('<');
    // Searches back from the first '<': "engine::Box<game::Item>" becomes "Box<game::Item>".
    // Without a '<' the whole name is searched.
    const size_t colon = name.rfind("::", end);
    if (colon != std::string::npos) {
        name.erase(0, colon + 2);
    }
    return name;
}

}  // namespace engine
