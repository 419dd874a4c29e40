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
        _clickSubscription = button->OnClick.Add([this] { OnClickButtonHandler(); });
    }
}

void BaseButtonControl::OnRemoveEvent() {
    BaseView::OnRemoveEvent();
    if (engine::Button* button = _button.Get()) {
        button->OnClick.Remove(_clickSubscription);
    }
    _clickSubscription = 0;
}

}  // namespace krvo
