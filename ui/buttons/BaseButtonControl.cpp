#include "ui/buttons/BaseButtonControl.h"

#include "platform/engine/SceneObject.h"

namespace krvo {

void BaseButtonControl::OnValidate() {
    if (!_button) {
        _button = Object().GetComponent<engine::Button>();
    }
}

void BaseButtonControl::OnAddEvent() {
    BaseView::OnAddEvent();
    // A button added in code after the template was built is found here.
    OnValidate();
    if (engine::Button* button = _button.Get()) {
        _subscriptions.Add(button->OnClick.Subscribe([this] { OnClickButtonHandler(); }));
    }
}

}  // namespace krvo
