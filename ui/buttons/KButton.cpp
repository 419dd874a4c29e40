/*
 * Holds one on/off value. Clicks and outside callers both go through SetData, while activation
 * only redraws the objects and raises no event.
 */
#include "ui/buttons/KButton.h"

namespace krvo {

void KButton::OnConfigure() {
    if (!_button) {
        _button = Object().GetComponent<engine::Button>();
    }
}

void KButton::SetData(bool value) {
    _value = value;
    // Raised before the redraw, so subscribers run while the objects still show the previous
    // state.
    ValueChangeHandler.Raise(_value);
    ShowObjects();
}

void KButton::OnActive() {
    BaseView::OnActive();
    ShowObjects();
}

void KButton::OnAddEvent() {
    BaseView::OnAddEvent();
    if (engine::Button* button = _button.Get()) {
        _subscriptions.Add(button->OnClick.Subscribe([this] { SetData(!_value); }));
    }
}

void KButton::ShowObjects() {
    if (engine::SceneObject* on = _onGameObject.Get()) {
        on->SetActive(_value);
    }
    if (engine::SceneObject* off = _offGameObject.Get()) {
        off->SetActive(!_value);
    }
}

}  // namespace krvo
