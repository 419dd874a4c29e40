// The app's own show and hide effects on the same base: fades of a graphic or a canvas group,
// slides by a fixed offset, scale, popup slides from above, below and the left, and a small
// rotation. "Captured" values are taken in OnConfigure when the template is built, "first
// show" ones in OnInitEffect. Main thread only.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/EnhancedEffects.h"

namespace krvo {

// The fades are those of the first effect group, under this family's names.
class FadeShowEffect : public EnhancedEffectFadeShow {};

class FadeShowCanvasGroupEffect : public EnhancedEffectCanvasGroupFadeShow {
public:
    [[nodiscard]] float BeginAlpha() const { return ToAlpha(); }
};

class MoveShowEffect : public BaseEffect {
public:
    enum class DirectionMove { Left = 0, Right = 1, Up = 2, Down = 3 };

    void SetMoveType(DirectionMove type) { _moveType = type; }
    float offset = 640.0f;
    [[nodiscard]] engine::Vector2 HidePosition() const { return _hidePosition; }
    [[nodiscard]] engine::Vector2 ShowPosition() const { return _showPosition; }

protected:
    void OnConfigure() override;
    engine::TweenHandle OnShowEffect() override;
    engine::TweenHandle OnHideEffect() override;

private:
    DirectionMove _moveType = DirectionMove::Left;
    engine::Vector2 _hidePosition;
    engine::Vector2 _showPosition;
};

class ScaleShowEffect : public BaseEffect {
public:
    [[nodiscard]] engine::Vector3 ToValue() const { return _toValue; }

protected:
    void OnConfigure() override;
    engine::TweenHandle OnShowEffect() override;
    engine::TweenHandle OnHideEffect() override;

private:
    engine::Vector3 _toValue{1, 1, 1};
};

// Slides in from the parent's top edge (Down) or bottom edge (Up).
class PopupShowDownEffect : public BaseEffect {
public:
    [[nodiscard]] engine::Vector3 HidePosition() const { return _hidePosition; }
    [[nodiscard]] engine::Vector3 ShowPosition() const { return _showPosition; }

protected:
    void OnInitEffect() override;
    engine::TweenHandle OnShowEffect() override;
    engine::TweenHandle OnHideEffect() override;
    [[nodiscard]] virtual float Direction() const { return 1.0f; }

private:
    engine::Vector3 _hidePosition;
    engine::Vector3 _showPosition;
};

class PopupShowUpEffect : public PopupShowDownEffect {
protected:
    [[nodiscard]] float Direction() const override { return -1.0f; }
};

class PopupShowLeftRightEffect : public BaseEffect {
public:
    void SetOffsetSize(float size) { _offsetSize = size; }
    [[nodiscard]] engine::Vector2 HidePosition() const { return _hidePosition; }
    [[nodiscard]] engine::Vector2 ShowPosition() const { return _showPosition; }

protected:
    void OnConfigure() override;
    engine::TweenHandle OnShowEffect() override;
    engine::TweenHandle OnHideEffect() override;

private:
    float _offsetSize = 640.0f;
    engine::Vector2 _hidePosition;
    engine::Vector2 _showPosition;
};

class RotateShowEffect : public BaseEffect {
public:
    void SetRotateOffset(float degrees) { _rotateOffset = degrees; }
    [[nodiscard]] engine::Vector3 RotateTo() const { return _rotateTo; }

protected:
    void OnInitEffect() override;
    engine::TweenHandle OnShowEffect() override;
    engine::TweenHandle OnHideEffect() override;

private:
    // The hide always turns back by this much, whatever the show offset is.
    static constexpr float HIDE_OFFSET = 50.0f;

    engine::Vector3 _rotateTo;
    float _rotateOffset = 50.0f;
};

}  // namespace krvo
