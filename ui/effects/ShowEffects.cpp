/*
 * Each effect captures a shown pose and returns a tween towards it or away from it. A show first
 * snaps to its starting pose, so it plays in full even after a hide that was cut short, while a
 * hide starts from wherever the object is. Because the targets are stored poses, an object moved
 * later still returns to the captured one.
 */
#include "ui/effects/ShowEffects.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/RectTransform.h"

namespace krvo {

using engine::TweenHandle;
using engine::Tweens;

namespace {

engine::RectTransform* RectOf(engine::SceneObject& object) {
    // Null for an object with a plain transform, so callers must check.
    return dynamic_cast<engine::RectTransform*>(&object.GetTransform());
}

}  // namespace

void MoveShowEffect::OnConfigure() {
    engine::RectTransform* rect = RectOf(Object());
    if (rect == nullptr) {
        return;
    }
    _showPosition = rect->AnchoredPosition();
    _hidePosition = _showPosition;
    // Type and offset are read here, so a later change to either leaves the hidden position as it
    // was. From y = 100 with offset 640, Up hides at -540 and Down at 740.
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
}

TweenHandle MoveShowEffect::OnShowEffect() {
    engine::RectTransform* rect = RectOf(Object());
    if (rect == nullptr) {
        return {};
    }
    rect->SetAnchoredPosition(_hidePosition);
    return Tweens::AnchorMove(*rect, _showPosition, ShowTime());
}

TweenHandle MoveShowEffect::OnHideEffect() {
    engine::RectTransform* rect = RectOf(Object());
    return rect != nullptr ? TweenHandle(Tweens::AnchorMove(*rect, _hidePosition, HideTime()))
                           : TweenHandle();
}

void ScaleShowEffect::OnConfigure() {
    // Must be read before the first show, which zeroes x and y; read after that, the show would
    // have no size to grow to.
    _toValue = Object().GetTransform().LocalScale();
}

TweenHandle ScaleShowEffect::OnShowEffect() {
    engine::Transform& t = Object().GetTransform();
    t.SetLocalScale({0, 0, 1});
    return Tweens::Scale(t, _toValue, ShowTime());
}

TweenHandle ScaleShowEffect::OnHideEffect() {
    return Tweens::Scale(Object().GetTransform(), 0.0f, HideTime());
}

void PopupShowDownEffect::OnInitEffect() {
    engine::Transform& t = Object().GetTransform();
    _showPosition = t.LocalPosition();
    float height = 0;
    if (engine::SceneObject* parent = Object().Parent()) {
        if (engine::RectTransform* rect = RectOf(*parent)) {
            height = rect->Height();
        }
    }
    // The shown y plays no part: under a parent 800 high, Down hides at 800 and Up at -800.
    // Without a parent rectangle the height stays 0, and so does the hidden y.
    _hidePosition = {_showPosition.x, Direction() * height, _showPosition.z};
}

TweenHandle PopupShowDownEffect::OnShowEffect() {
    engine::Transform& t = Object().GetTransform();
    t.SetLocalPosition(_hidePosition);
    return Tweens::LocalMove(t, _showPosition, ShowTime());
}

TweenHandle PopupShowDownEffect::OnHideEffect() {
    return Tweens::LocalMove(Object().GetTransform(), _hidePosition, HideTime());
}

void PopupShowLeftRightEffect::OnConfigure() {
    const engine::Vector3 local = Object().GetTransform().LocalPosition();
    _showPosition = {local.x, local.y};
    _hidePosition = {_offsetSize, local.y};
}

TweenHandle PopupShowLeftRightEffect::OnShowEffect() {
    engine::Transform& t = Object().GetTransform();
    // Starting at the mirrored x makes the object cross in one direction: with an offset of 640 it
    // enters from -640 and leaves towards 640. Both moves end at z = 0.
    t.SetLocalPosition({-_hidePosition.x, _hidePosition.y, 0});
    return Tweens::LocalMove(t, _showPosition.ToVector3(0), ShowTime());
}

TweenHandle PopupShowLeftRightEffect::OnHideEffect() {
    return Tweens::LocalMove(Object().GetTransform(), _hidePosition.ToVector3(0), HideTime());
}

void RotateShowEffect::OnInitEffect() {
    _rotateTo = Object().GetTransform().LocalEulerAngles();
}

TweenHandle RotateShowEffect::OnShowEffect() {
    engine::Transform& t = Object().GetTransform();
    // With a resting z of 0 and an offset of 20, the turn runs from -20 to 0, while the hide ends
    // at -50.
    t.SetLocalEulerAngles(_rotateTo - engine::Vector3{0, 0, _rotateOffset});
    return Tweens::LocalRotate(t, _rotateTo, ShowTime());
}

TweenHandle RotateShowEffect::OnHideEffect() {
    return Tweens::LocalRotate(Object().GetTransform(),
                               _rotateTo - engine::Vector3{0, 0, HIDE_OFFSET}, HideTime());
}

}  // namespace krvo
