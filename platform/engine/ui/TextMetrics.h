// How wide a character is and how tall a line is at a font size. Headless the metric is a
// fixed advance (half the font size per character, one font size per line); a renderer
// installs a real font with TextMetrics::Install. Main thread only.
#pragma once

#include <memory>

namespace engine {

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    [[nodiscard]] virtual float Advance(char32_t character, float fontSize, bool bold) const = 0;
    [[nodiscard]] virtual float LineHeight(float fontSize) const = 0;

    // The metric in use (the fixed one unless another was installed).
    [[nodiscard]] static const TextMetrics& Current();
    // Null puts the fixed metric back.
    static void Install(std::unique_ptr<TextMetrics> metrics);
};

class FixedTextMetrics final : public TextMetrics {
public:
    static constexpr float ADVANCE = 0.5f;  // of the font size

    [[nodiscard]] float Advance(char32_t character, float fontSize, bool bold) const override;
    [[nodiscard]] float LineHeight(float fontSize) const override { return fontSize; }
};

}  // namespace engine
