// The notification switch: a click flips the stored setting, shows the on or off object and
// asks the model to schedule or clear the notifications. Main thread only.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "ui/buttons/BaseButtonControl.h"

namespace krvo {

class ControlNotificationButton : public BaseButtonControl {
public:
    // What the template sets; the enable object may be absent.
    void SetObjects(engine::SceneObject* disableObject, engine::SceneObject* enableObject) {
        _disableObject = disableObject;
        _enableObject = enableObject;
    }

protected:
    void OnInit() override;
    void OnClickButtonHandler() override;

private:
    void ShowObjects();

    engine::Ref<engine::SceneObject> _disableObject;
    engine::Ref<engine::SceneObject> _enableObject;
};

}  // namespace krvo
