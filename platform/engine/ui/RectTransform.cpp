/*
 * Keeps a rectangle placed relative to its parent's. Anchors, pivot, anchored position and size
 * delta are the stored state; the size is computed from them and the parent on each read, while
 * the local position is written after each change. Setters therefore end in Changed, which places
 * this rectangle and, if its size or pivot may differ, those below. A move of the transform itself
 * flows back into the anchored position.
 */
#include "platform/engine/ui/RectTransform.h"

#include <cmath>

#include "platform/engine/SceneObject.h"

namespace engine {

RectTransform::RectTransform() = default;

RectTransform& CreateUiObject(std::string name, SceneObject* parent) {
    SceneObject& object = CreateObject(std::move(name), parent);
    return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRectTransform() const {
    SceneObject* parent = Object().Parent();
    return parent != nullptr ? dynamic_cast<RectTransform*>(&parent->GetTransform()) : nullptr;
}

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = ParentRectTransform();
    return parent != nullptr ? parent->GetRect() : Rect{};
}

Vector2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect();
    // The pivot picks the point between the anchors: anchors 0 and 1 with pivot 0.5, in a parent
    // running from -100 to 100, give -100 + 0.5 * 200 = 0.
    const Vector2 anchor = _anchorMin + Vector2::Scale(_anchorMax - _anchorMin, _pivot);
    return parent.Min() + Vector2::Scale(anchor, parent.Size());
}

Rect RectTransform::GetRect() const {
    const Vector2 parentSize = ParentRect().Size();
    // Split anchors stretch with the parent: 0 and 1 in a width of 200 with delta -20 give 180.
    // Where the anchors meet, the delta is the size itself.
    const Vector2 size = Vector2::Scale(_anchorMax - _anchorMin, parentSize) + _sizeDelta;
    return Rect{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    _anchorMin = anchor;
    Changed(true);
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    _anchorMax = anchor;
    Changed(true);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    _anchorMin = min;
    _anchorMax = max;
    Changed(true);
}

void RectTransform::SetPivot(Vector2 pivot) {
    _pivot = pivot;
    Changed(true);
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    _anchoredPosition = position;
    Changed(false);
}

void RectTransform::SetSizeDelta(Vector2 size) {
    _sizeDelta = size;
    Changed(true);
}

Vector2 RectTransform::OffsetMin() const {
    return _anchoredPosition - Vector2::Scale(_sizeDelta, _pivot);
}

Vector2 RectTransform::OffsetMax() const {
    return _anchoredPosition + Vector2::Scale(_sizeDelta, Vector2::One() - _pivot);
}

// Moves the lower left corner and holds the opposite one. With pivot 0.5, position 0 and size 100,
// going from -50 to -40 makes the size 90 and the position 5, so OffsetMax is still 5 + 45 = 50.
void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 change = offset - OffsetMin();
    _sizeDelta = _sizeDelta - change;
    _anchoredPosition = _anchoredPosition + Vector2::Scale(change, Vector2::One() - _pivot);
    Changed(true);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 change = offset - OffsetMax();
    _sizeDelta = _sizeDelta + change;
    // The pivot's share of the growth goes to the position, which leaves OffsetMin where it was.
    _anchoredPosition = _anchoredPosition + Vector2::Scale(change, _pivot);
    Changed(true);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = static_cast<int>(axis);
    const Vector2 parentSize = ParentRect().Size();
    // Takes off what the anchors already stretch: 150 wanted with anchors 0 and 1 in a parent of
    // 200 gives -50. With split anchors the result holds only until the parent resizes.
    _sizeDelta[i] = size - (_anchorMax[i] - _anchorMin[i]) * parentSize[i];
    Changed(true);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const int axis = edge == RectEdge::Top || edge == RectEdge::Bottom ? 1 : 0;
    const bool end = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    // Insets from the top and right count backwards from anchor 1: top inset 10, size 30 and pivot
    // 0.5 give -10 - 15 = -25, which puts the top edge at -10.
    const float position =
        end ? -inset - size * (1.0f - _pivot[axis]) : inset + size * _pivot[axis];
    // A layout pass sets every child each frame: an unchanged child is left alone, so that a
    // steady list of many rows costs no refresh of their trees.
    if (_anchorMin[axis] == anchor && _anchorMax[axis] == anchor && _sizeDelta[axis] == size &&
        _anchoredPosition[axis] == position) {
        return;
    }
    // Both anchors collapse onto the edge, so any stretching along this axis is lost; the other
    // axis is untouched.
    _anchorMin[axis] = anchor;
    _anchorMax[axis] = anchor;
    _sizeDelta[axis] = size;
    _anchoredPosition[axis] = position;
    Changed(true);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Rect r = GetRect();
    // Corners go round from the lower left through the upper left, so 0 and 2, and 1 and 3, are
    // opposite; ContainsWorldPoint relies on that.
    corners[0] = TransformPoint({r.x, r.y, 0});
    corners[1] = TransformPoint({r.x, r.y + r.height, 0});
    corners[2] = TransformPoint({r.x + r.width, r.y + r.height, 0});
    corners[3] = TransformPoint({r.x + r.width, r.y, 0});
}

Vector2 RectTransform::WorldToLocal(Vector2 world) const {
    const Vector3 local = InverseTransformPoint({world.x, world.y, Position().z});
    return {local.x, local.y};
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    // Scaled to nothing, the rectangle covers no point (its inverse would be infinite).
    Vector3 corners[4];
    GetWorldCorners(corners);
    // Adds up both diagonals, because one alone can have no width: a unit square turned by 45
    // degrees gives 0 + 1.41.
    const float width =
        std::abs(corners[2].x - corners[0].x) + std::abs(corners[3].x - corners[1].x);
    const float height =
        std::abs(corners[2].y - corners[0].y) + std::abs(corners[1].y - corners[3].y);
    if (width < 1e-6f || height < 1e-6f) {
        return false;
    }
    return GetRect().Contains(WorldToLocal(world));
}

void RectTransform::ApplyLocalPosition() {
    const Vector2 reference = AnchorReference();
    // Marks the write as our own, so OnTransformChanged does not derive the anchored position from
    // it again.
    _syncing = true;
    SetLocalPosition((reference + _anchoredPosition).ToVector3(LocalPosition().z));
    _syncing = false;
}

// Places each child before going below it. The walk stops at a plain transform, since rectangles
// under one take no size from above.
void RectTransform::RefreshChildren() {
    for (SceneObject* child : Object().Children()) {
        if (auto* rect = dynamic_cast<RectTransform*>(&child->GetTransform())) {
            rect->ApplyLocalPosition();
            rect->RefreshChildren();
        }
    }
}

void RectTransform::Changed(bool sizeChanged) {
    ApplyLocalPosition();
    // A pure move can skip the children: their local positions depend on this rectangle's size and
    // pivot, not on where it lies.
    if (sizeChanged) {
        RefreshChildren();
    }
}

void RectTransform::OnTransformChanged() {
    if (_syncing) {
        return;
    }
    // Someone moved the transform itself (a tween, a re-parent): the anchored position follows.
    _anchoredPosition = Vector2::From(LocalPosition()) - AnchorReference();
}

void RectTransform::CopyFrom(const Transform& other) {
    Transform::CopyFrom(other);
    // A plain transform carries no anchors, so the copied position is re-expressed against this
    // rectangle's own.
    _anchoredPosition = Vector2::From(LocalPosition()) - AnchorReference();
}

}  // namespace engine
