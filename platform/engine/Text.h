// UTF-8 helpers that count in Unicode code points, so text is never cut inside a character.
// Pure functions; any thread. A byte that is not part of a well-formed sequence counts as one
// code point of its own (U+FFFD when converted); nothing here fails on bad input.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

inline constexpr size_t npos = std::string::npos;
inline constexpr char32_t REPLACEMENT = U'\uFFFD';

[[nodiscard]] bool IsValidUtf8(std::string_view text);
// The Unicode White_Space property.
[[nodiscard]] bool IsWhiteSpace(char32_t codePoint);
[[nodiscard]] size_t CodePointCount(std::string_view text);
// The first codePoints code points (all of the text when it has fewer).
[[nodiscard]] std::string Left(std::string_view text, size_t codePoints);
// countCp code points from code point startCp; clamped to the text, never throws.
[[nodiscard]] std::string Substr(std::string_view text, size_t startCp, size_t countCp = npos);
[[nodiscard]] std::u32string ToUtf32(std::string_view text);
// Surrogates and values past U+10FFFF become U+FFFD.
[[nodiscard]] std::string ToUtf8(std::u32string_view text);
// Removes Unicode white space (tabs, spaces, no-break and ideographic spaces, ...) at both ends.
[[nodiscard]] std::string Trim(std::string_view text);
[[nodiscard]] std::string ToLowerAscii(std::string_view text);
[[nodiscard]] std::string ToUpperAscii(std::string_view text);
// Every code point mapped to its simple upper case by the C.UTF-8 tables ("nhậnquà" gives
// "NHẬNQUÀ"); ASCII only where that locale is missing. Malformed bytes become U+FFFD.
[[nodiscard]] std::string ToUpper(std::string_view text);
[[nodiscard]] bool StartsWith(std::string_view text, std::string_view prefix);
[[nodiscard]] bool EndsWith(std::string_view text, std::string_view suffix);
// Empty pieces are kept: "a,,b" gives three pieces and "" gives one empty piece.
[[nodiscard]] std::vector<std::string> Split(std::string_view text, char separator);
// Replaces every occurrence, left to right, without rescanning replaced text.
// Throws engine::Error when from is empty.
[[nodiscard]] std::string ReplaceAll(std::string_view text, std::string_view from,
                                     std::string_view to);

}  // namespace engine::text
