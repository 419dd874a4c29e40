// A label whose text is markup: <b>, <i>, <color=#RRGGBB[AA]> or a colour name, <size=N>, each
// closed by its </tag>, and the entities &lt; &gt; &amp;. Anything else, a malformed or an
// unclosed tag included, shows as written. Escape() makes any outside string (names, chat,
// server texts) display as itself inside markup. Main thread only; the object owns it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/ui/Text.h"

namespace engine {

struct RichTextRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;
    std::optional<float> size;

    friend bool operator==(const RichTextRun&, const RichTextRun&) = default;
};

class RichText : public Text {
public:
    [[nodiscard]] static std::vector<RichTextRun> Parse(std::string_view markup);
    [[nodiscard]] static std::string PlainText(std::string_view markup);
    [[nodiscard]] static std::string Escape(std::string_view text);

    [[nodiscard]] std::string DisplayedText() const override { return PlainText(GetText()); }

protected:
    [[nodiscard]] std::vector<TextRun> Runs() const override;
};

}  // namespace engine
