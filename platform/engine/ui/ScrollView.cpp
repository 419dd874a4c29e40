/*
 * Moves a content rectangle inside a viewport in answer to drags, the wheel and its own momentum.
 * The pointer handlers place the content directly; OnLateFrame moves it by spring or fling while
 * no drag is on, measures the fling velocity while one is, and reports a changed position. Both
 * ask CalculateOffset how far a proposed move would leave the edges, worked out from the content's
 * current bounds in viewport space. The content's anchored position is the record of where it is,
 * while _dragging and _velocity link the handlers to the frame hook.
 */
#include "platform/engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {

// Resistance of content dragged past an edge: it moves less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) {
        return 0;
    }
    // The result nears viewSize but never reaches it. With a view of 200, a pull of 100 gives (1 -
    // 1 / 1.275) * 200, about 43; the sign follows the pull.
    return (1 - (1 / ((std::abs(overStretching) * 0.55f / viewSize) + 1))) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring toward the target (the usual smooth-damp formula).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates e to the power of -x. It stays between 0 and 1 for any x from 0 up, so a long
    // frame cannot make the spring blow up.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // A step that would pass the target lands on it with zero velocity, so the spring does not
    // swing to the other side.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

}  // namespace

RectTransform* ScrollView::Viewport() const {
    if (RectTransform* viewport = _viewport.Get()) {
        return viewport;
    }
    // Null when the object has a plain transform, so callers check the result.
    return dynamic_cast<RectTransform*>(&Object().GetTransform());
}

ScrollView::Bounds ScrollView::ViewBounds() const {
    const RectTransform* viewport = Viewport();
    if (viewport == nullptr) {
        return {};
    }
    const Rect r = viewport->GetRect();
    return {r.Min(), r.Max()};
}

ScrollView::Bounds ScrollView::ContentBounds() const {
    const RectTransform* content = _content.Get();
    const RectTransform* viewport = Viewport();
    if (content == nullptr || viewport == nullptr) {
        return {};
    }
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    // The limits start inverted so that the first corner replaces both. Taking all four corners
    // gives an upright box even for rotated content.
    Bounds bounds{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (const Vector3& corner : corners) {
        const Vector3 local = viewport->InverseTransformPoint(corner);
        bounds.min = {std::min(bounds.min.x, local.x), std::min(bounds.min.y, local.y)};
        bounds.max = {std::max(bounds.max.x, local.x), std::max(bounds.max.y, local.y)};
    }
    // A content smaller than the view behaves as if it were as large, pinned by its pivot.
    const Bounds view = ViewBounds();
    const Vector2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // With a view 200 high, content 120 high and a pivot y of 1, the excess of 80 all goes
        // below: the top edge stays where it is and there is nothing left to scroll.
        const float excess = view.Size()[axis] - bounds.Size()[axis];
        if (excess > 0) {
            bounds.min[axis] -= excess * pivot[axis];
            bounds.max[axis] += excess * (1 - pivot[axis]);
        }
    }
    return bounds;
}

// Returns the correction to add after moving by delta. With a view of 0..100 and content of
// -50..150, a delta of 70 gives 20..220 and an offset of -20. ContentBounds is at least as large
// as the view, so one correction per axis is enough. Axes that are switched off report 0.
Vector2 ScrollView::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (_movement == MovementType::Unrestricted) {
        return offset;
    }
    const Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    content.min = content.min + delta;
    content.max = content.max + delta;
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !_horizontal) || (axis == 1 && !_vertical)) {
            continue;
        }
        if (content.min[axis] > view.min[axis]) {
            offset[axis] = view.min[axis] - content.min[axis];
        } else if (content.max[axis] < view.max[axis]) {
            offset[axis] = view.max[axis] - content.max[axis];
        }
    }
    return offset;
}

Vector2 ScrollView::ScreenToViewport(Vector2 screen) const {
    const RectTransform* viewport = Viewport();
    // The screen point is passed on as a world point, so this relies on the two spaces coinciding.
    return viewport != nullptr ? viewport->WorldToLocal(screen) : screen;
}

