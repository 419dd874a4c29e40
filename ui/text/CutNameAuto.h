// Keeps a single-line plain label inside its own rectangle: once per frame, when the label's
// text changed since this component last wrote it, cuts it at the last character that fits
// (glyph advances of the label's size, the ellipsis width reserved) and adds the ellipsis at the
// end or in the middle. Cuts fall between code points only. Main thread only; the object owns
// it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextMetrics.h"

namespace krvo {

class CutNameAuto : public engine::Component {
public:
    // The number of leading code points of `text` that fit in `limit` together with the ellipsis
    // `dotText` and `offset`; the whole count when everything fits.
    [[nodiscard]] static size_t CutIndex(const engine::Text& label, std::string_view text,
                                         std::string_view dotText, float offset, float limit);
    // The text cut at code point `k`: the first k code points and the ellipsis, or in middle mode
    // the first k - 5, the ellipsis and the last 5. The text itself when k reaches its end.
    [[nodiscard]] static std::string Cut(std::string_view text, size_t k, bool lastMode,
                                         std::string_view dotText);

    void SetLastMode(bool lastMode) { _lastMode = lastMode; }
    void SetDotText(std::string dotText) { _dotText = std::move(dotText); }
    void SetOffset(float offset) { _offset = offset; }
    [[nodiscard]] const std::string& OldText() const { return _oldText; }

protected:
    void OnConfigure() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Text> _text;
    bool _lastMode = true;
    std::string _dotText = "\u2026";
    float _offset = 0.0f;
    std::string _oldText;
    engine::Ref<engine::Canvas> _canvas;
    const engine::TextMetrics* _font = nullptr;
    std::string _message;
};

}  // namespace krvo
