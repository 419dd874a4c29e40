/*
 * Checks the UTF-8 helpers, mostly by running tables of input and expected output through them.
 * One rule ties the tests together: each malformed byte counts as one code point, so counting,
 * cutting and conversion to UTF-32 agree on positions even in broken text. Positions and lengths
 * are code points, not bytes. The tests share no state and can run in any order. Accented literals
 * are compared with results byte for byte, so the source and the compiled strings must both be
 * UTF-8.
 */
#include "platform/engine/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Error.h"

namespace {

namespace text = engine::text;

struct Utf8Case {
    std::string bytes;
    bool valid;
    size_t codePoints;
};

TEST(TextTest, ValidityAndCodePointCount) {
    // Some literals are split after an escape because a hex escape takes every hex digit that
    // follows, and b is one. The last entry passes its length, or the string would end at the
    // embedded null. The three bytes of the surrogate half count 3, not 1.
    const Utf8Case cases[] = {
        {"", true, 0},
        {"abc", true, 3},
        {"Tiến lên", true, 8},
        {"\xE2\x82\xAC", true, 1},      // euro sign
        {"\xF0\x9F\x83\x8F", true, 1},  // a card outside the basic plane
        {"a\xF0\x9F\x83\x8F"
         "b",
         true, 3},
        {"\x80", false, 1},              // stray continuation byte
        {"\xC3", false, 1},              // cut two-byte sequence
        {"\xE2\x82", false, 2},          // cut three-byte sequence
        {"\xC0\xAF", false, 2},          // overlong '/'
        {"\xE0\x80\xAF", false, 3},      // overlong '/'
        {"\xED\xA0\x80", false, 3},      // surrogate half
        {"\xF4\x90\x80\x80", false, 4},  // past U+10FFFF
        {"\xFF\xFE", false, 2},
        {std::string("a\0b", 3), true, 3},
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(text::IsValidUtf8(c.bytes), c.valid);
        EXPECT_EQ(text::CodePointCount(c.bytes), c.codePoints);
    }
}

struct CutCase {
    std::string input;
    size_t start;
    size_t count;
    std::string expected;
};

TEST(TextTest, SubstrAndLeftNeverCutInsideACharacter) {
    // Eight code points: start 5 is the V, start 8 is the end. Starting at or past the end gives
    // an empty string, not an exception, and a count that is too large stops at the end.
    const std::string vn = "Đặng Văn";
    const CutCase cases[] = {
        {vn, 0, 2, "Đặ"},
        {vn, 1, 3, "ặng"},
        {vn, 5, text::npos, "Văn"},
        {vn, 5, 100, "Văn"},
        {vn, 8, 1, ""},
        {vn, 50, 1, ""},
        {vn, 0, 0, ""},
        {"", 0, 3, ""},
        {"a\xF0\x9F\x83\x8F"
         "b",
         1, 1, "\xF0\x9F\x83\x8F"},
        {"a\xE2\x82"
         "b",
         1, 2, "\xE2\x82"},  // each bad byte is one code point
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.input + " @" + std::to_string(c.start));
        EXPECT_EQ(text::Substr(c.input, c.start, c.count), c.expected);
        // Left is Substr from 0, so those rows check both.
        if (c.start == 0) {
            EXPECT_EQ(text::Left(c.input, c.count), c.expected);
        }
    }
    EXPECT_EQ(text::Left(vn, 4), "Đặng");
    EXPECT_EQ(text::Left(vn, 99), vn);
}

TEST(TextTest, Utf32RoundTripAndReplacement) {
    EXPECT_EQ(text::ToUtf32("aĐ\xF0\x9F\x83\x8F"),
              (std::u32string{U'a', U'\u0110', U'\U0001F0CF'}));
    EXPECT_EQ(text::ToUtf8(text::ToUtf32("Tiến lên €")), "Tiến lên €");
    EXPECT_EQ(text::ToUtf32("a\xFF"
                            "b"),
              (std::u32string{U'a', text::REPLACEMENT, U'b'}));
    // One replacement per byte of the cut sequence, matching the count of 2 in the first table.
    EXPECT_EQ(text::ToUtf32("\xE2\x82"), (std::u32string{text::REPLACEMENT, text::REPLACEMENT}));

    // A surrogate and a value past U+10FFFF cannot be encoded, so each becomes EF BF BD, the
    // replacement character.
    const std::u32string bad{U'x', char32_t{0xD800}, char32_t{0x110000}, U'y'};
    EXPECT_EQ(text::ToUtf8(bad), "x\xEF\xBF\xBD\xEF\xBF\xBDy");
    // The last and first code points of each encoded length: one byte to 7F, two to 7FF, three to
    // FFFF, four beyond. An off-by-one in a length limit would break the round trip.
    const std::u32string edges{char32_t{0x7F},    char32_t{0x80},   char32_t{0x7FF},
                               char32_t{0x800},   char32_t{0xFFFF}, char32_t{0x10000},
                               char32_t{0x10FFFF}};
    const std::string encoded = text::ToUtf8(edges);
    EXPECT_TRUE(text::IsValidUtf8(encoded));
    EXPECT_EQ(text::ToUtf32(encoded), edges);
}

