/*
 * Checks how markup becomes styled runs of text and how labels are measured. The parser tests call
 * static RichText functions, while the measuring tests put Text components on scene objects. Both
 * sides meet in the last test, where a rich label is measured by its parsed text and not by its
 * markup.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RichText.h"

namespace engine {
namespace {

TEST(UiRichText, TagsTable) {
    struct Case {
        const char* markup;
        std::string plain;
        size_t runs;
    };
    // A run is a stretch of text with one style, so nested tags around the same text give one run
    // and adjacent tags give two. Unknown tags, bad values and stray closing tags stay as literal
    // text, an unclosed tag holds to the end, and empty markup gives no run at all.
    const Case cases[] = {
        {"plain", "plain", 1},
        {"<b>bold</b> rest", "bold rest", 2},
        {"<i>a</i><b>b</b>", "ab", 2},
        {"<color=#FF0000>red</color>", "red", 1},
        {"<color=#00FF0080>half</color>", "half", 1},
        {"<color=red>named</color>", "named", 1},
        {"<size=30>big</size>", "big", 1},
        {"<b><i>both</i></b>", "both", 1},
        {"<u>unknown</u>", "<u>unknown</u>", 1},
        {"<color=#12>bad</color>", "<color=#12>bad</color>", 1},
        {"<size=-3>neg</size>", "<size=-3>neg</size>", 1},
        {"a < b > c", "a < b > c", 1},
        {"</b>stray", "</b>stray", 1},
        {"<b>unclosed", "unclosed", 1},
        {"&lt;b&gt; &amp; &unknown;", "<b> & &unknown;", 1},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(RichText::PlainText(c.markup), c.plain);
        EXPECT_EQ(RichText::Parse(c.markup).size(), c.runs);
    }
}

TEST(UiRichText, RunsCarryTheirStyle) {
    const std::vector<RichTextRun> runs =
        RichText::Parse("x<b>y<color=#0000FF><size=20>z</size></color></b>");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_FALSE(runs[0].bold);
    EXPECT_TRUE(runs[1].bold);
    // A style that no tag has set is left without a value, so it can be told apart from an
    // explicit colour.
    EXPECT_FALSE(runs[1].color.has_value());
    EXPECT_EQ(runs[2].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(runs[2].size, 20.0f);
}

TEST(UiRichText, EscapedOutsideTextDisplaysAsItself) {
    const std::string hostile[] = {"<b>boss</b>", "<color=red>x", "&lt;",   "a&b<c>d",
                                   "</size>",     "<<>>",         "Tên <i>"};
    // Each text must come back unchanged in a single bold run. A tag taken from inside it would
    // split the run or lose characters, and "&lt;" shows that the ampersand has to be escaped as
    // well.
    for (const std::string& text : hostile) {
        SCOPED_TRACE(text);
        const std::string markup = "<b>" + RichText::Escape(text) + "</b>";
        const std::vector<RichTextRun> runs = RichText::Parse(markup);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].text, text);
        EXPECT_TRUE(runs[0].bold);
    }
}

class UiText : public enginetest::EngineTest {};

TEST_F(UiText, MeasuresWithTheFixedMetric) {
    RectTransform& rect = CreateUiObject("label");
    rect.SetSizeDelta({70, 20});
    Text& label = rect.Object().AddComponent<Text>();
    label.SetFontSize(20);  // 10 per character
    label.SetText("hello world");
    EXPECT_FLOAT_EQ(label.PreferredWidth(), 110.0f);
    // "hello " takes 60 of the 70 available and "world" needs 50 more, so there are two lines of
    // 20. The preferred width above ignores wrapping.
    EXPECT_FLOAT_EQ(label.PreferredHeight(), 40.0f);  // wraps after "hello "
    label.SetWordWrapping(false);
    EXPECT_FLOAT_EQ(label.PreferredHeight(), 20.0f);
    const std::vector<LaidOutCharacter> laid = label.Layout();
    ASSERT_EQ(laid.size(), 11u);
    EXPECT_FLOAT_EQ(laid[10].right, 110.0f);
}

TEST_F(UiText, RichLabelMeasuresOnlyWhatIsShown) {
    // Held as a Text reference, so the calls below must reach the rich behaviour through the base
    // class.
    Text& label = CreateUiObject("label").Object().AddComponent<RichText>();
    label.SetFontSize(10);
    label.SetText("<b>ab</b><size=40>c</size>");
    EXPECT_EQ(label.DisplayedText(), "abc");
    // At half the font size per character, a and b take 5 each and c, at size 40, takes 20.
    EXPECT_FLOAT_EQ(label.PreferredWidth(), 5 + 5 + 20);
}

}  // namespace
}  // namespace engine