void ScrollView::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        return;
    }
    const Vector2 current = content->AnchoredPosition();
    if (!_horizontal) {
        position.x = current.x;
    }
    if (!_vertical) {
        position.y = current.y;
    }
    if (position != current) {
        content->SetAnchoredPosition(position);
    }
}

void ScrollView::OnInitializePotentialDrag(PointerEventData& /*event*/) {
    // Only the velocity is cleared, so a press stops a fling even if no drag follows.
    _velocity = Vector2::Zero();
}

void ScrollView::OnBeginDrag(PointerEventData& event) {
    if (!IsActiveAndEnabled() || _content.Get() == nullptr) {
        return;
    }
    // From the press, so the content stays under the finger across the drag threshold.
    _pointerStart = ScreenToViewport(event.pressPosition);
    _contentStart = _content->AnchoredPosition();
    _dragging = true;
}

void ScrollView::OnDrag(PointerEventData& event) {
    if (!_dragging || !IsActiveAndEnabled() || _content.Get() == nullptr) {
        return;
    }
    const Vector2 pointer = ScreenToViewport(event.position);
    // Worked out from the start of the drag, not added up per event, so resistance and clamping
    // cause no drift when the pointer comes back.
    Vector2 position = _contentStart + (pointer - _pointerStart);
    // Offset needed to bring the content back inside, measured from where it is now.
    const Vector2 offset = CalculateOffset(position - _content->AnchoredPosition());
    // This puts the content back at the edge, which is final for clamped movement. Elastic
    // movement then lets it out again by the reduced amount: 100 past the edge of a 200 view shows
    // as about 43.
    position = position + offset;
    if (_movement == MovementType::Elastic) {
        const Vector2 view = ViewBounds().Size();
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0) {
                position[axis] = position[axis] - RubberDelta(offset[axis], view[axis]);
            }
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollView::OnEndDrag(PointerEventData& /*event*/) {
    // The velocity is kept, and OnLateFrame carries on from it as a fling.
    _dragging = false;
}

void ScrollView::OnScroll(PointerEventData& event) {
    RectTransform* content = _content.Get();
    if (!IsActiveAndEnabled() || content == nullptr || _dragging) {
        return;
    }
    Vector2 delta = event.scrollDelta;
    // A view that scrolls one way also takes the other wheel axis when its own is 0: a vertical
    // list turns (1, 0) into (0, 1).
    if (_vertical && !_horizontal) {
        delta = {0, delta.y != 0 ? delta.y : delta.x};
    } else if (_horizontal && !_vertical) {
        delta = {delta.x != 0 ? delta.x : delta.y, 0};
    }
    // Wheel up shows what is above: the content moves down.
    Vector2 position = content->AnchoredPosition() +
                       Vector2{-delta.x * _scrollSensitivity, -delta.y * _scrollSensitivity};
    // Elastic content is held at the edge here too, so the wheel does not stretch it.
    if (_movement != MovementType::Unrestricted) {
        position = position + CalculateOffset(position - content->AnchoredPosition());
    }
    _velocity = Vector2::Zero();
    SetContentAnchoredPosition(position);
}

void ScrollView::OnDisable() {
    // A drag cut short by disabling must not still count as running later, since OnLateFrame would
    // then hold back the spring and the fling.
    _dragging = false;
    _velocity = Vector2::Zero();
}

void ScrollView::OnLateFrame() {
    RectTransform* content = _content.Get();
    const RectTransform* viewport = Viewport();
    if (content == nullptr || viewport == nullptr) {
        return;
    }
    // A view scaled to nothing (a popup before its show effect) has no local space to clamp
    // in: its content stays where it is until the view has a size again.
    Vector3 corners[4];
    viewport->GetWorldCorners(corners);
    if (std::abs(corners[2].x - corners[0].x) < 1e-3f ||
        std::abs(corners[2].y - corners[0].y) < 1e-3f) {
        return;
    }
    // Unscaled time keeps scrolling independent of the game's time scale.
    const float dt = Time::UnscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2::Zero());
    if (!_dragging && dt > 0 && (offset != Vector2::Zero() || _velocity != Vector2::Zero())) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // Past an edge the spring takes over from inertia on that axis. It starts from the
            // fling's velocity, so a fast fling runs on a little before it turns back.
            if (_movement == MovementType::Elastic && offset[axis] != 0) {
                float speed = _velocity[axis];
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed,
                                            _elasticity, dt);
                if (std::abs(speed) < 1) {
                    speed = 0;
                }
                _velocity[axis] = speed;
            } else if (_inertia) {
                // Raising the rate to dt makes the decay independent of the frame rate: at 0.135,
                // a speed of 1000 is 135 after one second. Speeds under 1 are cut to 0, as the
                // decay alone would never end.
                _velocity[axis] *= std::pow(_decelerationRate, dt);
                if (std::abs(_velocity[axis]) < 1) {
                    _velocity[axis] = 0;
                }
                position[axis] += _velocity[axis] * dt;
            } else {
                _velocity[axis] = 0;
            }
        }
        if (_movement == MovementType::Clamped) {
            // Checked before the position is written, so a clamped fling is not seen past the
            // edge.
            const Vector2 back = CalculateOffset(position - content->AnchoredPosition());
            position = position + back;
        }
        SetContentAnchoredPosition(position);
    }
    if (_dragging && _inertia && dt > 0) {
        const Vector2 moved = (content->AnchoredPosition() - _previousPosition) / dt;
        // Blends in about a sixth of the newest speed per frame at 60 frames per second, which
        // evens out jerky input. Holding still feeds in zeros, so a release after a pause hardly
        // flings.
        _velocity = Vector2::Lerp(_velocity, moved, std::min(1.0f, dt * 10));
    }
    // Updated outside drags as well, so the first frame of a drag does not measure an old
    // distance.
    _previousPosition = content->AnchoredPosition();
    const Vector2 normalized = NormalizedPosition();
    if (normalized != _lastNormalized) {
        _lastNormalized = normalized;
        OnValueChanged.Raise(normalized);
    }
}

