#include "ui/buttons/SwitchControl.h"

namespace krvo {

void SwitchControl::SetData(int32_t defaultIndex, int32_t max) {
    _max = max;
    SetCurrentIndex(defaultIndex);
}

void SwitchControl::SetCurrentIndex(int32_t index) {
    if (index >= _max) {
        index = 0;
    }
    _current = index;
    ChangeHandler.Raise(_current);
}

void SwitchControl::OnAddEvent() {
    BaseView::OnAddEvent();
    if (engine::Button* button = _switchButton.Get()) {
        _clickSubscription = button->OnClick.Add([this] { OnClickSwitchButtonHandler(); });
    }
}

void SwitchControl::OnRemoveEvent() {
    BaseView::OnRemoveEvent();
    if (engine::Button* button = _switchButton.Get()) {
        button->OnClick.Remove(_clickSubscription);
    }
}

void SwitchControl::OnClickSwitchButtonHandler() {
    SetCurrentIndex(_current + 1);
}

}  // namespace krvo
