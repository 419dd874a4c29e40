#include "ui/buttons/OneClickButton.h"

#include "foundation/EngineUtils.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

void OneClickButton::OnClickButtonHandler() {
    BaseButtonControl::OnClickButtonHandler();
    engine::Button* button = _button.Get();
    if (button == nullptr) {
        return;
    }
    button->SetInteractable(false);
    // Inactive now means no routine can run: the button then stays locked.
    if (Object().ActiveInHierarchy()) {
        engine::Ref<engine::Button> locked(button);
        EngineUtils::RunDelay(
            *this,
            [locked] {
                if (locked) {
                    locked->SetInteractable(true);
                }
            },
            _timeEnable);
    }
}

}  // namespace krvo
