// A two-state switch: a click flips it, shows the object of the new state and raises
// UpdateSelectButtonHandler; SetValue changes the state silently. Main thread only.
#pragma once

#include "foundation/BaseView.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

class SwitchButton : public BaseView {
public:
    // The editor-wired event of the switch (may have no subscriber).
    engine::Event<bool> UpdateSelectButtonHandler;

    void SetValue(bool value) { _isActive = value; }
    [[nodiscard]] bool IsActive() const { return _isActive; }
    void UpdateStage();

    // What the template sets: both objects are required.
    void SetParts(engine::Button* button, engine::SceneObject* active,
                  engine::SceneObject* deactive, bool isActive) {
        _button = button;
        _activeObject = active;
        _deactiveObject = deactive;
        _isActive = isActive;
    }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    void OnClick();

    engine::Ref<engine::SceneObject> _activeObject;
    engine::Ref<engine::SceneObject> _deactiveObject;
    engine::Ref<engine::Button> _button;
    bool _isActive = false;
};

}  // namespace krvo
