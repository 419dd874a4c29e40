/*
 * Cuts rich text by the characters it shows instead of by its markup. OnLateFrame compares how
 * many laid-out characters fit with how many the markup shows, and calls Cut only when some do not
 * fit. Cut splits the markup into characters that remember their style run, selects the head,
 * ellipsis and tail, and has Rebuild turn them back into markup. _oldText holds the last cut, so
 * the component does not process its own output.
 */
#include "ui/text/CutStyledText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Text.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/text/CutNameAuto.h"

namespace krvo {

namespace {

// Must equal the constant of the same name in CutNameAuto.cpp for both kinds of label to cut
// alike.
constexpr size_t MIDDLE_TAIL = 5;

// Carrying the run index lets the head, ellipsis and tail share one list without losing their
// styles.
struct StyledCharacter {
    char32_t character;
    size_t run;  // index of its style in the parsed runs
};

// Clamping keeps each channel to two hex digits: red 1, green 0.5, blue 0, alpha 1 gives
// #FF8000FF, since 127.5 rounds to 128.
std::string ColorTag(const engine::Color& color) {
    auto byte = [](float v) {
        return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(color.r), byte(color.g),
                  byte(color.b), byte(color.a));
    return buffer;
}

// Markup for one piece of text in the style of `run`.
std::string Styled(const engine::RichTextRun& run, std::string_view text) {
    // Each closing tag goes in front of the earlier ones, so tags close in the reverse of the
    // order they open.
    std::string open;
    std::string close;
    if (run.size) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(*run.size));
        open += "<size=" + std::string(buffer) + ">";
        close = "</size>" + close;
    }
    if (run.color) {
        open += "<color=" + ColorTag(*run.color) + ">";
        close = "</color>" + close;
    }
    if (run.bold) {
        open += "<b>";
        close = "</b>" + close;
    }
    if (run.italic) {
        open += "<i>";
        close = "</i>" + close;
    }
    // The run's text is plain, so it is escaped; otherwise shown characters that look like a tag
    // would be read as one.
    return open + engine::RichText::Escape(text) + close;
}

// Writes the characters back as markup, one tag group per stretch of the same style.
std::string Rebuild(const std::vector<engine::RichTextRun>& runs,
                    const std::vector<StyledCharacter>& characters) {
    std::string markup;
    size_t i = 0;
    while (i < characters.size()) {
        // Characters with runs 0, 0, 1, 0 become three groups. The inner loop takes at least the
        // character at i, so the outer loop ends.
        const size_t run = characters[i].run;
        std::u32string piece;
        for (; i < characters.size() && characters[i].run == run; ++i) {
            piece += characters[i].character;
        }
        markup += Styled(runs[run], engine::text::ToUtf8(piece));
    }
    return markup;
}

}  // namespace

// With widths of 10, no offset and a limit of 35 the sums are 10, 20, 30, 40, so 3 characters fit.
// A sum equal to the limit does not.
size_t CutStyledText::CutIndex(const engine::RichText& label, float offset, float limit) {
    const std::vector<engine::LaidOutCharacter> laid = label.Layout();
    float sum = 0.0f;
    for (size_t i = 0; i < laid.size(); ++i) {
        sum += laid[i].right - laid[i].left;
        if (sum + offset >= limit) {
            return i;
        }
    }
    return laid.size();
}

size_t CutStyledText::ShownCount(std::string_view markup) {
    size_t count = 0;
    for (const engine::RichTextRun& run : engine::RichText::Parse(markup)) {
        count += engine::text::CodePointCount(run.text);
    }
    return count;
}

std::string CutStyledText::Cut(std::string_view markup, size_t k, bool lastMode,
                               std::string_view dotText) {
    // Nothing here is markup, so the plain cut gives the result without splitting into runs.
    if (engine::RichText::PlainText(markup) == markup) {
        return CutNameAuto::Cut(markup, k, lastMode, dotText);
    }
    const std::vector<engine::RichTextRun> runs = engine::RichText::Parse(markup);
    std::vector<StyledCharacter> shown;
    for (size_t r = 0; r < runs.size(); ++r) {
        for (char32_t c : engine::text::ToUtf32(runs[r].text)) {
            shown.push_back({c, r});
        }
    }
    const size_t n = shown.size();
    // Beyond this return n is greater than k, so shown has at least one character and shown[0]
    // exists.
    if (k >= n) {
        return std::string(markup);
    }
    const bool middle = !lastMode && k >= MIDDLE_TAIL && n >= MIDDLE_TAIL;
    // With k = 12 in a middle cut the head is 7, and the tail of 5 brings the kept characters back
    // to 12.
    const size_t head = middle ? k - MIDDLE_TAIL : k;
    std::vector<StyledCharacter> kept(shown.begin(), shown.begin() + static_cast<long>(head));
    // The ellipsis takes the style of the character before it.
    const size_t dotRun = head > 0 ? shown[head - 1].run : shown[0].run;
    for (char32_t c : engine::text::ToUtf32(dotText)) {
        kept.push_back({c, dotRun});
    }
    if (middle) {
        kept.insert(kept.end(), shown.end() - static_cast<long>(MIDDLE_TAIL), shown.end());
    }
    return Rebuild(runs, kept);
}

void CutStyledText::OnConfigure() {
    if (!_text) {
        _text = Object().GetComponent<engine::RichText>();
    }
    if (engine::RichText* label = _text.Get()) {
        // Wrapping is off because CutIndex adds the widths up as one line.
        label->SetWordWrapping(false);
    }
    if (!_canvas) {
        _canvas = Object().GetComponentInParent<engine::Canvas>(true);
    }
}

void CutStyledText::OnFirstFrame() {
    if (engine::RichText* label = _text.Get()) {
        label->SetWordWrapping(false);
        _message = label->GetText();
    }
}

void CutStyledText::OnLateFrame() {
    engine::RichText* label = _text.Get();
    auto* rect = dynamic_cast<engine::RectTransform*>(&GetTransform());
    if (label == nullptr || rect == nullptr || label->GetText() == _oldText) {
        return;
    }
    const std::string current = label->GetText();
    const size_t n = ShownCount(current);
    const size_t k = CutIndex(*label, _offset, rect->Width());
    // A text that fits is not written and not stored in _oldText, so it is measured again next
    // frame and is cut if it then no longer fits.
    if (k < n) {
        std::string s = Cut(current, k, _lastMode, _dotText);
        _oldText = s;
        label->SetText(std::move(s));
    }
}

}  // namespace krvo
