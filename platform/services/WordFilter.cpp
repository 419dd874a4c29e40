#include "platform/services/WordFilter.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstdio>
#include <memory>
#include <optional>

#include "platform/engine/Log.h"
#include "platform/engine/Text.h"

namespace platform {

namespace {

using Code = std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)>;
using MatchData = std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)>;

// Each character as \x{...}: taken literally whatever it means in a pattern. The gaps are
// possessive (they never give white space back), which is the same match as a plain "\s*"
// before a character that is not white space, and keeps a run of spaces linear. A run of white
// space inside the word itself becomes one or more white space characters. Empty when the word
// has nothing but white space.
std::string LiteralWithGaps(std::string_view word) {
    std::string pattern;
    bool gap = false;
    for (char32_t c : engine::text::ToUtf32(word)) {
        if (engine::text::IsWhiteSpace(c)) {
            gap = !pattern.empty();
            continue;
        }
        if (!pattern.empty()) {
            pattern += gap ? "\\s++" : "\\s*+";
        }
        gap = false;
        char code[16];
        std::snprintf(code, sizeof code, "\\x{%X}", static_cast<unsigned>(c));
        pattern += code;
    }
    return pattern;
}

std::string PcreMessage(int errorCode) {
    PCRE2_UCHAR message[256];
    pcre2_get_error_message(errorCode, message, sizeof message);
    return reinterpret_cast<const char*>(message);
}

// One compiled piece of the word list, with its next match in the text.
struct Matcher {
    Code code{nullptr, pcre2_code_free};
    MatchData match{nullptr, pcre2_match_data_free};
    bool searched = false;
    bool exhausted = false;
    PCRE2_SIZE start = 0;
    PCRE2_SIZE end = 0;
};

// Words joined into a pattern at most this long before a new piece starts; PCRE2 refuses
// compiled patterns past 64 kB.
constexpr size_t PIECE_BYTES = 8 * 1024;

std::optional<Matcher> Compile(const std::string& alternatives, int& errorCode) {
    const std::string pattern = "\\b(" + alternatives + ")\\b";
    PCRE2_SIZE errorOffset = 0;
    Matcher matcher;
    matcher.code.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                     PCRE2_UTF | PCRE2_UCP | PCRE2_CASELESS, &errorCode,
                                     &errorOffset, nullptr));
    if (!matcher.code) {
        return std::nullopt;
    }
    matcher.match.reset(pcre2_match_data_create_from_pattern(matcher.code.get(), nullptr));
    if (!matcher.match) {
        errorCode = PCRE2_ERROR_NOMEMORY;
        return std::nullopt;
    }
    return matcher;
}

std::string Join(const std::vector<std::string>& words, size_t begin, size_t end) {
    std::string out;
    for (size_t i = begin; i < end; ++i) {
        out += (out.empty() ? "" : "|") + words[i];
    }
    return out;
}

// Compiles words[begin, end) into one or more matchers in list order, halving a piece that
// PCRE2 refuses. False when a single word cannot be compiled.
bool CompilePieces(const std::vector<std::string>& words, size_t begin, size_t end,
                   std::vector<Matcher>& out) {
    int errorCode = 0;
    if (std::optional<Matcher> matcher = Compile(Join(words, begin, end), errorCode)) {
        out.push_back(std::move(*matcher));
        return true;
    }
    if (end - begin == 1) {
        engine::Log::Error("WordFilter: bad-word pattern refused: " + PcreMessage(errorCode));
        return false;
    }
    const size_t middle = begin + (end - begin) / 2;
    return CompilePieces(words, begin, middle, out) && CompilePieces(words, middle, end, out);
}

std::optional<std::vector<Matcher>> BuildMatchers(const std::vector<std::string>& badWords) {
    std::vector<std::string> words;
    for (const std::string& word : badWords) {
        std::string pattern = LiteralWithGaps(word);
        if (!pattern.empty()) {
            words.push_back(std::move(pattern));
        }
    }
    std::vector<Matcher> matchers;
    size_t begin = 0;
    while (begin < words.size()) {
        size_t end = begin + 1;
        size_t bytes = words[begin].size();
        while (end < words.size() && bytes + words[end].size() + 1 <= PIECE_BYTES) {
            bytes += words[end].size() + 1;
            ++end;
        }
        if (!CompilePieces(words, begin, end, matchers)) {
            return std::nullopt;
        }
        begin = end;
    }
    return matchers;
}

std::string Stars(std::string_view text) {
    return std::string(engine::text::CodePointCount(text), '*');
}

}  // namespace

std::string WordFilter::Mask(std::string_view input, const std::vector<std::string>& badWords) {
    const std::string text = engine::text::ToUtf8(engine::text::ToUtf32(input));
    std::optional<std::vector<Matcher>> matchers = BuildMatchers(badWords);
    if (!matchers) {
        // Never let a text through unchecked.
        return Stars(text);
    }
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    std::string masked;
    PCRE2_SIZE at = 0;
    for (;;) {
        // Each piece keeps its next match; only those left behind search again, so every
        // piece walks the text once. At the same start the earlier piece wins, as the earlier
        // alternative does inside one pattern.
        Matcher* next = nullptr;
        for (Matcher& matcher : *matchers) {
            if (!matcher.exhausted && (!matcher.searched || matcher.start < at)) {
                const int found = pcre2_match(matcher.code.get(), subject, text.size(), at, 0,
                                              matcher.match.get(), nullptr);
                matcher.searched = true;
                if (found == PCRE2_ERROR_NOMATCH) {
                    matcher.exhausted = true;
                } else if (found < 0) {
                    engine::Log::Error("WordFilter: matching failed: " + PcreMessage(found));
                    return masked + Stars(std::string_view(text).substr(at));
                } else {
                    const PCRE2_SIZE* span = pcre2_get_ovector_pointer(matcher.match.get());
                    matcher.start = span[0];
                    matcher.end = span[1];
                }
            }
            if (!matcher.exhausted && (!next || matcher.start < next->start)) {
                next = &matcher;
            }
        }
        if (!next) {
            break;
        }
        masked.append(text, at, next->start - at);
        masked += Stars(std::string_view(text).substr(next->start, next->end - next->start));
        // Every alternative holds a character, so a match is never empty.
        at = next->end;
    }
    masked.append(text, at, std::string::npos);
    return masked;
}

}  // namespace platform
