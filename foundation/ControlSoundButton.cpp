#include "foundation/ControlSoundButton.h"

#include "foundation/GameSound.h"

namespace krvo {

void ControlSoundButton::OnInit() {
    BaseView::OnInit();
    ShowState();
}

void ControlSoundButton::OnAddEvent() {
    BaseView::OnAddEvent();
    if (engine::Button* button = _button.Get()) {
        _click = button->OnClick.Add([this] { OnClick(); });
    }
}

void ControlSoundButton::OnRemoveEvent() {
    BaseView::OnRemoveEvent();
    if (engine::Button* button = _button.Get()) {
        button->OnClick.Remove(_click);
    }
}

void ControlSoundButton::OnClick() {
    GameSound::SetSoundVolume(!GameSound::GetSoundVolume());
    ShowState();
}

void ControlSoundButton::ShowState() {
    const bool on = GameSound::GetSoundVolume();
    if (engine::SceneObject* off = _disableObject.Get()) {
        off->SetActive(!on);
    }
    if (engine::SceneObject* shown = _enableObject.Get()) {
        shown->SetActive(on);
    }
}

}  // namespace krvo
