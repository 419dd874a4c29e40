/*
 * Looks everything up on each call, through the object and its ancestors, and keeps no result
 * here, so a re-parented graphic needs no refresh.
 */
#include "platform/engine/ui/Graphic.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(&Object().GetTransform());
}

Canvas* Graphic::GetCanvas() const {
    return Object().GetComponentInParent<Canvas>(true);
}

float Graphic::EffectiveAlpha() const {
    return _color.a * CanvasGroup::GroupAlpha(Object());
}

}  // namespace engine
