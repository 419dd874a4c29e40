/*
 * A click takes two paths here: pointer events drive the scale tweens, while the base's click
 * subscription plays the sound. PlaysEffect gates only the tweens, so a button without the effect
 * still sounds.
 */
#include "ui/buttons/KRVO_Button.h"

#include "platform/engine/Transform.h"
#include "platform/engine/tween/Tweens.h"

namespace krvo {

void KRVO_Button::OnCreate() {
    // Recorded once, so repeated effects return to the same size and do not drift.
    _oldScale = GetTransform().LocalScale();
}

bool KRVO_Button::PlaysEffect() const {
    const engine::Button* button = _button.Get();
    return _hasEffect && button != nullptr && button->IsInteractable();
}

void KRVO_Button::OnPointerDown(engine::PointerEventData& /*event*/) {}

void KRVO_Button::OnPointerClick(engine::PointerEventData& /*event*/) {
    if (PlaysEffect()) {
        // Only x is read: a recorded scale of 1 gives a target of 1.1.
        engine::Tweens::Scale(GetTransform(), _oldScale.x + 0.1f, 0.1f);
    }
}

void KRVO_Button::OnPointerUp(engine::PointerEventData& /*event*/) {
    if (PlaysEffect()) {
        // The delay equals the swell's duration of 0.1.
        ScaleBack(0.1f);
    }
}

void KRVO_Button::OnPointerExit(engine::PointerEventData& /*event*/) {
    if (PlaysEffect()) {
        ScaleBack(0.0f);
    }
}

void KRVO_Button::ScaleBack(float delay) {
    engine::Tweens::Scale(GetTransform(), _oldScale, 0.3f).SetDelay(delay);
}

void KRVO_Button::OnClickButtonHandler() {
    BaseButtonControl::OnClickButtonHandler();
    UiSoundCall::PlayGameSound(_soundId, 0.0f, false);
}

void KRVO_Button::OnDestroy() {
    BaseButtonControl::OnDestroy();
    engine::Tweens::Kill(engine::TweenTarget::Of(GetTransform()).Key());
}

}  // namespace krvo