TEST(TextTest, TrimRemovesUnicodeWhiteSpaceOnly) {
    const std::pair<std::string, std::string> cases[] = {
        {"  name  ", "name"},
        {"\t\r\n name\n", "name"},
        {"\xC2\xA0name\xE3\x80\x80", "name"},      // no-break and ideographic space
        {"\xE2\x80\x83 a b \xE2\x80\xA8", "a b"},  // em space, line separator
        {"   ", ""},
        {"", ""},
        {"\xE2\x80\x8B"
         "a",
         "\xE2\x80\x8B"
         "a"},               // zero-width space is not white space
        {" \xFF ", "\xFF"},  // a bad byte is kept, not trimmed
        {"inner  space", "inner  space"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(text::Trim(input), expected) << testing::PrintToString(input);
    }
}

TEST(TextTest, AsciiCaseLeavesOtherCharactersAlone) {
    EXPECT_EQ(text::ToLowerAscii("HeLLo Đ 123"), "hello Đ 123");
    EXPECT_EQ(text::ToUpperAscii("hello đ z"), "HELLO đ Z");
}

TEST(TextTest, UpperCaseMapsEveryScriptAndKeepsBlanksAndDigits) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"nhậnquà", "NHẬNQUÀ"},       {" đồng  bạc 2024 ", " ĐỒNG  BẠC 2024 "},
        {"straße", "STRAßE"},  // one code point for one: ß has no single upper case
        {"ñandú ÿ", "ÑANDÚ Ÿ"},       {"привет", "ПРИВЕТ"},
        {"ALREADY UP", "ALREADY UP"}, {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::ToUpper(c.in), c.out) << c.in;
    }
    // Unlike Trim, which leaves a bad byte as it is, upper-casing puts the replacement character
    // in its place.
    EXPECT_EQ(text::ToUpper("a\xFF"
                            "b"),
              "A\xEF\xBF\xBD"
              "B")
        << "a malformed byte is replaced";
}

TEST(TextTest, StartsAndEndsWith) {
    EXPECT_TRUE(text::StartsWith("version 1.2", "version"));
    EXPECT_TRUE(text::StartsWith("abc", ""));
    EXPECT_FALSE(text::StartsWith("ab", "abc"));
    EXPECT_TRUE(text::EndsWith("file.json", ".json"));
    EXPECT_FALSE(text::EndsWith("json", "file.json"));
}

TEST(TextTest, SplitKeepsEmptyPieces) {
    using Pieces = std::vector<std::string>;
    // n separators give n + 1 pieces, so even an empty input gives one empty piece and not an
    // empty vector.
    const std::pair<std::string, Pieces> cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"a,,b", {"a", "", "b"}},
        {",a,", {"", "a", ""}},
        {"", {""}},
        {",", {"", ""}},
        {"plain", {"plain"}},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(text::Split(input, ','), expected) << input;
    }
}

TEST(TextTest, ReplaceAllDoesNotRescanReplacements) {
    struct Case {
        std::string input, from, to, expected;
    };
    // The search goes on behind the inserted text. With a to aa, aaa gives six letters, where
    // rescanning would not end; with aa to a, aaaa has two matches and gives aa, where rescanning
    // would shrink it to a.
    const Case cases[] = {
        {"a-b-c", "-", "+", "a+b+c"},
        {"aaa", "a", "aa", "aaaaaa"},
        {"aaaa", "aa", "a", "aa"},
        {"{0} and {0}", "{0}", "Đ", "Đ and Đ"},
        {"none here", "x", "y", "none here"},
        {"", "x", "y", ""},
        {"remove me", " me", "", "remove"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text::ReplaceAll(c.input, c.from, c.to), c.expected) << c.input;
    }
    // An empty search text would match at every position.
    EXPECT_THROW((void)text::ReplaceAll("abc", "", "x"), engine::Error);
}

}  // namespace
