/*
 * Turns the engine's hooks into a start that initializes once and event hooks that run in pairs.
 * The flags are set before the virtual hooks are called, so a nested call does not run them twice.
 */
#include "foundation/BaseComponent.h"

#include "platform/engine/SceneObject.h"

namespace krvo {

void BaseComponent::Init() {
    if (!_initialized) {
        _initialized = true;
        OnInit();
    }
}

void BaseComponent::AddEvent() {
    if (!_addEvent && Object().ActiveSelf()) {
        _addEvent = true;
        OnAddEvent();
    }
}

void BaseComponent::RemoveEvent() {
    // Disabling and destroying both lead here; the second finds the flag cleared and does nothing.
    if (_addEvent) {
        _addEvent = false;
        OnRemoveEvent();
        _subscriptions.Clear();
    }
}

void BaseComponent::OnFirstFrame() {
    _isStart = true;
    StartRoutine(DeferredStart());
}

// A routine of this component: it ends with the component or when its object goes inactive.
engine::Routine BaseComponent::DeferredStart() {
    co_await engine::Wait::Frame();
    OnActive();
    Init();
    AddEvent();
    OnInitAfterEvent();
}

void BaseComponent::OnEnable() {
    if (_isStart) {
        OnActive();
        AddEvent();
    }
}

void BaseComponent::OnDisable() {
    RemoveEvent();
}

void BaseComponent::OnDestroy() {
    RemoveEvent();
}

}  // namespace krvo
