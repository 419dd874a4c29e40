/*
 * Keeps one scene object active while AppControl reports no full login, working the state out
 * afresh on each trigger, so a missed connect event is made good by the next one-second tick.
 */
#include "screens/ConntectionStatusBox.h"

#include "foundation/AppControl.h"

namespace krvo {

void ConntectionStatusBox::OnCreate() {
    BaseView::OnCreate();
    StartRoutine(EverySecond());
}

engine::Routine ConntectionStatusBox::EverySecond() {
    for (;;) {
        co_await engine::Wait::Seconds(1);
        UpdateStatus();
    }
}

void ConntectionStatusBox::OnInit() {
    BaseView::OnInit();
    UpdateStatus();
}

void ConntectionStatusBox::OnAddEvent() {
    BaseView::OnAddEvent();
    if (AppControl* control = AppControl::Current())
        _subscriptions.Add(
            control->ConnectHandler.Subscribe([this](ConnectType) { UpdateStatus(); }));
}

void ConntectionStatusBox::UpdateStatus() {
    AppControl* control = AppControl::Current();
    // With no AppControl the app counts as offline, so the badge shows.
    bool online = control && control->IsFullLoggedIn();
    if (engine::SceneObject* root = _root.Get())
        root->SetActive(!online);
}

}  // namespace krvo
