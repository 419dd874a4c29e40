/*
 * Shortens a label's text to the width of its rectangle. OnFrame measures the current text with
 * CutIndex, passes the resulting count to Cut and writes the outcome back. _oldText remembers that
 * outcome, so the work rests until the text becomes something else.
 */
#include "ui/text/CutNameAuto.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Text.h"
#include "platform/engine/ui/RectTransform.h"

namespace krvo {

namespace {

// Fewer than this many trailing code points cannot be kept by a middle cut.
constexpr size_t MIDDLE_TAIL = 5;

}  // namespace

// The ellipsis is charged before the first character, and a total that just reaches the limit does
// not fit. With advances of 10 for characters and ellipsis, no offset and a limit of 45, the
// totals run 20, 30, 40, 50, so the result is 3.
size_t CutNameAuto::CutIndex(const engine::Text& label, std::string_view text,
                             std::string_view dotText, float offset, float limit) {
    float dot = 0.0f;
    for (char32_t c : engine::text::ToUtf32(dotText)) {
        dot += label.CharacterAdvance(c);
    }
    const std::u32string characters = engine::text::ToUtf32(text);
    float sum = 0.0f;
    for (size_t i = 0; i < characters.size(); ++i) {
        const float a = label.CharacterAdvance(characters[i]);
        if (offset + dot + sum + a >= limit) {
            return i;
        }
        sum += a;
    }
    return characters.size();
}

std::string CutNameAuto::Cut(std::string_view text, size_t k, bool lastMode,
                             std::string_view dotText) {
    const size_t n = engine::text::CodePointCount(text);
    if (k >= n) {
        return std::string(text);
    }
    // A middle cut needs room for the kept tail; with less it falls back to the end cut.
    if (lastMode || k < MIDDLE_TAIL || n < MIDDLE_TAIL) {
        return engine::text::Left(text, k) + std::string(dotText);
    }
    // With n = 12 and k = 8 this keeps the first 3 and the last 5, again 8 in all; k = 5 leaves
    // only the ellipsis and the tail.
    return engine::text::Left(text, k - MIDDLE_TAIL) + std::string(dotText) +
           engine::text::Substr(text, n - MIDDLE_TAIL);
}

void CutNameAuto::OnConfigure() {
    if (!_text) {
        _text = Object().GetComponent<engine::Text>();
    }
    if (!_canvas) {
        _canvas = Object().GetComponentInParent<engine::Canvas>(true);
    }
}

void CutNameAuto::OnFirstFrame() {
    if (engine::Text* label = _text.Get()) {
        _message = label->GetText();
    }
}

void CutNameAuto::OnFrame() {
    engine::Text* label = _text.Get();
    auto* rect = dynamic_cast<engine::RectTransform*>(&GetTransform());
    if (label == nullptr || rect == nullptr) {
        return;
    }
    _font = &engine::TextMetrics::Current();
    label->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    // Without this test the ellipsis just written would be measured as text and could be cut
    // again.
    if (label->GetText() == _oldText) {
        return;
    }
    const std::string& current = label->GetText();
    const size_t k = CutIndex(*label, current, _dotText, _offset, rect->Width());
    std::string s = Cut(current, k, _lastMode, _dotText);
    // Copied before the move below, which leaves s unspecified.
    _oldText = s;
    label->SetText(std::move(s));
}

}  // namespace krvo
