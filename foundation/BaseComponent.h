// Lifecycle base of popups and self-contained widgets (seats, pagination, countdowns).
//
// Like BaseView, but its start waits one frame after the first-frame hook and then runs
// OnActive before OnInit, then OnAddEvent, then OnInitAfterEvent. If its object is switched off
// during that wait the deferred start is lost: later enables run only OnActive and OnAddEvent,
// and OnInit then runs only through Init(). Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"

namespace krvo {

class BaseComponent : public engine::Component {
public:
    void Init();
    void AddEvent();
    void RemoveEvent();
    // The first-frame hook has run (the deferred start may still be waiting).
    [[nodiscard]] bool IsStart() const { return _isStart; }

protected:
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual void OnInit() {}
    virtual void OnInitAfterEvent() {}
    virtual void OnActive() {}
    virtual void OnAddEvent() {}
    virtual void OnRemoveEvent() {}

    // Subscriptions made in OnAddEvent: they end right after OnRemoveEvent, so that a view
    // switched off hears nothing.
    engine::Subscriptions _subscriptions;
    bool _initialized = false;
    bool _addEvent = false;
    bool _isStart = false;

private:
    engine::Routine DeferredStart();
};

}  // namespace krvo
