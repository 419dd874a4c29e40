/*
 * Guards the virtual hooks with three flags. Init and AddEvent set theirs before calling the hook,
 * so a hook that calls back into the same method does not run twice.
 */
#include "foundation/BaseView.h"

#include "platform/engine/SceneObject.h"

namespace krvo {

void BaseView::Init() {
    if (!_initialized) {
        _initialized = true;
        OnInit();
    }
}

void BaseView::AddEvent() {
    if (!_addEvent && Object().ActiveSelf()) {
        _addEvent = true;
        OnAddEvent();
    }
}

void BaseView::RemoveEvent() {
    if (_addEvent) {
        _addEvent = false;
        OnRemoveEvent();
        _subscriptions.Clear();
    }
}

void BaseView::OnFirstFrame() {
    // Set before the calls below, so that an enable they cause is no longer ignored.
    _isStart = true;
    Init();
    OnActive();
    AddEvent();
}

void BaseView::OnEnable() {
    // The enable that comes before the first frame is left to the start.
    if (_isStart) {
        OnActive();
        AddEvent();
    }
}

void BaseView::OnDisable() {
    RemoveEvent();
}

void BaseView::OnDestroy() {
    // Does nothing when OnDisable has already cleared _addEvent.
    RemoveEvent();
}

}  // namespace krvo
