// Keeps a single-line rich-text label inside its own rectangle: after every frame's updates,
// when the label's text changed since this component last wrote it, cuts it after the laid-out
// characters whose drawn widths fit (no room kept for the ellipsis) and adds the ellipsis at
// the end or in the middle. The cut counts shown characters: markup is kept around the
// characters that stay, so a cut never breaks a tag. Main thread only; the object owns it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RichText.h"

namespace krvo {

class CutStyledText : public engine::Component {
public:
    // The number of laid-out characters of the label whose widths add up to less than
    // `limit` - `offset`; the whole count when all fit.
    [[nodiscard]] static size_t CutIndex(const engine::RichText& label, float offset, float limit);
    // The characters the markup shows, counted run by run as the layout and Cut count them (a
    // tag between the bytes of one broken character makes two).
    [[nodiscard]] static size_t ShownCount(std::string_view markup);
    // The markup cut at shown character `k` (end or middle cut as CutNameAuto::Cut); the markup
    // itself when k reaches the end of what it shows.
    [[nodiscard]] static std::string Cut(std::string_view markup, size_t k, bool lastMode,
                                         std::string_view dotText);

    void SetLastMode(bool lastMode) { _lastMode = lastMode; }
    void SetDotText(std::string dotText) { _dotText = std::move(dotText); }
    void SetOffset(float offset) { _offset = offset; }
    [[nodiscard]] const std::string& OldText() const { return _oldText; }

protected:
    void OnConfigure() override;
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    engine::Ref<engine::RichText> _text;
    bool _lastMode = true;
    std::string _dotText = "\u2026";
    float _offset = 0.0f;
    std::string _oldText;
    engine::Ref<engine::Canvas> _canvas;
    std::string _message;
};

}  // namespace krvo
