/*
 * Show and hide effects that tween one property each: alpha, position, rotation or scale.
 * OnConfigure records the object's present state as the shown one, so it has to run before
 * anything moves the object to its hidden state. Showing jumps to the hidden state and tweens to
 * the recorded one; hiding tweens away from wherever the object is now. Helpers at the end start
 * all effects of an object or a group, and a small test component switches an object off and on.
 */
#include "ui/EnhancedEffects.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/EffectFades.h"

namespace krvo {

using engine::TweenHandle;
using engine::Tweens;

void EnhancedEffectFadeShow::OnConfigure() {
    effect_fades::CaptureGraphic(Object(), _image, _toAlpha);
}

TweenHandle EnhancedEffectFadeShow::OnShowEffect() {
    return effect_fades::FadeIn(_image, 0.0f, _toAlpha, ShowTime());
}

TweenHandle EnhancedEffectFadeShow::OnHideEffect() {
    return effect_fades::FadeOut(_image, HideTime());
}

void EnhancedEffectCanvasGroupFadeShow::OnConfigure() {
    effect_fades::CaptureCanvasGroup(Object(), _canvasGroup, _toAlpha);
}

// Starts from the configured alpha, while hiding goes down to 0 whatever that alpha is.
TweenHandle EnhancedEffectCanvasGroupFadeShow::OnShowEffect() {
    return effect_fades::FadeIn(_canvasGroup, _fromAlpha, _toAlpha, ShowTime());
}

TweenHandle EnhancedEffectCanvasGroupFadeShow::OnHideEffect() {
    return effect_fades::FadeOut(_canvasGroup, HideTime());
}

// Derives the hidden position from the anchor and size. Example: anchored at the top centre, 80
// high, at y -40 with offset 0: the type becomes Down, the offset 80 + 100 = 180, the hidden y 140
// and the shown y stays -40.
void EnhancedEffectMoveShow::OnConfigure() {
    auto* rect = dynamic_cast<engine::RectTransform*>(&Object().GetTransform());
    // Without a rect transform nothing is recorded, and showing and hiding return empty handles.
    if (rect == nullptr) {
        return;
    }
    _hidePosition = rect->AnchoredPosition();
    // Only a point anchor at the middle of an edge picks the direction; a corner, centre or
    // stretched anchor keeps the type already set.
    if (rect->AnchorMin() == rect->AnchorMax()) {
        const engine::Vector2 anchor = rect->AnchorMin();
        if (anchor == engine::Vector2{0.5f, 1.0f}) {
            _moveType = DirectionMove::Down;
        } else if (anchor == engine::Vector2{0.0f, 0.5f}) {
            _moveType = DirectionMove::Left;
        } else if (anchor == engine::Vector2{0.5f, 0.0f}) {
            _moveType = DirectionMove::Up;
        } else if (anchor == engine::Vector2{1.0f, 0.5f}) {
            _moveType = DirectionMove::Right;
        }
    }
    // Zero means "derive it". A value set beforehand is used as it is, without the extra 100, and
    // a derived one is stored and kept if this runs again.
    if (offset == 0.0f) {
        switch (_moveType) {
            case DirectionMove::Left:
            case DirectionMove::Right:
                offset = rect->Width();
                break;
            case DirectionMove::Up:
            case DirectionMove::Down:
                offset = rect->Height();
                break;
        }
        offset += 100.0f;
    }
    // Left and Right name the side where the object hides. Up and Down name the way it travels in,
    // so Up hides below and Down above.
    switch (_moveType) {
        case DirectionMove::Left:
            _hidePosition.x -= offset;
            break;
        case DirectionMove::Right:
            _hidePosition.x += offset;
            break;
        case DirectionMove::Up:
            _hidePosition.y -= offset;
            break;
        case DirectionMove::Down:
            _hidePosition.y += offset;
            break;
    }
    _showPosition = rect->AnchoredPosition();
}

TweenHandle EnhancedEffectMoveShow::OnShowEffect() {
    auto* rect = dynamic_cast<engine::RectTransform*>(&Object().GetTransform());
    if (rect == nullptr) {
        return {};
    }
    rect->SetAnchoredPosition(_hidePosition);
    return Tweens::AnchorMove(*rect, _showPosition, ShowTime());
}

TweenHandle EnhancedEffectMoveShow::OnHideEffect() {
    auto* rect = dynamic_cast<engine::RectTransform*>(&Object().GetTransform());
    return rect != nullptr ? TweenHandle(Tweens::AnchorMove(*rect, _hidePosition, HideTime()))
                           : TweenHandle();
}

void EnhancedEffectRotateShow::OnConfigure() {
    _toValue = Object().GetTransform().LocalEulerAngles();
}

TweenHandle EnhancedEffectRotateShow::OnShowEffect() {
    engine::Transform& t = Object().GetTransform();
    t.SetLocalEulerAngles(_fromValue);
    return Tweens::Rotate(t, _toValue, ShowTime());
}

TweenHandle EnhancedEffectRotateShow::OnHideEffect() {
    return Tweens::Rotate(Object().GetTransform(), _fromValue, HideTime());
}

void EnhancedEffectScaleShow::OnConfigure() {
    _toValue = Object().GetTransform().LocalScale();
}

TweenHandle EnhancedEffectScaleShow::OnShowEffect() {
    engine::Transform& t = Object().GetTransform();
    t.SetLocalScale(_fromValue);
    return Tweens::Scale(t, _toValue, ShowTime());
}

TweenHandle EnhancedEffectScaleShow::OnHideEffect() {
    // Shrinks to 0 rather than back to _fromValue, where showing starts.
    return Tweens::Scale(Object().GetTransform(), 0.0f, HideTime());
}

void EnhancedEffectExtention::EnableWithEffect(engine::SceneObject& object) {
    object.SetActive(true);
    for (BaseEffect* effect : object.GetComponents<BaseEffect>()) {
        effect->ShowEffect();
    }
}

// With no effect to play, the object is switched off at once. Otherwise this function leaves it
// active and hands the rest to HideEffect.
void EnhancedEffectExtention::DisalbeWithEffect(engine::SceneObject& object) {
    const std::vector<BaseEffect*> effects = object.GetComponents<BaseEffect>();
    if (effects.empty()) {
        object.SetActive(false);
        return;
    }
    for (BaseEffect* effect : effects) {
        effect->HideEffect(true);
    }
}

void EnhancedEffectGroup::SetEffects(std::vector<BaseEffect*> effects) {
    _effects.clear();
    for (BaseEffect* effect : effects) {
        // Kept as references that read as null once an effect is destroyed, which OnCreate checks.
        _effects.emplace_back(effect);
    }
}

void EnhancedEffectGroup::OnCreate() {
    // Iterates over a copy, so an effect that leads to SetEffects while it starts cannot
    // invalidate the loop.
    const std::vector<engine::Ref<BaseEffect>> effects = _effects;
    for (const engine::Ref<BaseEffect>& effect : effects) {
        if (BaseEffect* e = effect.Get()) {
            e->ShowEffect();
        }
    }
}

void EnhancedEffectTesting::ReactiveNode() {
    StartRoutine(Reactivate());
}

engine::Routine EnhancedEffectTesting::Reactivate() {
    if (engine::SceneObject* target = _target.Get()) {
        target->SetActive(false);
    }
    co_await engine::Wait::Frame();
    // Looked up again because the target may have been destroyed during the frame of waiting.
    if (engine::SceneObject* target = _target.Get()) {
        target->SetActive(true);
    }
}

}  // namespace krvo
