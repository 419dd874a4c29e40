// libFuzzer target of the plain-label cut: any text, any cut index, both modes. The result
// holds at most the kept characters and the ellipsis, and never cuts inside a character.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/engine/Text.h"
#include "ui/text/CutNameAuto.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    const size_t k = data[0];
    const bool lastMode = (data[1] & 1) != 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::string cut = krvo::CutNameAuto::Cut(text, k, lastMode, "\u2026");
    const size_t n = engine::text::CodePointCount(text);
    if (k >= n ? cut != text : engine::text::CodePointCount(cut) > k + 1) {
        std::abort();
    }
    if (engine::text::IsValidUtf8(text) && !engine::text::IsValidUtf8(cut)) {
        std::abort();
    }
    return 0;
}
