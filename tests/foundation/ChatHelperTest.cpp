/*
 * Runs ChatHelper::Filter over chat texts and compares the result with the expected masking. The
 * text and the word list are both passed in, so a case needs no other setup. The first tests fix
 * the matching rules on short inputs; the later ones stretch them with thousands of words, long
 * runs of spaces and a word too large to match.
 */
#include "foundation/ChatHelper.h"

#include <gtest/gtest.h>

#include "platform/engine/Log.h"

namespace {

using krvo::ChatHelper;

TEST(ChatHelperTest, ListedWordsAreMaskedWholeInAnyCaseAndSpacing) {
    struct Case {
        const char* input;
        std::vector<std::string> words;
        const char* masked;
    };
    const Case cases[] = {
        {"a badword here", {"badword"}, "a ******* here"},
        {"BadWord!", {"badword"}, "*******!"},
        {"b a d word", {"badword"}, "**********"},
        {"notbadwords", {"badword"}, "notbadwords"},
        {"x.y and x y", {"x.y"}, "*** and x y"},  // taken literally, "." is no wildcard
        {"one two", {"one", "two"}, "*** ***"},
        {"đồ ngốc nhé", {"ngốc"}, "đồ **** nhé"},  // counted in characters, not bytes
        {"\\E(", {"\\E("}, "\\E("},  // no word boundary at a symbol: left alone, no crash
        {"text", {}, "text"},
        {"text", {""}, "text"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChatHelper::Filter(c.input, c.words), c.masked) << c.input;
}

TEST(ChatHelperTest, InvalidUtf8BecomesReplacementCharactersAndIsStillFiltered) {
    // The byte 0xFF cannot occur in UTF-8. It comes out as U+FFFD, which is three bytes, and still
    // ends the word before it, so "bad" is masked.
    const std::string bad = "bad\xff word";
    EXPECT_EQ(ChatHelper::Filter(bad, {"bad"}), "***\xEF\xBF\xBD word");
}

}  // namespace

namespace {

std::vector<std::string> ManyWords(size_t count) {
    std::vector<std::string> words;
    // The closing x stops one word from being the beginning of another: without it "word1" would
    // also begin "word1500".
    for (size_t i = 0; i < count; ++i)
        words.push_back("word" + std::to_string(i) + "x");
    return words;
}

TEST(ChatHelperTest, ALongWordListStillMasksEveryWordInListOrder) {
    const std::vector<std::string> words = ManyWords(3000);
    EXPECT_EQ(ChatHelper::Filter("word0x and word1500x and word2999x ok", words),
              "****** and ********* and ********* ok");
    // Where two listed words start at the same place, the one listed first wins, as one
    // alternation would have it: "ab" before "ab c" leaves " c".
    std::vector<std::string> overlapping = ManyWords(2000);
    overlapping.push_back("ab");
    // About 2000 words lie between the two, so list order has to hold across the whole list and
    // not just between neighbours.
    overlapping.insert(overlapping.begin(), "ab c");
    EXPECT_EQ(ChatHelper::Filter("ab c", overlapping), "****");
    std::swap(overlapping.front(), overlapping.back());
    EXPECT_EQ(ChatHelper::Filter("ab c", overlapping), "** c");
}

TEST(ChatHelperTest, RunsOfWhiteSpaceAreHandledAsAnyOther) {
    const std::string spaces(20000, ' ');
    const std::vector<std::string> words{"abc", "a b", "a   c", "   "};
    struct Case {
        std::string input;
        std::string masked;
    };
    // "a b" matches a, 20000 spaces and b as one word, hence 20002 stars; with x at the end the
    // same run must come back untouched.
    const Case cases[] = {
        {spaces, spaces},
        {"a" + spaces + "b", std::string(20002, '*')},
        {"a" + spaces + "x", "a" + spaces + "x"},
        {"a c", "***"},  // white space inside a listed word: one or more
        {"ac", "ac"},
        {"x " + spaces + "abc" + spaces, "x " + spaces + "***" + spaces},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.size());
        EXPECT_EQ(ChatHelper::Filter(c.input, words), c.masked);
    }
}

TEST(ChatHelperTest, AWordNoPatternCanHoldMasksTheWholeTextInsteadOfNone) {
    engine::LogCapture log;
    const std::string huge(40000, 'q');
    // One unusable word is enough to hide all 11 characters, the space included, although "abc"
    // does not occur in the text.
    EXPECT_EQ(ChatHelper::Filter("hello there", {"abc", huge}), "***********");
    EXPECT_TRUE(log.Contains("WordFilter")) << "the filter under ChatHelper says why";
}

}  // namespace
