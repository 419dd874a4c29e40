// The on/off button of the sound volume: a click turns it over; the two marker objects show
// the state (either may be missing). Main thread only; it refers to, and owns nothing of, the
// button and the markers.
#pragma once
#include "foundation/BaseView.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

class ControlSoundButton : public BaseView {
public:
    void SetButton(engine::Button* button) { _button = button; }
    void SetDisableObject(engine::SceneObject* object) { _disableObject = object; }
    void SetEnableObject(engine::SceneObject* object) { _enableObject = object; }

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnClick();
    void ShowState();

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::SceneObject> _disableObject;
    engine::Ref<engine::SceneObject> _enableObject;
    engine::Subscription _click = 0;
};

}  // namespace krvo
