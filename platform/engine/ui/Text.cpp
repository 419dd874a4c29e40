/*
 * Measures a label by walking its characters once and giving each a left edge, a right edge and a
 * line number. LayoutIn is the shared core: the preferred sizes, Layout and the best-fit search go
 * through it and differ only in the width and scale they pass. Advances come from the current
 * TextMetrics and characters from the virtual Runs, so a subclass with several styles reuses the
 * same wrapping.
 */
#include "platform/engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Text.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/TextMetrics.h"

namespace engine {

std::vector<TextRun> Text::Runs() const {
    return {TextRun{text::ToUtf32(_text), _fontSize, _bold}};
}

float Text::CharacterAdvance(char32_t character) const {
    return TextMetrics::Current().Advance(character, _fontSize, _bold);
}

// A negative width turns wrapping off. Line breaks move the position but yield no entry, so an
// empty text still reports one line and a trailing break adds one.
std::vector<LaidOutCharacter> Text::LayoutIn(float width, int& lines, float scale) const {
    const TextMetrics& metrics = TextMetrics::Current();
    std::vector<LaidOutCharacter> laid;
    float x = 0;
    int line = 0;
    size_t lineStart = 0;  // index in `laid` of the first character of the line
    size_t lastSpace = std::numeric_limits<size_t>::max();
    for (const TextRun& run : Runs()) {
        for (char32_t c : run.text) {
            if (c == U'\n') {
                ++line;
                x = 0;
                lineStart = laid.size();
                lastSpace = std::numeric_limits<size_t>::max();
                continue;
            }
            const float advance = metrics.Advance(c, run.size * scale, run.bold);
            // The lineStart test keeps a character wider than the label on its line instead of
            // leaving an empty line before it. Spaces do not wrap and may hang past the edge.
            if (width >= 0 && x + advance > width && laid.size() > lineStart && c != U' ') {
                // Wrap at the last space of the line when there is one, else before this one.
                size_t from =
                    lastSpace != std::numeric_limits<size_t>::max() ? lastSpace + 1 : laid.size();
                ++line;
                // With advance 5 and width 20, "ab cde" breaks at the d: from is 3 and shift is
                // 15, so c moves to 0..5 on the next line and x drops from 20 to 5.
                const float shift = from < laid.size() ? laid[from].left : x;
                for (size_t i = from; i < laid.size(); ++i) {
                    laid[i].left -= shift;
                    laid[i].right -= shift;
                    laid[i].line = line;
                }
                x -= shift;
                lineStart = from;
                lastSpace = std::numeric_limits<size_t>::max();
            }
            if (c == U' ') {
                lastSpace = laid.size();
            }
            laid.push_back(LaidOutCharacter{c, x, x + advance, line});
            x += advance;
        }
    }
    lines = line + 1;
    return laid;
}

float Text::PreferredWidth() const {
    int lines = 0;
    float widest = 0;
    for (const LaidOutCharacter& c : LayoutIn(-1.0f, lines)) {
        widest = std::max(widest, c.right);
    }
    return widest;
}

float Text::PreferredHeight(float width) const {
    if (width < 0) {
        const RectTransform* rect = GetRectTransform();
        width = rect != nullptr ? rect->Width() : -1.0f;
    }
    int lines = 0;
    (void)LayoutIn(WordWrapping() ? width : -1.0f, lines);
    // The largest run sets the height of every line; the best-fit size plays no part here.
    float size = _fontSize;
    for (const TextRun& run : Runs()) {
        size = std::max(size, run.size);
    }
    return static_cast<float>(lines) * TextMetrics::Current().LineHeight(size);
}

std::vector<LaidOutCharacter> Text::Layout() const {
    const RectTransform* rect = GetRectTransform();
    int lines = 0;
    return LayoutIn(WordWrapping() && rect != nullptr ? rect->Width() : -1.0f, lines,
                    ShownFontSize() / _fontSize);
}

void Text::SetBestFit(bool on, float minSize, float maxSize) {
    _bestFit = on;
    _bestFitMin = std::max(1.0f, minSize);
    // A maximum below the minimum is raised to it, so 20 and 10 give 20 for both.
    _bestFitMax = std::max(_bestFitMin, maxSize);
}

bool Text::FitsAt(float size, float width, float height) const {
    const float scale = size / _fontSize;
    int lines = 0;
    float widest = 0;
    for (const LaidOutCharacter& c : LayoutIn(WordWrapping() ? width : -1.0f, lines, scale)) {
        widest = std::max(widest, c.right);
    }
    float largest = size;
    for (const TextRun& run : Runs()) {
        largest = std::max(largest, run.size * scale);
    }
    const float tall = static_cast<float>(lines) * TextMetrics::Current().LineHeight(largest);
    return widest <= width && tall <= height;
}

float Text::ShownFontSize() const {
    const RectTransform* rect = GetRectTransform();
    if (!_bestFit || rect == nullptr) {
        return _fontSize;
    }
    const Rect r = rect->GetRect();
    // Sizes are whole numbers, so at most a few dozen layouts; largest first.
    for (float size = std::floor(_bestFitMax); size > _bestFitMin; size -= 1.0f) {
        if (FitsAt(size, r.width, r.height)) {
            return size;
        }
    }
    // The minimum is returned without being tested, so the text may still overflow. With 10 and 40
    // the loop tries 40 down to 11.
    return _bestFitMin;
}

}  // namespace engine
