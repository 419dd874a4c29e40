/*
 * Supplies the tweens that BaseEffect plays. Each effect captures its resting state in
 * OnConfigure; OnShowEffect jumps to the hidden state and returns a tween back to rest, and
 * OnHideEffect returns one away from it. An empty handle means there is nothing to animate, and
 * BaseEffect then finishes a hide at once. The helpers, the group and the test hook only drive
 * effects through ShowEffect, HideEffect or activation.
 */
#include "ui/effects/EnhancedEffects.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/RectTransform.h"

namespace krvo {

using engine::TweenHandle;
using engine::Tweens;

void EnhancedEffectFadeShow::OnConfigure() {
    if (!_image) {
        _image = Object().GetComponent<engine::Graphic>();
    }
    if (engine::Graphic* image = _image.Get()) {
        // Has to be read before the first show, which sets the alpha to 0; captured later, the
        // effect would fade to an invisible target.
        _toAlpha = image->Alpha();
    }
}

TweenHandle EnhancedEffectFadeShow::OnShowEffect() {
    engine::Graphic* image = _image.Get();
    if (image == nullptr) {
        return {};
    }
    image->SetAlpha(0.0f);
    return Tweens::Fade(*image, _toAlpha, ShowTime());
}

TweenHandle EnhancedEffectFadeShow::OnHideEffect() {
    engine::Graphic* image = _image.Get();
    return image != nullptr ? TweenHandle(Tweens::Fade(*image, 0.0f, HideTime())) : TweenHandle();
}

void EnhancedEffectCanvasGroupFadeShow::OnConfigure() {
    engine::CanvasGroup* group = Object().GetComponent<engine::CanvasGroup>();
    if (group == nullptr) {
        // The group is added on demand, so the template need not carry one.
        group = &Object().AddComponent<engine::CanvasGroup>();
    }
    _canvasGroup = group;
    _toAlpha = group->Alpha();
}

TweenHandle EnhancedEffectCanvasGroupFadeShow::OnShowEffect() {
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (group == nullptr) {
        return {};
    }
    group->SetAlpha(_fromAlpha);
    return Tweens::Fade(*group, _toAlpha, ShowTime());
}

TweenHandle EnhancedEffectCanvasGroupFadeShow::OnHideEffect() {
    engine::CanvasGroup* group = _canvasGroup.Get();
    return group != nullptr ? TweenHandle(Tweens::Fade(*group, 0.0f, HideTime())) : TweenHandle();
}

void EnhancedEffectMoveShow::OnConfigure() {
    auto* rect = dynamic_cast<engine::RectTransform*>(&Object().GetTransform());
    if (rect == nullptr) {
        return;
    }
    _hidePosition = rect->AnchoredPosition();
    // Only a point anchor at the middle of an edge picks the direction. Corner, centre and
    // stretched anchors keep the one already set.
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
    // A computed offset is stored in the field, so a later OnConfigure sees a non-zero value and
    // keeps it.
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
        // The extra 100 carries the element beyond its own size: a width of 300 gives an offset of
        // 400.
        offset += 100.0f;
    }
    // Anchored y grows upwards. A top-anchored element 200 high at y -50 gets offset 300, hides at
    // y 250 and slides down to -50 on show.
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
    // Placed at the hidden position at once, so it waits there while a show delay runs.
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
    // Shrinks to 0 on all axes, whatever _fromValue holds.
    return Tweens::Scale(Object().GetTransform(), 0.0f, HideTime());
}

void EnhancedEffectExtention::EnableWithEffect(engine::SceneObject& object) {
    // Activation comes first and may already start the automatic effects; for those the ShowEffect
    // call below returns early, as they are showing. Effects with auto play off are started by the
    // loop.
    object.SetActive(true);
    for (BaseEffect* effect : object.GetComponents<BaseEffect>()) {
        effect->ShowEffect();
    }
}

void EnhancedEffectExtention::DisalbeWithEffect(engine::SceneObject& object) {
    const std::vector<BaseEffect*> effects = object.GetComponents<BaseEffect>();
    // With no effect there is no tween whose end could switch the object off, so it is done here.
    if (effects.empty()) {
        object.SetActive(false);
        return;
    }
    for (BaseEffect* effect : effects) {
        // Every effect is told to deactivate the object, so the first to finish switches it off.
        effect->HideEffect(true);
    }
}

void EnhancedEffectGroup::SetEffects(std::vector<BaseEffect*> effects) {
    _effects.clear();
    for (BaseEffect* effect : effects) {
        // A null pointer becomes an empty Ref, which OnCreate skips.
        _effects.emplace_back(effect);
    }
}

void EnhancedEffectGroup::OnCreate() {
    // Loops over a copy, because ShowEffect runs subclass code, and a SetEffects call from there
    // would invalidate iterators into _effects.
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
    // The frame between the two switches lets the deactivation take effect by itself. On
    // activation BaseEffect::OnEnable then replays the effects that have auto play on.
    co_await engine::Wait::Frame();
    // Looked up again, since the target may have been destroyed during the wait.
    if (engine::SceneObject* target = _target.Get()) {
        target->SetActive(true);
    }
}

}  // namespace krvo
