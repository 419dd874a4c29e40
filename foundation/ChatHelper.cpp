#include "foundation/ChatHelper.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstdio>
#include <memory>

#include "platform/engine/Log.h"
#include "platform/engine/Text.h"

namespace krvo {

namespace {

// Each character as \x{...}: taken literally whatever it means in a pattern.
std::string LiteralWithGaps(std::string_view word) {
    std::string pattern;
    for (char32_t c : engine::text::ToUtf32(word)) {
        if (!pattern.empty()) {
            pattern += "\\s*";
        }
        char code[16];
        std::snprintf(code, sizeof code, "\\x{%X}", static_cast<unsigned>(c));
        pattern += code;
    }
    return pattern;
}

using Code = std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)>;
using MatchData = std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)>;

}  // namespace

std::string ChatHelper::Filter(std::string_view input, const std::vector<std::string>& badWords) {
    std::string alternatives;
    for (const std::string& word : badWords) {
        if (word.empty()) {
            continue;
        }
        if (!alternatives.empty()) {
            alternatives += "|";
        }
        alternatives += LiteralWithGaps(word);
    }
    const std::string text = engine::text::ToUtf8(engine::text::ToUtf32(input));
    if (alternatives.empty()) {
        return text;
    }
    const std::string pattern = "\\b(" + alternatives + ")\\b";
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    Code code(
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                      PCRE2_UTF | PCRE2_UCP | PCRE2_CASELESS, &errorCode, &errorOffset, nullptr),
        pcre2_code_free);
    if (!code) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(errorCode, message, sizeof message);
        engine::Log::Error(std::string("ChatHelper: bad-word pattern refused: ") +
                           reinterpret_cast<const char*>(message));
        return text;
    }
    MatchData match(pcre2_match_data_create_from_pattern(code.get(), nullptr),
                    pcre2_match_data_free);
    std::string masked;
    PCRE2_SIZE at = 0;
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    while (at <= text.size()) {
        const int found =
            pcre2_match(code.get(), subject, text.size(), at, 0, match.get(), nullptr);
        if (found < 0) {
            break;
        }
        const PCRE2_SIZE* span = pcre2_get_ovector_pointer(match.get());
        masked.append(text, at, span[0] - at);
        const size_t characters =
            engine::text::CodePointCount(std::string_view(text).substr(span[0], span[1] - span[0]));
        masked.append(characters, '*');
        // Every alternative holds a character, so a match is never empty.
        at = span[1] > span[0] ? span[1] : span[1] + 1;
    }
    if (at < text.size()) {
        masked.append(text, at, std::string::npos);
    }
    return masked;
}

}  // namespace krvo
