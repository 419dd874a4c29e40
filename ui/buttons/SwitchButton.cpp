/*
 * Keeps one state and mirrors it onto two objects. After SetValue the objects stay as they were
 * until UpdateStage is called.
 */
#include "ui/buttons/SwitchButton.h"

namespace krvo {

void SwitchButton::OnInit() {
    BaseView::OnInit();
    UpdateStage();
}

void SwitchButton::OnAddEvent() {
    BaseView::OnAddEvent();
    if (engine::Button* button = _button.Get()) {
        _subscriptions.Add(button->OnClick.Subscribe([this] { OnClick(); }));
    }
}

void SwitchButton::OnClick() {
    _isActive = !_isActive;
    UpdateStage();
    // Raised last, so subscribers find IsActive and the objects already in the new state.
    UpdateSelectButtonHandler.Raise(_isActive);
}

void SwitchButton::UpdateStage() {
    if (engine::SceneObject* active = _activeObject.Get()) {
        active->SetActive(_isActive);
    }
    if (engine::SceneObject* deactive = _deactiveObject.Get()) {
        deactive->SetActive(!_isActive);
    }
}

}  // namespace krvo
