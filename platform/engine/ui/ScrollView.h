// A scrollable area: a content rectangle moved inside a viewport by dragging, with inertia
// (the fling speed decays by the deceleration rate per second) and an elastic, clamped or
// unrestricted edge (elastic content dragged past an edge resists and springs back after the
// release). The normalised position is 0..1 per axis (0 = bottom or left). Movement runs in
// the late-frame hook. Main thread only; the object owns it.
#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/PointerEvents.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollView : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Event<Vector2> OnValueChanged;

    [[nodiscard]] RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    // The object's own rectangle when none is set.
    [[nodiscard]] RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    [[nodiscard]] bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool on) { _horizontal = on; }
    [[nodiscard]] bool Vertical() const { return _vertical; }
    void SetVertical(bool on) { _vertical = on; }
    [[nodiscard]] MovementType Movement() const { return _movement; }
    void SetMovementType(MovementType type) { _movement = type; }
    [[nodiscard]] float Elasticity() const { return _elasticity; }
    void SetElasticity(float seconds) { _elasticity = seconds; }
    [[nodiscard]] bool Inertia() const { return _inertia; }
    void SetInertia(bool on) { _inertia = on; }
    [[nodiscard]] float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }
    [[nodiscard]] Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = Vector2::Zero(); }
    [[nodiscard]] bool IsDragging() const { return _dragging; }

    [[nodiscard]] Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    [[nodiscard]] float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    [[nodiscard]] float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);

    // How far the content sits outside the viewport's edges (0 when inside), in viewport units.
    [[nodiscard]] Vector2 CalculateOffset(Vector2 delta) const;

    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    // One wheel step moves the content by the scroll sensitivity, inside the edges unless
    // the movement is unrestricted.
    void OnScroll(PointerEventData& event) override;
    [[nodiscard]] float ScrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float pixels) { _scrollSensitivity = pixels; }

protected:
    void OnLateFrame() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vector2 min, max;
        [[nodiscard]] Vector2 Size() const { return max - min; }
    };
    [[nodiscard]] Bounds ViewBounds() const;
    [[nodiscard]] Bounds ContentBounds() const;
    [[nodiscard]] Vector2 ScreenToViewport(Vector2 screen) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedOnAxis(float value, int axis);

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movement = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _scrollSensitivity = 40.0f;
    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStart;
    Vector2 _contentStart;
    Vector2 _previousPosition;
    Vector2 _lastNormalized{-1, -1};
    Vector2 _springVelocity;
};

}  // namespace engine
