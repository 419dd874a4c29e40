/*
 * With both references and the sync flag set, rewrites the chosen preferred sizes without testing
 * for a change; a side not chosen keeps its value.
 */
#include "ui/layout/FixElement.h"

namespace krvo {

void FixElement::OnLateFrame() {
    engine::LayoutElement* element = _layoutElement.Get();
    engine::RectTransform* target = _target.Get();
    if (element == nullptr || target == nullptr || !_syncSize) {
        return;
    }
    if (_useWidth) {
        element->SetPreferredWidth(target->Width() + _xOffset);
    }
    if (_useHeigh) {
        element->SetPreferredHeight(target->Height() + _yOffset);
    }
}

}  // namespace krvo
