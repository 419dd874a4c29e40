/*
 * The on/off state is read through IsOn and written through SetOn, with no copy kept here; the
 * markers are set from it at start and after each click.
 */
#include "foundation/VolumeToggleButton.h"

namespace krvo {

void VolumeToggleButton::OnConfigure() {
    // A button given through SetButton beforehand is kept.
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
        _subscriptions.Add(button->OnClick.Subscribe([this] { OnClick(); }));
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
