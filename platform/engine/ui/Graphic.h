// The base of everything drawn on a canvas: a colour (its alpha included) and whether it
// takes pointer hits. An alpha of 0 hides the graphic but it still takes hits; only
// RaycastTarget(false), an inactive object or a canvas group that blocks nothing removes it
// from hit testing. Main thread only; the object owns it.
#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    [[nodiscard]] Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    [[nodiscard]] float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    [[nodiscard]] bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    // The object's RectTransform; null when the object has a plain transform.
    [[nodiscard]] RectTransform* GetRectTransform() const;
    // The nearest canvas above (or on) the object, active or not.
    [[nodiscard]] Canvas* GetCanvas() const;
    // Alpha times the alpha of every canvas group above: what a renderer would show.
    [[nodiscard]] float EffectiveAlpha() const;

private:
    Color _color = Color::White();
    bool _raycastTarget = true;
};

}  // namespace engine
