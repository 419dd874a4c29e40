/*
 * Checks how number widgets format values and how they move from one value to the next. The clock
 * is manual, so a test can stop in the middle of an animation with core.Advance and look at the
 * label. The running pattern is that a value given before the first frame, or as the first value,
 * shows at once, while a later change is animated; tests therefore place Frame and the first
 * UpdateData with care. ChipBoxes adds a chip box whose label has an unusual scale, for the squash
 * tests.
 */
#include <gtest/gtest.h>

#include "foundation/ChipHelper.h"
#include "foundation/NumberFormat.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Text.h"
#include "ui/WidgetTestSupport.h"
#include "ui/boxes/ChipBox.h"
#include "ui/boxes/GemBox.h"
#include "ui/boxes/ShortValueBox.h"
#include "ui/boxes/ValueBox.h"
#include "ui/effects/ChipChangeEffect.h"
#include "ui/effects/GemChangeEffect.h"
#include "ui/text/NumbericFormat.h"

namespace uitest {
namespace {

using krvo::ChipBox;
using krvo::GemBox;
using krvo::ValueBox;

class NumberDisplays : public WidgetTest {};

// The value replaces {0} in the content, and an empty content leaves the grouped number alone.
// Although a duration of one second is passed, the labels are right without a frame, because the
// box has not started yet.
TEST_F(NumberDisplays, ValueBoxWritesTheGroupedValueIntoItsFormatAndBothLabels) {
    auto& box = Add<ValueBox>("Box");
    auto& plain = Add<engine::Text>("Plain", &box.Object());
    auto& rich = Add<engine::RichText>("Rich", &box.Object());
    box.SetLabels(&plain, &rich);
    box.SetContent("{0} Chip");
    box.UpdateValue(1234567, 1.0f);
    EXPECT_EQ(plain.GetText(), "1,234,567 Chip");
    EXPECT_EQ(rich.GetText(), "1,234,567 Chip");
    box.SetContent("");
    box.UpdateContent(-1000);
    EXPECT_EQ(plain.GetText(), "-1,000");
}

// Counts from 0 to 1000 and is interrupted halfway by a new target of 2000. One frame later the
// number must be at least the midway value, which rules out a restart from 0, and still below
// 1000, which rules out a jump to the old or new target.
TEST_F(NumberDisplays, ValueBoxCountsInWholeNumbersAndRestartsFromTheShownNumber) {
    auto& box = Add<ValueBox>("Box");
    auto& label = Add<engine::Text>("Label", &box.Object());
    box.SetLabels(&label, nullptr);
    box.UpdateValue(0, 1.0f);
    Frame();
    box.UpdateValue(1000, 1.0f);
    core.Advance(0.5);
    const int64_t midway = box.CurrentValue();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 1000);
    EXPECT_EQ(label.GetText(), krvo::NumberFormat::N0(midway));
    box.UpdateValue(2000, 1.0f);
    Frame();
    EXPECT_GE(box.CurrentValue(), midway) << "went on from the number shown";
    EXPECT_LT(box.CurrentValue(), 1000);
    core.Advance(1.0);
    EXPECT_EQ(box.CurrentValue(), 2000);
    EXPECT_EQ(label.GetText(), "2,000");
}

// No value is ever given, so the "0" has to come from the box's own first frame.
TEST_F(NumberDisplays, ValueBoxShowsItsNumberOnItsFirstFrame) {
    auto& box = Add<ValueBox>("Box");
    auto& label = Add<engine::Text>("Label", &box.Object());
    box.SetLabels(&label, nullptr);
    Frame();
    EXPECT_EQ(label.GetText(), "0");
}

// Shortening drops the remainder and never rounds up: 999,999 is 999K and 1,999,999 is 1M.
// Millions are the largest unit here, so 1,234,567,890 becomes 1,234M with grouped digits.
// Negative amounts are written in full.
TEST_F(NumberDisplays, ShortValueBoxTexts) {
    const struct {
        int64_t value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1'000, "1K"},
        {999'999, "999K"},
        {1'000'000, "1M"},
        {1'999'999, "1M"},
        {-5'000, "-5,000"},
        {-2'000'000, "-2,000,000"},
        {1'234'567'890, "1,234M"},
    };
    auto& box = Add<krvo::ShortValueBox>("Box");
    auto& label = Add<engine::RichText>("Label", &box.Object());
    box.SetLabel(&label);
    for (const auto& c : cases) {
        box.SetData(c.value);
        EXPECT_EQ(label.GetText(), c.text) << c.value;
    }
}

// The width counts characters, not bytes. The last text is one character of two UTF-8 bytes, so
// width 3 needs two zeros, where a byte count would add only one. Text that is already as long as
// the width, or longer, is never cut.
TEST_F(NumberDisplays, NumbericFormatPadding) {
    const struct {
        const char* text;
        int32_t width;
        const char* padded;
    } cases[] = {
        {"42", 5, "00042"}, {"123456", 5, "123456"}, {"12345", 5, "12345"},
        {"", 3, "000"},     {"7", 0, "7"},           {"\xC3\xA9", 3, "00\xC3\xA9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(krvo::NumbericFormat::Pad(c.text, c.width), c.padded) << c.text;
    }
}

// No width is set, so the five digits are the component's default. The second text is written
// straight to the label, which shows that the padding is applied again on a later frame without
// the component being told.
TEST_F(NumberDisplays, NumbericFormatPadsOnItsFirstFrameAndAfterEveryChange) {
    auto& format = Add<krvo::NumbericFormat>("Format");
    auto& label = Add<engine::Text>("Label", &format.Object());
    label.SetText("42");
    format.SetLabel(&label);
    Frame();
    EXPECT_EQ(label.GetText(), "00042");
    label.SetText("7");
    Frame();
    EXPECT_EQ(label.GetText(), "00007");
}

class ChipBoxes : public WidgetTest {
protected:
    // The scale of 2 is chosen so that an animation ending at a plain scale of 1 would be noticed,
    // and it is set before the box receives the label. No frame runs here, so each test decides
    // whether the box has started.
    void SetUp() override {
        box = &Add<ChipBox>("ChipBox");
        label = &Add<engine::Text>("Label", &box->Object());
        label->GetTransform().SetLocalScale({2, 2, 1});
        box->SetLabel(label);
    }
    float ScaleY() const { return label->GetTransform().LocalScale().y; }

    ChipBox* box = nullptr;
    engine::Text* label = nullptr;
};

// The first two changes come before the box has started, so the second replaces the first at once.
// After the frame the old amount stays on the label until the animation reaches its swap, which
// 0.25 s is enough to pass.
TEST_F(ChipBoxes, ChangesBeforeTheFirstFrameShowAtOnceAndLaterOnesAnimate) {
    box->UpdateData(5'000);
    box->UpdateData(6'000);
    EXPECT_EQ(label->GetText(), krvo::ChipHelper::FormatChip(6'000));
    Frame();
    box->UpdateData(7'000);
    EXPECT_EQ(label->GetText(), krvo::ChipHelper::FormatChip(6'000));
    core.Advance(0.25);
    EXPECT_EQ(label->GetText(), krvo::ChipHelper::FormatChip(7'000));
}

// The first amount shows at once, even after a frame; only the second animates. At 0.19 s the
// label is nearly flat and still has the old text, at 0.22 s the text has changed, and at 0.42 s
// the height is back to 2. The width ends at 2 as well.
TEST_F(ChipBoxes, ALaterChangeSquashesSwapsAndGrowsBack) {
    Frame();
    box->UpdateData(1'000);
    box->UpdateData(2'000);
    EXPECT_EQ(label->GetText(), "1,000");
    core.Advance(0.19);
    EXPECT_EQ(label->GetText(), "1,000");
    EXPECT_LT(ScaleY(), 0.5f);
    core.Advance(0.03);
    EXPECT_EQ(label->GetText(), "2,000");
    core.Advance(0.2);
    EXPECT_FLOAT_EQ(ScaleY(), 2.0f);
    EXPECT_FLOAT_EQ(label->GetTransform().LocalScale().x, 2.0f);
}

// Checks both the scale and the tween list, since a scale of 2 after one frame would not by itself
// prove that nothing was started.
TEST_F(ChipBoxes, TheAmountAlreadyShownStartsNoAnimation) {
    Frame();
    box->UpdateData(1'000);
    box->UpdateData(1'000);
    Frame();
    EXPECT_FLOAT_EQ(ScaleY(), 2.0f);
    EXPECT_FALSE(engine::Tweens::IsTweening(engine::TweenTarget::Of(label->GetTransform()).Key()));
}

// The second change comes 0.1 s into the squash, when the label is already flattened. The height
// must return to 2 at once: taking the flattened height as the starting scale would make the label
// end up smaller after each interruption.
TEST_F(ChipBoxes, AChangeDuringTheSquashRestartsFromTheRecordedScale) {
    Frame();
    box->UpdateData(1'000);
    box->UpdateData(2'000);
    core.Advance(0.1);
    box->UpdateData(3'000);
    EXPECT_FLOAT_EQ(ScaleY(), 2.0f);
    core.Advance(0.5);
    EXPECT_EQ(label->GetText(), "3,000");
    EXPECT_FLOAT_EQ(ScaleY(), 2.0f);
}

// After Reset the next amount counts as a first one again, so 9,000 appears without any time
// passing.
TEST_F(ChipBoxes, ResetShowsZeroAndTheNextValueAtOnce) {
    Frame();
    box->UpdateData(1'000);
    box->Reset();
    EXPECT_EQ(label->GetText(), "0");
    box->UpdateData(9'000);
    EXPECT_EQ(label->GetText(), "9,000");
}

TEST_F(ChipBoxes, TheFormatSwitchesPickTheChipFormat) {
    const int64_t amount = 12'345'678'901;
    box->SetFormat(true, false);
    box->UpdateData(amount);
    EXPECT_EQ(label->GetText(), krvo::ChipHelper::FormatFullChip(amount));
    box->SetFormat(false, true);
    // Without this reset the second amount would be animated, and the label would still show the
    // old text when it is checked.
    box->Reset();
    box->UpdateData(5'500'000);
    EXPECT_EQ(label->GetText(), krvo::ChipHelper::FormatChip3(5'500'000));
}

// Checks the amount held by the chip box and the text on the gem label. Both are first values, so
// neither needs a frame.
TEST_F(ChipBoxes, TheWinDisplaysForwardToTheirBoxes) {
    auto& chipEffect = Add<krvo::ChipChangeEffect>("ChipEffect");
    chipEffect.SetChipBox(box);
    chipEffect.SetData(4'000);
    EXPECT_EQ(box->Chip(), 4'000);
    auto& gem = Add<GemBox>("GemBox");
    auto& gemLabel = Add<engine::Text>("Label", &gem.Object());
    gem.SetLabel(&gemLabel);
    auto& gemEffect = Add<krvo::GemChangeEffect>("GemEffect");
    gemEffect.SetGemBox(&gem);
    gemEffect.SetData(12);
    EXPECT_EQ(gemLabel.GetText(), krvo::ChipHelper::FormatGem(12));
}

// The gem box follows the same rule as the chip box: 10 shows at once, and 20 appears only after
// the swap.
TEST_F(ChipBoxes, AGemChangeAfterTheFirstAnimates) {
    auto& gem = Add<GemBox>("GemBox");
    auto& gemLabel = Add<engine::Text>("Label", &gem.Object());
    gem.SetLabel(&gemLabel);
    Frame();
    gem.UpdateData(10);
    gem.UpdateData(20);
    EXPECT_EQ(gemLabel.GetText(), krvo::ChipHelper::FormatGem(10));
    core.Advance(0.25);
    EXPECT_EQ(gemLabel.GetText(), krvo::ChipHelper::FormatGem(20));
}

// This label is not a child of the box, so it survives when the box is destroyed. The swap to
// 2,000 was still pending at that moment, and the old text proves that it never ran.
TEST_F(ChipBoxes, ABoxDestroyedMidSquashLeavesItsLabelAlone) {
    auto& label2 = Add<engine::Text>("Detached");
    box->SetLabel(&label2);
    Frame();
    box->UpdateData(1'000);
    box->UpdateData(2'000);
    engine::Destroy(box->Object());
    core.Advance(0.5);
    EXPECT_EQ(label2.GetText(), "1,000");
}

}  // namespace
}  // namespace uitest
