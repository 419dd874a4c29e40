/*
 * Tables of inputs and expected results drive two text functions: one shortens a text to a number
 * of characters and appends "...", the other swaps a range of characters for another text. One
 * loop walks each table and streams the row's input into the failure message, so a bad row is
 * named and the rest still run. Both functions refuse impossible numbers by throwing krvo::Error,
 * which has its own tests.
 */
#include "foundation/StringUtils.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/Error.h"

namespace {

using krvo::StringUtils;

struct CutCase {
    std::string text;
    int32_t length;
    std::string expected;
};

TEST(StringUtilsTest, CutString) {
    const CutCase cases[] = {
        {"abcdefghij", 8, "abcdefgh..."},
        {"abcd efghij", 5, "abcd..."},  // the fifth character is a space: trimmed first
        {"abcdefgh", 8, "abcdefgh"},    // exactly the length: unchanged
        {"abc", 8, "abc"},
        {"  abc  ", 8, "  abc  "},  // short texts are not trimmed
        {"  abcdef", 4, "ab..."},   // leading space trimmed too
        {"abc", 0, "..."},
        {"", 0, ""},
        {"Nguyễn Văn Đức", 6, "Nguyễn..."},  // counts characters, not bytes
        {"Nguyễn", 6, "Nguyễn"},
        {"Bầu Cua 🎲🎲", 9, "Bầu Cua 🎲..."},
        {"ab\xC2\xA0"
         "cd",
         3, "ab..."},  // no-break space is white space
    };
    for (const CutCase& c : cases) {
        EXPECT_EQ(StringUtils::CutString(c.text, c.length), c.expected)
            << c.text << " / " << c.length;
    }
}

// Zero is a legal length and gives "..." for a non-empty text; below zero there is no sensible
// cut, so it throws.
TEST(StringUtilsTest, CutStringRefusesNegativeLength) {
    EXPECT_THROW((void)StringUtils::CutString("abc", -1), krvo::Error);
}

struct ReplaceCase {
    std::string text;
    int32_t start;
    int32_t count;
    std::string replacement;
    std::string expected;
};

TEST(StringUtilsTest, Replace) {
    const ReplaceCase cases[] = {
        {"hello world", 6, 5, "there", "hello there"},
        {"hello", 0, 0, ">", ">hello"},
        {"hello", 5, 0, "!", "hello!"},
        {"hello", 1, 3, "", "ho"},
        {"Đặng Văn", 0, 4, "Lê", "Lê Văn"},
        {"", 0, 0, "x", "x"},
    };
    for (const ReplaceCase& c : cases) {
        EXPECT_EQ(StringUtils::Replace(c.text, c.start, c.count, c.replacement), c.expected)
            << c.text;
    }
}

TEST(StringUtilsTest, ReplaceOutsideTheTextFails) {
    // "hello" has 5 characters. {4, 2} would end at 6, and {6, 0} starts past the end although it
    // removes nothing, while {5, 0} is a valid append. The INT32_MAX rows make start + count
    // exceed 32 bits, so a range check must not let that sum wrap round to a negative number.
    const std::pair<int32_t, int32_t> ranges[] = {{-1, 1}, {0, -1},        {4, 2},
                                                  {6, 0},  {1, INT32_MAX}, {INT32_MAX, INT32_MAX}};
    for (const auto& [start, count] : ranges) {
        EXPECT_THROW((void)StringUtils::Replace("hello", start, count, "x"), krvo::Error)
            << start << "," << count;
    }
}

}  // namespace
