#include "ui/layout/Common_FitRectTransform.h"

#include "platform/engine/SceneObject.h"
#include "ui/effects/MotionMath.h"

namespace krvo {

engine::RectTransform* Common_FitRectTransform::Self() const {
    return dynamic_cast<engine::RectTransform*>(&GetTransform());
}

void Common_FitRectTransform::OnFirstFrame() {
    if (engine::RectTransform* self = Self()) {
        self->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    }
}

void Common_FitRectTransform::OnLateFrame() {
    engine::RectTransform* self = Self();
    engine::RectTransform* target = _target.Get();
    if (self == nullptr) {
        return;
    }
    if (target != nullptr) {
        const engine::Vector2 targetSize = target->Size();
        const engine::Vector3 targetPosition = target->Position();
        const engine::Vector2 d = targetSize - _size;
        if (d.x * d.x + d.y * d.y >= 1e-10f || PositionsDiffer(targetPosition, _position)) {
            if (_syncPosition) {
                engine::Vector3 position = self->Position();
                if (_useX) {
                    position.x = targetPosition.x;
                }
                if (_useY) {
                    position.y = targetPosition.y;
                }
                self->SetPosition(position);
            }
            if (_syncSize) {
                // The offsets go with the sides taken from the target: added to a side the
                // element keeps, they would pile up frame after frame, since an element with
                // offsets never matches its target and so fits again every frame.
                engine::Vector2 size = self->Size();
                if (_useWidth) {
                    size.x = targetSize.x + _xOffset;
                }
                if (_useHeigh) {
                    size.y = targetSize.y + _yOffset;
                }
                self->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, size.x);
                self->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, size.y);
            }
        }
    }
    _position = self->Position();
    _size = self->Size();
}

}  // namespace krvo
