#include "foundation/VolumeToggleButton.h"

namespace krvo {

void VolumeToggleButton::OnConfigure() {
    if (!_button) {
        _button = Object().GetComponent<engine::Button>();
    }
}

void VolumeToggleButton::OnInit() {
    BaseView::OnInit();
    ShowState();
}

void VolumeToggleButton::OnAddEvent() {
    BaseView::OnAddEvent();
    if (engine::Button* button = _button.Get()) {
        _click = button->OnClick.Add([this] { OnClick(); });
    }
}

void VolumeToggleButton::OnRemoveEvent() {
    BaseView::OnRemoveEvent();
    if (engine::Button* button = _button.Get()) {
        button->OnClick.Remove(_click);
    }
}

void VolumeToggleButton::OnClick() {
    SetOn(!IsOn());
    ShowState();
}

void VolumeToggleButton::ShowState() {
    const bool on = IsOn();
    if (engine::SceneObject* off = _disableObject.Get()) {
        off->SetActive(!on);
    }
    if (engine::SceneObject* shown = _enableObject.Get()) {
        shown->SetActive(on);
    }
}

}  // namespace krvo
