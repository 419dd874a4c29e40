/*
 * Checks how labels too long for their width are shortened with an ellipsis, and how two small
 * text components pass on text and sorting settings. A label is placed with a fixed width and font
 * size, a frame is stepped, and the cutter rewrites the label's text, which the test reads back.
 * The plain cutter keeps room for the ellipsis, while the styled one does not and keeps markup
 * balanced. Both remember their own result in OldText, and a text written later is cut on the next
 * frame.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Text.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Text.h"
#include "ui/UiKitTestSupport.h"
#include "ui/text/CutNameAuto.h"
#include "ui/text/CutStyledText.h"
#include "ui/text/SyncStyledText.h"
#include "ui/text/TextSprite.h"

namespace uitest {
namespace {

using krvo::CutNameAuto;
using krvo::CutStyledText;

// At font size 20 the headless metric gives every character, the ellipsis included, 10 units.
constexpr float FONT_SIZE = 20.0f;
const std::string SHORT_NAME = "Nguyễn Văn An";                 // 13 code points
const std::string LONG_NAME = "Tôn Nữ Thị Phương Thảo 2024vn";  // 29 code points

class TextFitting : public UiKitTest {
protected:
    // Label and Cutter must belong together: engine::Text with CutNameAuto, engine::RichText with
    // CutStyledText. The width is in the same units as the font metric, so 140 is room for
    // fourteen characters. The cutter is returned since the label can be reached from its object.
    template <class Label, class Cutter>
    Cutter& PlaceLabel(const std::string& text, float width, bool lastMode = true,
                       float offset = 0.0f) {
        engine::SceneObject& object = Place([&](engine::SceneObject& root) {
            Rect(root).SetSizeDelta({width, 40});
            auto& label = root.AddComponent<Label>();
            label.SetFontSize(FONT_SIZE);
            label.SetText(text);
            auto& cutter = root.AddComponent<Cutter>();
            cutter.SetLastMode(lastMode);
            cutter.SetOffset(offset);
        });
        return *object.GetComponent<Cutter>();
    }
    static std::string Shown(const engine::Component& c) {
        // Looking up engine::Text serves both kinds of label, because the lookup finds a RichText
        // too.
        return c.Object().GetComponent<engine::Text>()->GetText();
    }
    static void Write(const engine::Component& c, const std::string& text) {
        c.Object().GetComponent<engine::Text>()->SetText(text);
    }
};

// One row of the plain label table. The name becomes part of the test's name, so it must be unique
// and use only letters, digits and underscores.
struct PlainCase {
    const char* name;
    std::string text;
    float width;
    bool lastMode;
    float offset;
    std::string expected;
};
// GoogleTest finds this by argument type and prints the row's name in a failure instead of the raw
// bytes of the struct.
void PrintTo(const PlainCase& c, std::ostream* out) {
    *out << c.name;
}

class PlainLabelCuts : public TextFitting, public ::testing::WithParamInterface<PlainCase> {};

TEST_P(PlainLabelCuts, OnTheFirstFrame) {
    const PlainCase& c = GetParam();
    auto& cutter = PlaceLabel<engine::Text, CutNameAuto>(c.text, c.width, c.lastMode, c.offset);
    core.Step();
    EXPECT_EQ(Shown(cutter), c.expected);
    EXPECT_TRUE(engine::text::IsValidUtf8(Shown(cutter)));
    // The cutter must store the text after the cut, not the one it was given, or it would take its
    // own result for new text on the next frame.
    EXPECT_EQ(cutter.OldText(), c.expected);
}

// Character i ends at 10 * i + 10, with 10 more for the ellipsis, and the cut falls at the first i
// where the sum reaches the width. At 140 that is i = 12, so twelve characters stay; width 160
// with offset 20 gives the same. In the middle mode those twelve are seven from the start and the
// last five. At 60 the cut is at i = 4, too few for a tail of five, so the end is cut instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlainLabelCuts,
    ::testing::Values(
        PlainCase{"FitsWithRoomToSpare", SHORT_NAME, 200, true, 0, SHORT_NAME},
        // The last character plus the reserved ellipsis end 1 unit inside the width.
        PlainCase{"FitsExactlyWithTheEllipsisReserved", SHORT_NAME, 141, true, 0, SHORT_NAME},
        PlainCase{"OneCharacterTooLong", SHORT_NAME, 140, true, 0, "Nguyễn Văn A…"},
        PlainCase{"OffsetTakesWidth", SHORT_NAME, 160, true, 20, "Nguyễn Văn A…"},
        PlainCase{"MiddleKeepsTheTail", LONG_NAME, 140, false, 0, "Tôn Nữ …024vn"},
        PlainCase{"MiddleWithFewerThanFiveFittingCutsAtTheEnd", LONG_NAME, 60, false, 0, "Tôn …"},
        PlainCase{"NothingFitsLeavesTheEllipsis", SHORT_NAME, 10, true, 0, "…"},
        PlainCase{"EmptyTextStaysEmpty", "", 10, true, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextFitting, PlainLabelIsSetToOverflowAndLeftUnwrapped) {
    auto& cutter = PlaceLabel<engine::Text, CutNameAuto>(SHORT_NAME, 200);
    core.Step();
    EXPECT_FALSE(cutter.Object().GetComponent<engine::Text>()->WordWrapping());
}

TEST_F(TextFitting, CustomEllipsisIsReservedByItsOwnWidth) {
    auto& cutter = PlaceLabel<engine::Text, CutNameAuto>(SHORT_NAME, 140);
    // Set before the first step, since that is when the text is measured and cut. Ten characters
    // stay where the one-character ellipsis would leave twelve.
    cutter.SetDotText("...");  // 30 units: i = 10 gives 30 + 100 + 10 = 140
    core.Step();
    EXPECT_EQ(Shown(cutter), "Nguyễn Văn...");
}

TEST_F(TextFitting, NewLongTextIsCutOnTheNextFrameAndTheCutTextIsNotCutAgain) {
    auto& cutter = PlaceLabel<engine::Text, CutNameAuto>("An", 140);
    core.Step();
    EXPECT_EQ(Shown(cutter), "An");
    Write(cutter, SHORT_NAME);
    // Writing to the label does not cut it; the full text stays until the cutter's next frame.
    EXPECT_EQ(Shown(cutter), SHORT_NAME);
    core.Step();
    EXPECT_EQ(Shown(cutter), "Nguyễn Văn A…");
    Frames(5);
    EXPECT_EQ(Shown(cutter), "Nguyễn Văn A…");
}

TEST_F(TextFitting, FullTextWrittenEveryFrameIsCutFromTheFullTextEachTime) {
    auto& cutter = PlaceLabel<engine::Text, CutNameAuto>(SHORT_NAME, 140);
    for (int frame = 0; frame < 4; ++frame) {
        // Each write replaces the cut text with one that differs from OldText, so the cutter has
        // to work again every frame and must start from the full name.
        Write(cutter, SHORT_NAME);
        core.Step();
        EXPECT_EQ(Shown(cutter), "Nguyễn Văn A…") << "frame " << frame;
    }
}

// One row for the bare cut function, where k is the number of code points to keep rather than a
// width.
struct CutCase {
    const char* name;
    std::string text;
    size_t k;
    bool lastMode;
    std::string expected;
};
void PrintTo(const CutCase& c, std::ostream* out) {
    *out << c.name;
}

class CutAtCodePoints : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutAtCodePoints, NeverInsideACharacter) {
    const CutCase& c = GetParam();
    // Called directly, with no scene or font, so only the splitting is tested here.
    EXPECT_EQ(CutNameAuto::Cut(c.text, c.k, c.lastMode, "…"), c.expected);
}

// Keeping k characters in the middle mode means k - 5 from the start and the last five: with k = 5
// the start is empty and only the tail follows the ellipsis. A k at or past the length returns the
// text unchanged in either mode. In the decomposed case k = 2 keeps the Y and the e but drops the
// accent, since marks are not grouped with their letter.
INSTANTIATE_TEST_SUITE_P(
    Cases, CutAtCodePoints,
    ::testing::Values(CutCase{"EndAfterAccentedLetter", "Đặng Thùy Trâm", 2, true, "Đặ…"},
                      CutCase{"EndAtZero", "Đặng", 0, true, "…"},
                      CutCase{"IndexAtLengthKeepsText", "Đặng", 4, true, "Đặng"},
                      CutCase{"IndexPastLengthKeepsText", "Đặng", 9, false, "Đặng"},
                      CutCase{"MiddleAtExactlyFive", "Lưu Quang Vũ", 5, false, "…ng Vũ"},
                      CutCase{"MiddleOnShortTextFallsBackToEnd", "Vũ", 1, false, "V…"},
                      // NFD: the combining acute stays a code point of its own.
                      CutCase{"DecomposedMarkIsItsOwnCodePoint", "Ye\u0301n", 2, true, "Ye…"}),
    [](const auto& info) { return std::string(info.param.name); });

struct StyledCase {
    const char* name;
    std::string text;
    float width;
    bool lastMode;
    std::string expected;
};
void PrintTo(const StyledCase& c, std::ostream* out) {
    *out << c.name;
}

class StyledLabelCuts : public TextFitting, public ::testing::WithParamInterface<StyledCase> {};

TEST_P(StyledLabelCuts, AfterTheFirstFrame) {
    const StyledCase& c = GetParam();
    auto& cutter = PlaceLabel<engine::RichText, CutStyledText>(c.text, c.width, c.lastMode);
    core.Step();
    EXPECT_EQ(Shown(cutter), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StyledLabelCuts,
    ::testing::Values(
        StyledCase{"Fits", SHORT_NAME, 131, true, SHORT_NAME},
        // No room is kept for the ellipsis: the twelve that fit on their own stay.
        StyledCase{"OneCharacterTooLong", SHORT_NAME, 130, true, "Nguyễn Văn A…"},
        StyledCase{"MiddleKeepsTheTail", LONG_NAME, 130, false, "Tôn Nữ …024vn"},
        StyledCase{"MarkupIsKeptAroundTheKeptCharacters", "<b>Nguyễn</b> Văn An", 130, true,
                   "<b>Nguyễn</b> Văn A…"},
        StyledCase{"CutInsideATagKeepsTheTagClosed", "<b>Nguyễn Văn An</b>", 50, true,
                   "<b>Nguy…</b>"},
        StyledCase{"MiddleCutKeepsBothStyles", "<color=#FF0000FF>Tôn Nữ Thị</color> Phương 99", 130,
                   false, "<color=#FF0000FF>Tôn Nữ …</color>ng 99"},
        StyledCase{"FittingMarkupIsLeftAsWritten", "<i>An</i>", 100, true, "<i>An</i>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextFitting, StyledLabelCountsABrokenCharacterSplitByATagAsItIsLaidOut) {
    // The three bytes of one character with a tag between them lay out as three characters
    // (one per broken piece), so seven are shown; the sixth reaches 60 units, five stay.
    const std::string text = "abcd\xE1<b>\x88\x80</b>";
    EXPECT_EQ(CutStyledText::ShownCount(text), 7u);
    auto& cutter = PlaceLabel<engine::RichText, CutStyledText>(text, 60);
    core.Step();
    // The one broken piece that is kept comes out as the replacement character, so the result is
    // valid UTF-8. The bold tag is gone because all of its characters were cut.
    EXPECT_EQ(Shown(cutter), "abcd\uFFFD\u2026");
    EXPECT_TRUE(engine::text::IsValidUtf8(Shown(cutter)));
    Frames(2);
    EXPECT_EQ(cutter.OldText(), "abcd\uFFFD\u2026");
}

TEST_F(TextFitting, StyledLabelTurnsWrappingOffWhenBuilt) {
    auto& cutter = PlaceLabel<engine::RichText, CutStyledText>(SHORT_NAME, 200);
    // No frame is stepped first: the styled cutter must have turned wrapping off by the time the
    // object is placed.
    EXPECT_FALSE(cutter.Object().GetComponent<engine::RichText>()->WordWrapping());
}

TEST_F(TextFitting, StyledLabelCutsANewTextOnceAndLeavesItsOwnResult) {
    auto& cutter = PlaceLabel<engine::RichText, CutStyledText>("An", 130);
    core.Step();
    Write(cutter, SHORT_NAME);
    core.Step();
    EXPECT_EQ(Shown(cutter), "Nguyễn Văn A…");
    Frames(3);
    EXPECT_EQ(Shown(cutter), "Nguyễn Văn A…");
    EXPECT_EQ(cutter.OldText(), "Nguyễn Văn A…");
}

TEST_F(TextFitting, SyncCopiesThePlainChildLabelEveryFrame) {
    engine::SceneObject& object = Place([](engine::SceneObject& root) {
        root.AddComponent<engine::RichText>();
        engine::RectTransform& child = engine::CreateUiObject("Plain", &root);
        // The sync component is given no reference to its source, so it has to find this child by
        // itself.
        child.Object().SetActive(false);  // inactive labels are found too
        child.Object().AddComponent<engine::Text>().SetText("Hồ Xuân Hương");
        root.AddComponent<krvo::SyncStyledText>();
    });
    auto* styled = object.GetComponent<engine::RichText>();
    auto* plain = object.FindChild("Plain")->GetComponent<engine::Text>();
    core.Step();
    EXPECT_EQ(styled->GetText(), "Hồ Xuân Hương");
    // Nothing tells the sync component about the change; the next frame picks it up.
    plain->SetText("Lý Thường Kiệt");
    core.Step();
    EXPECT_EQ(styled->GetText(), "Lý Thường Kiệt");
}

TEST_F(TextFitting, TextSpriteSetsTheLayerAndOrderAtStart) {
    engine::SceneObject& object = Place([](engine::SceneObject& root) {
        auto& renderer = root.AddComponent<engine::MeshRenderer>();
        auto& sprite = root.AddComponent<krvo::TextSprite>();
        sprite.MeshRenderer = &renderer;
        sprite.SetSortingLayerNames("Cards");
        sprite.SetOrderLayer(7);
    });
    auto* renderer = object.GetComponent<engine::MeshRenderer>();
    // Still the default before the first frame, which shows that the setters only store the values
    // and the start step applies them to the renderer.
    EXPECT_EQ(renderer->SortingLayerName(), "Default");
    core.Step();
    EXPECT_EQ(renderer->SortingLayerName(), "Cards");
    EXPECT_EQ(renderer->SortingOrder(), 7);
}

}  // namespace
}  // namespace uitest
