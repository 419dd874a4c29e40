/*
 * Keeps one process-wide metric in a function-local static and falls back to the fixed one while
 * none is installed.
 */
#include "platform/engine/ui/TextMetrics.h"

namespace engine {
namespace {

std::unique_ptr<TextMetrics>& Installed() {
    static std::unique_ptr<TextMetrics> installed;
    return installed;
}

}  // namespace

const TextMetrics& TextMetrics::Current() {
    static const FixedTextMetrics fixed;
    if (Installed()) {
        return *Installed();
    }
    return fixed;
}

// Destroys the previous metric, so a reference from Current must not be used after this call.
void TextMetrics::Install(std::unique_ptr<TextMetrics> metrics) {
    Installed() = std::move(metrics);
}

float FixedTextMetrics::Advance(char32_t character, float fontSize, bool /*bold*/) const {
    return character == U'\n' ? 0.0f : fontSize * ADVANCE;
}

}  // namespace engine
