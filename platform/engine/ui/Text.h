// A plain text label: the text shown as written, its font size, colour and alignment, and
// measurement through TextMetrics (preferred width on one line, preferred height when wrapped
// in the label's width, and the laid-out characters). Main thread only; the object owns it.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/ui/Graphic.h"

namespace engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class HorizontalWrapMode { Wrap, Overflow };

// One visible character after layout: its code point, its left and right edges from the start
// of its line, and its line.
struct LaidOutCharacter {
    char32_t character;
    float left;
    float right;
    int line;
};

// A piece of text with one style, as the layout measures it.
struct TextRun {
    std::u32string text;
    float size;
    bool bold;
};

class Text : public Graphic {
public:
    [[nodiscard]] const std::string& GetText() const { return _text; }
    virtual void SetText(std::string text) { _text = std::move(text); }
    [[nodiscard]] float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size > 0 ? size : 1.0f; }
    [[nodiscard]] bool Bold() const { return _bold; }
    void SetBold(bool bold) { _bold = bold; }
    [[nodiscard]] TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }
    [[nodiscard]] HorizontalWrapMode HorizontalOverflow() const { return _wrap; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { _wrap = mode; }
    [[nodiscard]] bool WordWrapping() const { return _wrap == HorizontalWrapMode::Wrap; }
    void SetWordWrapping(bool wrap) {
        _wrap = wrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
    }

    // Best fit: the label shows the largest whole size from maxSize down to minSize at which
    // the text fits its rectangle (wrapped in its width when wrapping is on), else minSize.
    [[nodiscard]] bool BestFit() const { return _bestFit; }
    void SetBestFit(bool on, float minSize = 10.0f, float maxSize = 40.0f);
    [[nodiscard]] float BestFitMinSize() const { return _bestFitMin; }
    [[nodiscard]] float BestFitMaxSize() const { return _bestFitMax; }
    // The size the text is laid out and drawn at: the font size, or the best-fit size.
    [[nodiscard]] float ShownFontSize() const;

    // The characters shown, without any markup.
    [[nodiscard]] virtual std::string DisplayedText() const { return _text; }
    // Width of the widest line without wrapping.
    [[nodiscard]] float PreferredWidth() const;
    // Height of the text wrapped in `width` (the label's width when negative), as wrapping asks.
    [[nodiscard]] float PreferredHeight(float width = -1.0f) const;
    // Layout of the displayed text in the label's width, at the shown size.
    [[nodiscard]] std::vector<LaidOutCharacter> Layout() const;
    // Width of one character at the label's size.
    [[nodiscard]] float CharacterAdvance(char32_t character) const;

protected:
    // The styled pieces to measure; plain text is one run.
    [[nodiscard]] virtual std::vector<TextRun> Runs() const;

private:
    // Every run's size is multiplied by scale (best fit).
    [[nodiscard]] std::vector<LaidOutCharacter> LayoutIn(float width, int& lines,
                                                         float scale = 1.0f) const;
    [[nodiscard]] bool FitsAt(float size, float width, float height) const;

    std::string _text;
    float _fontSize = 14.0f;
    bool _bold = false;
    TextAlignment _alignment = TextAlignment::UpperLeft;
    HorizontalWrapMode _wrap = HorizontalWrapMode::Wrap;
    bool _bestFit = false;
    float _bestFitMin = 10.0f;
    float _bestFitMax = 40.0f;
};

}  // namespace engine
