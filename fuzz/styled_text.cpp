// libFuzzer target of the rich-text cut: any markup, any cut index, both modes. The cut shows
// no more characters than were kept plus the ellipsis, counted the way the layout counts them.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/engine/Text.h"
#include "ui/text/CutStyledText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    const size_t k = data[0];
    const bool lastMode = (data[1] & 1) != 0;
    const std::string_view markup(reinterpret_cast<const char*>(data + 2), size - 2);
    const size_t shown = krvo::CutStyledText::ShownCount(markup);
    const std::string cut = krvo::CutStyledText::Cut(markup, k, lastMode, "\u2026");
    if (k >= shown) {
        if (cut != markup) {
            std::abort();
        }
        return 0;
    }
    // Bytes that are no UTF-8 may stay as they came (the label shows each as one character);
    // a cut of valid text is valid.
    if (krvo::CutStyledText::ShownCount(cut) > k + 1 ||
        (engine::text::IsValidUtf8(markup) && !engine::text::IsValidUtf8(cut))) {
        std::abort();
    }
    return 0;
}
