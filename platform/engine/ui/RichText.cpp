/*
 * Turns markup into runs of evenly styled text, and plain text into escaped markup. Parse walks
 * the string once and gathers characters in a buffer; an accepted tag first flushes that buffer
 * under the style in force so far, then changes the style. PlainText and Runs both call Parse
 * afresh, so they agree on which tags take effect and which stay as text.
 */
#include "platform/engine/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/engine/Text.h"

namespace engine {
namespace {

// Bold and italic count nesting depth; colours and sizes are stacks whose top applies, so a
// closing tag brings back the enclosing value. Each kind is tracked apart, so tags of different
// kinds may close in any order.
struct Style {
    int bold = 0;
    int italic = 0;
    std::vector<Color> colors;
    std::vector<float> sizes;
};

std::optional<Color> ParseColor(std::string_view value) {
    struct Named {
        std::string_view name;
        uint32_t rgba;
    };
    static constexpr Named NAMES[] = {
        {"black", 0x000000FF},  {"white", 0xFFFFFFFF},   {"red", 0xFF0000FF},
        {"green", 0x008000FF},  {"blue", 0x0000FFFF},    {"yellow", 0xFFFF00FF},
        {"orange", 0xFFA500FF}, {"grey", 0x808080FF},    {"gray", 0x808080FF},
        {"cyan", 0x00FFFFFF},   {"magenta", 0xFF00FFFF}, {"purple", 0x800080FF},
    };
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) {
            return std::nullopt;
        }
        uint32_t rgba = 0;
        auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), rgba, 16);
        // from_chars stops at the first character that is no hex digit: 12G456 parses as 12 and is
        // turned down because the end was not reached.
        if (error != std::errc{} || end != hex.data() + hex.size()) {
            return std::nullopt;
        }
        // Six digits get full alpha: FF8000 is shifted to FF800000 and becomes FF8000FF.
        return Color::FromRgba(hex.size() == 6 ? (rgba << 8) | 0xFF : rgba);
    }
    for (const Named& named : NAMES) {
        if (named.name == value) {
            return Color::FromRgba(named.rgba);
        }
    }
    return std::nullopt;
}

std::optional<float> ParseSize(std::string_view value) {
    float size = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    // Turns down trailing characters, as in 12px, and also inf and nan, which from_chars accepts.
    if (error != std::errc{} || end != value.data() + value.size() || !std::isfinite(size) ||
        size <= 0) {
        return std::nullopt;
    }
    return size;
}

// Applies one tag to the style; false when it is not a tag of ours (then it shows as text).
bool ApplyTag(std::string_view tag, Style& style) {
    if (tag == "b") {
        ++style.bold;
        return true;
    }
    if (tag == "i") {
        ++style.italic;
        return true;
    }
    // A closing tag with nothing open of its kind falls through to the final false, so no depth
    // goes negative and no empty stack is popped.
    if (tag == "/b" && style.bold > 0) {
        --style.bold;
        return true;
    }
    if (tag == "/i" && style.italic > 0) {
        --style.italic;
        return true;
    }
    if (tag == "/color" && !style.colors.empty()) {
        style.colors.pop_back();
        return true;
    }
    if (tag == "/size" && !style.sizes.empty()) {
        style.sizes.pop_back();
        return true;
    }
    if (tag.starts_with("color=")) {
        if (auto color = ParseColor(tag.substr(6))) {
            style.colors.push_back(*color);
            return true;
        }
        return false;
    }
    if (tag.starts_with("size=")) {
        if (auto size = ParseSize(tag.substr(5))) {
            style.sizes.push_back(*size);
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<RichTextRun> RichText::Parse(std::string_view markup) {
    std::vector<RichTextRun> runs;
    Style style;
    std::string pending;
    const auto flush = [&] {
        if (pending.empty()) {
            return;
        }
        RichTextRun run;
        run.text = std::move(pending);
        run.bold = style.bold > 0;
        run.italic = style.italic > 0;
        if (!style.colors.empty()) {
            run.color = style.colors.back();
        }
        if (!style.sizes.empty()) {
            run.size = style.sizes.back();
        }
        // An empty tag pair, or a tag that repeats the style in force, would split the text;
        // merging keeps neighbouring runs different in style.
        if (!runs.empty() && runs.back().bold == run.bold && runs.back().italic == run.italic &&
            runs.back().color == run.color && runs.back().size == run.size) {
            runs.back().text += run.text;
        } else {
            runs.push_back(std::move(run));
        }
        // A moved-from string has an unspecified value, so it is cleared before it collects again.
        pending.clear();
    };
    size_t i = 0;
    while (i < markup.size()) {
        const char c = markup[i];
        if (c == '<') {
            const size_t close = markup.find('>', i + 1);
            const size_t nextOpen = markup.find('<', i + 1);
            // A tag must close before the next opening bracket, otherwise this bracket is plain
            // text. With no further bracket nextOpen is npos, the largest value, so the comparison
            // still holds.
            if (close != std::string_view::npos && close < nextOpen) {
                const std::string_view tag = markup.substr(i + 1, close - i - 1);
                // Tried on a copy, because the buffered text must be flushed under the old style,
                // and only once the tag is accepted.
                Style trial = style;
                if (ApplyTag(tag, trial)) {
                    flush();
                    style = std::move(trial);
                    i = close + 1;
                    continue;
                }
            }
        } else if (c == '&') {
            static constexpr std::pair<std::string_view, char> ENTITIES[] = {
                {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}};
            bool matched = false;
            for (auto [entity, ch] : ENTITIES) {
                // A decoded character goes straight to the buffer and is not scanned again, so an
                // escaped bracket cannot open a tag.
                if (markup.substr(i, entity.size()) == entity) {
                    pending += ch;
                    i += entity.size();
                    matched = true;
                    break;
                }
            }
            if (matched) {
                continue;
            }
        }
        pending += c;
        ++i;
    }
    flush();
    return runs;
}

std::string RichText::PlainText(std::string_view markup) {
    std::string plain;
    for (const RichTextRun& run : Parse(markup)) {
        plain += run.text;
    }
    return plain;
}

// Each input character is replaced once, so an ampersand that already starts an entity is escaped
// too and Parse gives back the original text.
std::string RichText::Escape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '&':
                escaped += "&amp;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::vector<TextRun> RichText::Runs() const {
    std::vector<TextRun> runs;
    for (const RichTextRun& run : Parse(GetText())) {
        // A run without its own size takes the label's font size; a bold label makes every run
        // bold.
        runs.push_back(
            TextRun{text::ToUtf32(run.text), run.size.value_or(FontSize()), run.bold || Bold()});
    }
    return runs;
}

}  // namespace engine
