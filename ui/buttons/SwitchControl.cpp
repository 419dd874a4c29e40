/*
 * Steps an index round a range; SetData and clicks both end in the virtual SetCurrentIndex.
 */
#include "ui/buttons/SwitchControl.h"

namespace krvo {

void SwitchControl::SetData(int32_t defaultIndex, int32_t max) {
    _max = max;
    SetCurrentIndex(defaultIndex);
}

void SwitchControl::SetCurrentIndex(int32_t index) {
    // With _max 3, a click at 2 asks for 3 and wraps to 0. A negative index passes unchanged.
    if (index >= _max) {
        index = 0;
    }
    _current = index;
    ChangeHandler.Raise(_current);
}

void SwitchControl::OnAddEvent() {
    BaseView::OnAddEvent();
    if (engine::Button* button = _switchButton.Get()) {
        _subscriptions.Add(button->OnClick.Subscribe([this] { OnClickSwitchButtonHandler(); }));
    }
}

void SwitchControl::OnClickSwitchButtonHandler() {
    SetCurrentIndex(_current + 1);
}

}  // namespace krvo
