/*
 * Zero-pads a label through Pad; _oldValue is set once, on the first frame, and later frames
 * compare with it.
 */
#include "ui/text/NumbericFormat.h"

#include "platform/engine/Text.h"

namespace krvo {

std::string NumbericFormat::Pad(std::string_view text, int32_t width) {
    const size_t length = engine::text::CodePointCount(text);
    // The sign is tested first, since a negative width would turn into a huge size_t.
    if (width <= 0 || length >= static_cast<size_t>(width)) {
        return std::string(text);
    }
    // "42" at width 5 gets three zeros: "00042".
    return std::string(static_cast<size_t>(width) - length, '0') + std::string(text);
}

void NumbericFormat::OnFirstFrame() {
    Format();
    if (engine::Text* label = _text.Get()) {
        _oldValue = label->GetText();
    }
}

void NumbericFormat::OnFrame() {
    engine::Text* label = _text.Get();
    if (label != nullptr && label->GetText() != _oldValue) {
        Format();
    }
}

void NumbericFormat::Format() {
    if (engine::Text* label = _text.Get()) {
        label->SetText(Pad(label->GetText(), _number));
    }
}

}  // namespace krvo
