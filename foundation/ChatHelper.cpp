#include "foundation/ChatHelper.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstdio>
#include <memory>

#include "platform/engine/Log.h"
#include "platform/engine/Text.h"

namespace krvo {
namespace {

// Each character taken literally: \Q..\E cannot hold "\E" itself, so every code point is
// written as a \x{...} escape.
std::string LiteralCharacters(const std::string& word) {
    std::string out;
    std::u32string points = engine::text::ToUtf32(word);
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0)
            out += "\\s*";
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "\\x{%X}", static_cast<unsigned>(points[i]));
        out += buffer;
    }
    return out;
}

struct CodeDeleter {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchDeleter {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};

}  // namespace

std::string ChatHelper::Filter(const std::string& input, const std::vector<std::string>& badWords) {
    if (!engine::text::IsValidUtf8(input))
        return input;
    std::string alternatives;
    for (const auto& word : badWords) {
        if (word.empty() || !engine::text::IsValidUtf8(word))
            continue;
        if (!alternatives.empty())
            alternatives += "|";
        alternatives += LiteralCharacters(word);
    }
    if (alternatives.empty())
        return input;
    std::string pattern = "\\b(" + alternatives + ")\\b";
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    std::unique_ptr<pcre2_code, CodeDeleter> code(
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                      PCRE2_UTF | PCRE2_UCP | PCRE2_CASELESS, &error, &errorOffset, nullptr));
    if (!code) {
        engine::Log::Error("[ChatHelper] cannot build the word filter");
        return input;
    }
    std::unique_ptr<pcre2_match_data, MatchDeleter> match(
        pcre2_match_data_create_from_pattern(code.get(), nullptr));
    std::string out;
    size_t at = 0;
    while (at <= input.size()) {
        int rc = pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(input.data()), input.size(),
                             at, 0, match.get(), nullptr);
        if (rc < 0)
            break;
        PCRE2_SIZE* span = pcre2_get_ovector_pointer(match.get());
        size_t begin = span[0], end = span[1];
        // Every word has a character, so a match is never empty; stop rather than loop.
        if (end <= begin)
            break;
        out.append(input, at, begin - at);
        out.append(engine::text::CodePointCount(std::string_view(input).substr(begin, end - begin)),
                   '*');
        at = end;
    }
    if (at < input.size())
        out.append(input, at, std::string::npos);
    return out;
}

}  // namespace krvo
