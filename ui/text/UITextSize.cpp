/*
 * Measures the label's preferred height and writes it to the label's own rect, leaving the width
 * alone. The label and canvas are looked up from the object only where no setter has supplied
 * them.
 */
#include "ui/text/UITextSize.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/RectTransform.h"

namespace krvo {

void UITextSize::OnConfigure() {
    if (!_contentText) {
        _contentText = Object().GetComponent<engine::Text>();
    }
}

void UITextSize::OnCreate() {
    OnConfigure();
}

void UITextSize::OnFirstFrame() {
    if (!_canvas) {
        _canvas = Object().GetComponentInParent<engine::Canvas>(true);
    }
}

void UITextSize::OnFrame() {
    if (engine::Text* label = _contentText.Get()) {
        CalculatorSize(label->GetText());
    }
}

void UITextSize::CalculatorSize(const std::string& text) {
    engine::Text* label = _contentText.Get();
    engine::RectTransform* rect = label != nullptr ? label->GetRectTransform() : nullptr;
    if (rect == nullptr) {
        return;
    }
    float height = 0;
    // The per-frame call passes the label's own text, so it takes this branch and never rewrites
    // the label.
    if (text == label->GetText()) {
        height = label->PreferredHeight();
    } else {
        // The label measures only its own text: measure this one in its place, then put the
        // label's text back.
        std::string shown = label->GetText();
        label->SetText(text);
        height = label->PreferredHeight();
        label->SetText(std::move(shown));
    }
    const engine::Canvas* canvas = _canvas.Get();
    // A missing canvas or a non-positive factor counts as 1, which avoids dividing by zero. Height
    // 60, scale 2 and offset 10 give 40.
    const float scale = canvas != nullptr && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1;
    rect->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, height / scale + _offset);
}

}  // namespace krvo
