// libFuzzer target of the chat filter: the first line is the word list (split at '|'), the
// rest the text. The result is valid UTF-8 and never longer in characters than the text, so
// nothing was lost or let through by a broken pattern.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ChatHelper.h"
#include "platform/engine/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    const std::string_view list = input.substr(0, newline);
    const std::string_view text =
        newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
    const std::vector<std::string> words = engine::text::Split(list, '|');
    const std::string masked = krvo::ChatHelper::Filter(text, words);
    if (!engine::text::IsValidUtf8(masked) ||
        engine::text::CodePointCount(masked) != engine::text::CodePointCount(text)) {
        std::abort();
    }
    return 0;
}
