// The on/off button of one of the two volumes: a click turns it over; the two marker objects
// show the state (either may be missing). Subclasses say which volume. Main thread only; it
// refers to, and owns nothing of, the button and the markers.
#pragma once
#include "foundation/BaseView.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

class VolumeToggleButton : public BaseView {
public:
    void SetButton(engine::Button* button) { _button = button; }
    void SetDisableObject(engine::SceneObject* object) { _disableObject = object; }
    void SetEnableObject(engine::SceneObject* object) { _enableObject = object; }

protected:
    [[nodiscard]] virtual bool IsOn() const = 0;
    virtual void SetOn(bool on) = 0;

    void OnConfigure() override;
    void OnInit() override;
    void OnAddEvent() override;

private:
    void OnClick();
    void ShowState();

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::SceneObject> _disableObject;
    engine::Ref<engine::SceneObject> _enableObject;
};

}  // namespace krvo
