/*
 * Keeps the two state objects in step with the model's notification flag, which is read afresh at
 * each redraw and not copied into the button.
 */
#include "ui/buttons/ControlNotificationButton.h"

#include "foundation/Model.h"

namespace krvo {

void ControlNotificationButton::OnInit() {
    BaseButtonControl::OnInit();
    ShowObjects();
}

void ControlNotificationButton::OnClickButtonHandler() {
    Model& model = Model::Instance();
    model.SetNotification(!model.IsNotification);
    ShowObjects();
    // Read again after the set, so the branch follows what the model now holds.
    if (model.IsNotification) {
        model.PushNotification();
    } else {
        model.ClearNotification();
    }
}

void ControlNotificationButton::ShowObjects() {
    const bool on = Model::Instance().IsNotification;
    if (engine::SceneObject* off = _disableObject.Get()) {
        off->SetActive(!on);
    }
    if (engine::SceneObject* enabled = _enableObject.Get()) {
        enabled->SetActive(on);
    }
}

}  // namespace krvo