Vector2 ScrollView::NormalizedPosition() const {
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    Vector2 result;
    for (int axis = 0; axis < 2; ++axis) {
        const float range = content.Size()[axis] - view.Size()[axis];
        // Without a scroll range the division would be by almost 0, so the answer is just one end
        // or the other.
        if (range <= 0.0001f) {
            result[axis] = view.min[axis] > content.min[axis] ? 1.0f : 0.0f;
            continue;
        }
        // With a view of 0..100 and content of -150..150 this is 150 / 200 = 0.75. Stretched
        // content gives values outside 0..1.
        result[axis] = (view.min[axis] - content.min[axis]) / range;
    }
    return result;
}

// The inverse of NormalizedPosition: finds where the content's lower edge should be and shifts by
// the difference. It writes the position directly, so it also works on an axis closed to dragging,
// and it does not limit value to 0..1. NaN is ignored.
void ScrollView::SetNormalizedOnAxis(float value, int axis) {
    RectTransform* content = _content.Get();
    if (content == nullptr || std::isnan(value)) {
        return;
    }
    const Bounds view = ViewBounds();
    const Bounds bounds = ContentBounds();
    const float range = bounds.Size()[axis] - view.Size()[axis];
    const float wantedMin = view.min[axis] - value * range;
    Vector2 position = content->AnchoredPosition();
    position[axis] += wantedMin - bounds.min[axis];
    content->SetAnchoredPosition(position);
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
    SetNormalizedOnAxis(position.x, 0);
    SetNormalizedOnAxis(position.y, 1);
}

void ScrollView::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedOnAxis(value, 0);
}
void ScrollView::SetVerticalNormalizedPosition(float value) {
    SetNormalizedOnAxis(value, 1);
}

}  // namespace engine
