// The transform of a UI element: a rectangle placed against its parent's rectangle by anchors
// (fractions of the parent), a pivot (fraction of its own size), an anchored position (from
// the anchor reference point to the pivot) and a size delta (size minus the anchored span).
// It replaces the object's plain transform (AddComponent<RectTransform>() or CreateUiObject);
// the local position stays in step with the anchored values both ways, so position tweens and
// re-parenting work on it like on any transform. Main thread only; the object owns it.
#pragma once

#include <string>

#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"

namespace engine {

class SceneObject;

// A rectangle in some local space: x, y is its lower-left corner.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    [[nodiscard]] Vector2 Min() const { return {x, y}; }
    [[nodiscard]] Vector2 Max() const { return {x + width, y + height}; }
    [[nodiscard]] Vector2 Size() const { return {width, height}; }
    [[nodiscard]] Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    [[nodiscard]] bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Top, Bottom };

class RectTransform : public Transform {
public:
    RectTransform();

    [[nodiscard]] Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 anchor);
    [[nodiscard]] Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    [[nodiscard]] Vector2 Pivot() const { return _pivot; }
    // Keeps the anchored position: the rectangle moves around the new pivot.
    void SetPivot(Vector2 pivot);
    [[nodiscard]] Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 position);
    [[nodiscard]] Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 size);
    // Lower-left corner relative to the lower-left anchor, upper-right to the upper-right one.
    [[nodiscard]] Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 offset);
    [[nodiscard]] Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 offset);

    // The rectangle in its own local space (the pivot at the origin).
    [[nodiscard]] Rect GetRect() const;
    [[nodiscard]] Vector2 Size() const { return GetRect().Size(); }
    [[nodiscard]] float Width() const { return GetRect().width; }
    [[nodiscard]] float Height() const { return GetRect().height; }
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors to one parent edge, inset from it, with that size (what layout groups do).
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // Corners in world space: lower left, upper left, upper right, lower right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // Whether a world point (z ignored) falls inside the rectangle.
    [[nodiscard]] bool ContainsWorldPoint(Vector2 world) const;
    [[nodiscard]] Vector2 WorldToLocal(Vector2 world) const;

    // The parent's rectangle, or an empty one at the origin without a UI parent.
    [[nodiscard]] Rect ParentRect() const;
    [[nodiscard]] RectTransform* ParentRectTransform() const;

protected:
    void OnTransformChanged() override;
    void CopyFrom(const Transform& other) override;

private:
    // The point of the parent rectangle the anchored position is measured from.
    [[nodiscard]] Vector2 AnchorReference() const;
    void ApplyLocalPosition();
    void RefreshChildren();
    void Changed(bool sizeChanged);

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100.0f, 100.0f};
    bool _syncing = false;
};

// An object with a RectTransform, under parent or at the scene root.
RectTransform& CreateUiObject(std::string name, SceneObject* parent = nullptr);

}  // namespace engine
