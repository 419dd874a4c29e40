#include "foundation/ControlMusicButton.h"

#include "foundation/GameSound.h"

namespace krvo {

void ControlMusicButton::OnConfigure() {
    if (!_button) {
        _button = Object().GetComponent<engine::Button>();
    }
}

void ControlMusicButton::OnInit() {
    BaseView::OnInit();
    ShowState();
}

void ControlMusicButton::OnAddEvent() {
    BaseView::OnAddEvent();
    if (engine::Button* button = _button.Get()) {
        _click = button->OnClick.Add([this] { OnClick(); });
    }
}

void ControlMusicButton::OnRemoveEvent() {
    BaseView::OnRemoveEvent();
    if (engine::Button* button = _button.Get()) {
        button->OnClick.Remove(_click);
    }
}

void ControlMusicButton::OnClick() {
    GameSound::SetMusicVolume(!GameSound::GetMusicVolume());
    ShowState();
}

void ControlMusicButton::ShowState() {
    const bool on = GameSound::GetMusicVolume();
    if (engine::SceneObject* off = _disableObject.Get()) {
        off->SetActive(!on);
    }
    if (engine::SceneObject* shown = _enableObject.Get()) {
        shown->SetActive(on);
    }
}

}  // namespace krvo
