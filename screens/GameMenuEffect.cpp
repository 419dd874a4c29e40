/*
 * Each frame compares the object's x with half the screen width and calls OnCenter or OnCenterOver
 * only when the state flips, so sound and brightness change once per crossing. The first frame
 * dims the entry and starts the timer that later lets the sound play.
 */
#include "screens/GameMenuEffect.h"

#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "ui/sound/UiSoundCall.h"

namespace krvo {

void GameMenuEffect::OnFirstFrame() {
    _startPosition = Object().GetTransform().Position();
    OnCenterOver();
    StartRoutine(TurnOnSoundLater());
}

engine::Routine GameMenuEffect::TurnOnSoundLater() {
    co_await engine::Wait::Seconds(SILENT_SECONDS);
    _turnOnSound = true;
}

void GameMenuEffect::OnFrame() {
    // The canvas's world units are screen pixels: the centre is half the screen's width.
    float centre = static_cast<float>(engine::Screen::Width()) / 2.0f;
    float distance = std::abs(Object().GetTransform().Position().x - centre);
    // On a 1080 wide screen the centre is 540: x = 541 still counts as centred, x = 541.5 does
    // not.
    if (!_isCenter && distance <= CENTER_DISTANCE) {
        _isCenter = true;
        OnCenter();
    } else if (_isCenter && distance > CENTER_DISTANCE) {
        _isCenter = false;
        OnCenterOver();
    }
}

void GameMenuEffect::OnCenter() {
    if (_turnOnSound)
        UiSoundCall::PlayGameSound(id, 0.0f, false);
    if (ColorGroup* group = _colorGroup.Get())
        group->UpdateHSV(1.0f);
}

void GameMenuEffect::OnCenterOver() {
    if (ColorGroup* group = _colorGroup.Get())
        group->UpdateHSV(OVER_BRIGHTNESS);
}

}  // namespace krvo
