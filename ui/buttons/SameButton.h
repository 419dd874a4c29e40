// Forwards its click to another button as a pointer click, while that button's object is
// switched on. Main thread only.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/buttons/BaseButtonControl.h"

namespace krvo {

class SameButton : public BaseButtonControl {
public:
    // What the template sets.
    void SetTargetButton(engine::Button* target) { _targetButton = target; }

protected:
    void OnClickButtonHandler() override;

private:
    engine::Ref<engine::Button> _targetButton;
};

}  // namespace krvo
