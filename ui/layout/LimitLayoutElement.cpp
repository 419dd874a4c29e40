/*
 * Measures its own rectangle late in the frame and sets the preferred width from it: -1 while both
 * limits hold, the maximum once either is passed, which also ends the checks.
 */
#include "ui/layout/LimitLayoutElement.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/RectTransform.h"

namespace krvo {

void LimitLayoutElement::OnConfigure() {
    // A layout element set beforehand is kept; the lookup only fills an empty reference.
    if (!_layout) {
        _layout = Object().GetComponent<engine::LayoutElement>();
    }
}

void LimitLayoutElement::OnCreate() {
    OnConfigure();
}

engine::Vector2 LimitLayoutElement::Size() const {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(&GetTransform());
    return rect != nullptr ? rect->Size() : engine::Vector2{};
}

void LimitLayoutElement::OnFirstFrame() {
    if (_minHeight == 0) {
        _minHeight = 1.5f * Size().y;
    }
}

void LimitLayoutElement::OnLateFrame() {
    engine::LayoutElement* layout = _layout.Get();
    if (!_run || layout == nullptr) {
        return;
    }
    const engine::Vector2 size = Size();
    if (size.y > _minHeight || size.x > _max) {
        _run = false;
        layout->SetPreferredWidth(_max);
    } else {
        layout->SetPreferredWidth(-1);
    }
}

}  // namespace krvo
