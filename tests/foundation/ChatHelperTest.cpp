#include "foundation/ChatHelper.h"

#include <gtest/gtest.h>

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
    const std::string bad = "bad\xff word";
    EXPECT_EQ(ChatHelper::Filter(bad, {"bad"}), "***\xEF\xBF\xBD word");
}

}  // namespace
