// The first group of show and hide effects (fade, canvas-group fade, slide, rotation, scale),
// the helpers that show or hide every effect of an object, the group that shows a list of
// effects when created, and a test hook that replays an object's automatic effects. Values
// marked "captured" are taken in OnConfigure, when the template is built. Main thread only.
#pragma once

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "ui/effects/BaseEffect.h"

namespace krvo {

// Fades one graphic between alpha 0 and its captured alpha. A graphic given through SetImage takes
// precedence over the one found on the object.
class EnhancedEffectFadeShow : public BaseEffect {
public:
    void SetImage(engine::Graphic* image) { _image = image; }
    [[nodiscard]] float ToAlpha() const { return _toAlpha; }
    // OnConfigure overwrites this with the graphic's own alpha when there is a graphic, so call it
    // after the template is built.
    void SetToAlpha(float alpha) { _toAlpha = alpha; }

protected:
    void OnConfigure() override;
    engine::TweenHandle OnShowEffect() override;
    engine::TweenHandle OnHideEffect() override;

private:
    engine::Ref<engine::Graphic> _image;
    float _toAlpha = 1.0f;
};

// Fades through a canvas group, which is taken from the object or added to it. A show starts at
// _fromAlpha, but a hide ends at 0 whatever _fromAlpha is.
class EnhancedEffectCanvasGroupFadeShow : public BaseEffect {
public:
    void SetFromAlpha(float alpha) { _fromAlpha = alpha; }
    [[nodiscard]] float ToAlpha() const { return _toAlpha; }
    [[nodiscard]] engine::CanvasGroup* Group() const { return _canvasGroup.Get(); }

protected:
    void OnConfigure() override;
    engine::TweenHandle OnShowEffect() override;
    engine::TweenHandle OnHideEffect() override;

private:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float _fromAlpha = 0.0f;
    // Captured; a newly added group supplies its initial alpha.
    float _toAlpha = 1.0f;
};

// Slides between two anchored positions. It needs a RectTransform; without one it has no tweens,
// and a hide ends at once.
class EnhancedEffectMoveShow : public BaseEffect {
public:
    // Left and Right name the side the element hides on, while Up and Down name the way it travels
    // when shown: Up comes from below, Down from above.
    enum class DirectionMove { Left = 0, Right = 1, Up = 2, Down = 3 };

    // Takes effect only before OnConfigure, which derives the hidden position from it, and is
    // replaced there if the element is anchored to the middle of an edge.
    void SetMoveType(DirectionMove type) { _moveType = type; }
    [[nodiscard]] DirectionMove MoveType() const { return _moveType; }
    // 0 = the rectangle's size along the move plus 100.
    float offset = 0.0f;
    [[nodiscard]] engine::Vector2 HidePosition() const { return _hidePosition; }
    [[nodiscard]] engine::Vector2 ShowPosition() const { return _showPosition; }

protected:
    void OnConfigure() override;
    engine::TweenHandle OnShowEffect() override;
    engine::TweenHandle OnHideEffect() override;

private:
    DirectionMove _moveType = DirectionMove::Left;
    // Captured together with _showPosition: the resting position moved by offset along one axis.
    // Moving the element or changing offset later does not update either.
    engine::Vector2 _hidePosition;
    engine::Vector2 _showPosition;
};

// Turns from _fromValue to the captured angles on show and back to _fromValue on hide.
class EnhancedEffectRotateShow : public BaseEffect {
public:
    void SetFromValue(engine::Vector3 degrees) { _fromValue = degrees; }
    [[nodiscard]] engine::Vector3 ToValue() const { return _toValue; }

protected:
    void OnConfigure() override;
    engine::TweenHandle OnShowEffect() override;
    engine::TweenHandle OnHideEffect() override;

private:
    // Degrees; by default the element starts half a turn away around z.
    engine::Vector3 _fromValue{0, 0, 180};
    engine::Vector3 _toValue;
};

// Grows from _fromValue to the captured scale. The hide tween goes to 0 rather than back to
// _fromValue.
class EnhancedEffectScaleShow : public BaseEffect {
public:
    void SetFromValue(engine::Vector3 scale) { _fromValue = scale; }
    [[nodiscard]] engine::Vector3 ToValue() const { return _toValue; }

protected:
    void OnConfigure() override;
    engine::TweenHandle OnShowEffect() override;
    engine::TweenHandle OnHideEffect() override;

private:
    // Zero in x and y makes the element start as a point in its plane; z keeps its normal scale.
    engine::Vector3 _fromValue{0, 0, 1};
    engine::Vector3 _toValue{1, 1, 1};
};

class EnhancedEffectExtention {
public:
    // Also starts effects whose auto play is off, which plain activation would leave idle.
    static void EnableWithEffect(engine::SceneObject& object);
    static void EnableWithEffect(engine::Component& component) {
        EnableWithEffect(component.Object());
    }
    // The object usually stays active until a hide tween ends, so callers must not expect it to be
    // off on return. It goes off at once when it has no effects or one of them has no hide tween.
    static void DisalbeWithEffect(engine::SceneObject& object);
    static void DisalbeWithEffect(engine::Component& component) {
        DisalbeWithEffect(component.Object());
    }
};

class EnhancedEffectGroup : public engine::Component {
public:
    void SetEffects(std::vector<BaseEffect*> effects);
    void SetDelay(float delay) { _delay = delay; }
    void SetDelayStep(float step) { _delayStep = step; }
    [[nodiscard]] float Delay() const { return _delay; }
    [[nodiscard]] float DelayStep() const { return _delayStep; }

protected:
    void OnCreate() override;

private:
    // Refs rather than raw pointers, so an effect destroyed before OnCreate is skipped.
    std::vector<engine::Ref<BaseEffect>> _effects;
    float _delay = 0.0f;
    float _delayStep = 0.2f;
};

class EnhancedEffectTesting : public engine::Component {
public:
    void SetTarget(engine::SceneObject* target) { _target = target; }
    // Deactivates the target, waits one frame and activates it again.
    void ReactiveNode();

private:
    // Spans a frame, so the target is looked up separately for each switch.
    engine::Routine Reactivate();
    engine::Ref<engine::SceneObject> _target;
};

}  // namespace krvo
