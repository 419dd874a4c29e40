// Lifecycle base of views, buttons, list items, boxes and scene root views.
//
// Turns the engine's hooks into the app's own: OnInit once, OnActive at the start and at every
// later activation, then OnAddEvent; OnRemoveEvent when disabled or destroyed. The start runs on
// the first frame; enables before it do nothing. OnAddEvent and OnRemoveEvent strictly
// alternate, beginning with OnAddEvent. Subclasses extend a hook by calling the base first.
// Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace krvo {

class BaseView : public engine::Component {
public:
    // Runs OnInit unless it already ran. Public so that a popup can be set up before it shows.
    void Init();
    // Runs OnAddEvent when it has not run since the last OnRemoveEvent and the view's own object
    // is switched on (whatever its parents are).
    void AddEvent();
    // Runs OnRemoveEvent when OnAddEvent ran since the last one.
    void RemoveEvent();

protected:
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual void OnInit() {}
    virtual void OnActive() {}
    virtual void OnAddEvent() {}
    virtual void OnRemoveEvent() {}

    // Subscriptions made in OnAddEvent: they end right after OnRemoveEvent, so that a view
    // switched off hears nothing.
    engine::Subscriptions _subscriptions;
    bool _initialized = false;
    bool _addEvent = false;
    bool _isStart = false;
};

}  // namespace krvo
