/*
 * Checks the widgets that show progress or remaining time: bars that change width or fill, percent
 * and clock texts, and countdowns. The tests set a value and then move a simulated clock with
 * core.Advance(), so delays, tween lengths and ticks are checked without real waiting. Pure
 * formatting is tested through static functions with tables of values. Several tests start a
 * second change while the first is still running, to prove that the earlier tween or countdown no
 * longer has any effect.
 */
#include <gtest/gtest.h>

#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "ui/WidgetTestSupport.h"
#include "ui/boxes/Common_LoadingBar.h"
#include "ui/boxes/CountdownTimerBox.h"
#include "ui/boxes/LoadingBox.h"
#include "ui/boxes/PercentBox.h"
#include "ui/boxes/RatioBox.h"
#include "ui/boxes/TimeBox.h"
#include "ui/effects/CoundownTime.h"

namespace uitest {
namespace {

class Progress : public WidgetTest {
protected:
    // The starting width of 100 matches none of the widths expected from PercentBox or LoadingBox,
    // so a bar left untouched fails the check. The height of 20 is there to be kept.
    engine::Image& Bar() {
        auto& image = Add<engine::Image>("Bar");
        image.GetRectTransform()->SetSizeDelta({100, 20});
        return image;
    }
};

TEST_F(Progress, PercentBoxWidths) {
    const struct {
        float percent;
        float width;
    } cases[] = {{0.05f, 32}, {0.0f, 32}, {-1.0f, 32}, {0.5f, 135}, {1.0f, 270}, {1.2f, 270}};
    auto& box = Add<krvo::PercentBox>("Box");
    engine::Image& bar = Bar();
    box.SetImage(&bar);
    for (const auto& c : cases) {
        box.SetValueNoTween(c.percent);
        EXPECT_FLOAT_EQ(bar.GetRectTransform()->Width(), c.width) << c.percent;
        EXPECT_FLOAT_EQ(bar.GetRectTransform()->Height(), 20) << "height kept";
    }
}

TEST_F(Progress, PercentBoxGrowsFromTheMinimumWhenFirstSetWithATween) {
    auto& box = Add<krvo::PercentBox>("Box");
    engine::Image& bar = Bar();
    box.SetImage(&bar);
    // The arguments are value, duration and delay. At once the bar drops from its own width of 100
    // to the minimum of 32 with an empty fill, and it reaches 270 within the half second.
    box.SetValueWithWidth(1.0f, 0.5f, 0.0f);
    EXPECT_FLOAT_EQ(bar.GetRectTransform()->Width(), 32);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0);
    core.Advance(0.6);
    EXPECT_FLOAT_EQ(bar.GetRectTransform()->Width(), 270);
}

TEST_F(Progress, LoadingBoxFillsToTheClampedPercentAfterItsDelay) {
    auto& box = Add<krvo::LoadingBox>("Box");
    engine::Image& bar = Bar();
    box.SetImage(&bar);
    // The value 1.5 is clamped to 1.0 straight away, while the fill waits 0.3 seconds and then
    // takes 0.2. At 0.25 it is therefore still empty, and at 0.55 it is full.
    box.SetValue(1.5f, 0.2f, 0.3f);
    EXPECT_FLOAT_EQ(box.Percent(), 1.0f);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.0f);
    core.Advance(0.25);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.0f);
    core.Advance(0.3);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 1.0f);
}

TEST_F(Progress, LoadingBoxWidthTweenReplacesTheRunningOne) {
    auto& box = Add<krvo::LoadingBox>("Box");
    engine::Image& bar = Bar();
    box.SetImage(&bar);
    // This tween would run until 1.0 second and end at 270. The second one ends at about 0.4, so
    // if both kept running the first would finish last and leave 270 instead of 135.
    box.SetValueWithWidth(1.0f, 1.0f, 0.0f);
    core.Advance(0.2);
    box.SetValueWithWidth(0.5f, 0.2f, 0.0f);
    core.Advance(1.5);
    EXPECT_FLOAT_EQ(bar.GetRectTransform()->Width(), 135);
}

TEST_F(Progress, CommonLoadingBarWidensIn02SecondsAndResetsAtOnce) {
    auto& box = Add<krvo::Common_LoadingBar>("Box");
    auto& bar = engine::CreateUiObject("Bar");
    bar.SetSizeDelta({10, 20});
    box.SetBar(&bar);
    box.UpdateData(0.5f);
    core.Advance(0.25);
    EXPECT_FLOAT_EQ(bar.Width(), 125);
    EXPECT_FLOAT_EQ(bar.Height(), 20);
    box.UpdateData(2.0f);
    // The reset comes right after a new widening has begun. The width must still be 32 after 0.3
    // seconds, which shows that the reset also stops that tween.
    box.ResetData();
    core.Advance(0.3);
    EXPECT_FLOAT_EQ(bar.Width(), 32);
}

// Exact halves round to the even number: 12.5 gives 12 while 13.5 gives 14, and 0.5 gives 0 while
// 1.5 gives 2. Negative ratios are not clamped.
TEST_F(Progress, RatioBoxTexts) {
    const struct {
        float ratio;
        const char* text;
    } cases[] = {{0.125f, "12%"}, {0.135f, "14%"}, {0.5f, "50%"}, {0.005f, "0%"},
                 {0.015f, "2%"},  {1.0f, "100%"},  {0.0f, "0%"},  {-0.25f, "-25%"}};
    for (const auto& c : cases) {
        EXPECT_EQ(krvo::RatioBox::FormatPercent(c.ratio), c.text) << c.ratio;
    }
}

TEST_F(Progress, RatioBoxStartsEmptyAndFillsAfterItsDelay) {
    auto& box = Add<krvo::RatioBox>("Box");
    engine::Image& fill = Bar();
    auto& label = Add<engine::Text>("Label");
    box.SetParts(&fill, &label, 0.5f);
    // The value is set before the first frame on purpose. That frame empties the image and begins
    // the wait again, so the 0.5 second delay counts from there: still empty at 0.45, filled to
    // 0.8 by 0.9.
    box.UpdateValue(0.8f);
    Frame();
    EXPECT_EQ(label.GetText(), "80%");
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.0f) << "the first frame empties it and restarts the fill";
    core.Advance(0.45);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.0f);
    core.Advance(0.45);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.8f);
}

// Below 86,400 seconds the text is hours, minutes and seconds: 3,725 is 1 hour, 2 minutes and 5
// seconds. From there on it is a rounded number of days: 129,600 is one and a half and gives 2,
// one second less gives 1. Negative times read as zero, and "Days" is used even for one.
TEST_F(Progress, TimeBoxTexts) {
    const struct {
        int64_t seconds;
        const char* text;
    } cases[] = {
        {3'725, "01:02:05"}, {86'399, "23:59:59"}, {0, "00:00:00"},
        {-10, "00:00:00"},   {59, "00:00:59"},     {86'400, "1 Days"},
        {129'600, "2 Days"}, {129'599, "1 Days"},  {864'000, "10 Days"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(krvo::TimeBox::FormatTime(c.seconds), c.text) << c.seconds;
    }
}

// Gives each test a TimeBox with a plain label and no rich one.
class Countdowns : public Progress {
protected:
    void SetUp() override {
        box = &Add<krvo::TimeBox>("TimeBox");
        label = &Add<engine::Text>("Label", &box->Object());
        box->SetLabels(label, nullptr);
    }
    krvo::TimeBox* box = nullptr;
    engine::Text* label = nullptr;
};

TEST_F(Countdowns, TimeBoxCountsDownOnceASecondAndStopsAtZero) {
    box->UpdateDataSeconds(2);
    EXPECT_EQ(label->GetText(), "00:00:02");
    // Slightly more than a second, so that the tick is surely due when the label is read.
    core.Advance(1.01);
    EXPECT_EQ(label->GetText(), "00:00:01");
    core.Advance(1.0);
    EXPECT_EQ(label->GetText(), "00:00:00");
    EXPECT_FALSE(box->IsCounting());
}

TEST_F(Countdowns, ANegativeStartShowsZeroAndRunsNoCountdown) {
    box->UpdateDataSeconds(-10);
    EXPECT_EQ(label->GetText(), "00:00:00");
    EXPECT_EQ(box->Duration(), 0);
    EXPECT_FALSE(box->IsCounting());
}

TEST_F(Countdowns, MillisecondsDropTheirFraction) {
    // 1,999 milliseconds count as one whole second, not two.
    box->UpdateDataMilliseconds(1'999);
    EXPECT_EQ(label->GetText(), "00:00:01");
    core.Advance(1.01);
    EXPECT_EQ(label->GetText(), "00:00:00");
}

TEST_F(Countdowns, ANewStartReplacesTheRunningCountdown) {
    box->UpdateDataSeconds(100);
    // The first countdown would tick at 1.0 second and the second at 1.5. The checks fall at 1.1,
    // where the label must still read 10, and at 1.6, where it reads 09.
    core.Advance(0.5);
    box->UpdateDataSeconds(10);
    core.Advance(0.6);
    EXPECT_EQ(label->GetText(), "00:00:10") << "the old countdown's tick is gone";
    core.Advance(0.5);
    EXPECT_EQ(label->GetText(), "00:00:09");
}

TEST_F(Countdowns, TheRichLabelIsUsedWithoutAPlainOne) {
    auto& rich = Add<engine::RichText>("Rich");
    // Replaces the plain label given in SetUp, leaving the rich one as the sole target.
    box->SetLabels(nullptr, &rich);
    box->UpdateDataSeconds(61);
    EXPECT_EQ(rich.GetText(), "00:01:01");
}

TEST_F(Progress, CountdownTimerBoxShowsEachSecondDownToZero) {
    auto& box = Add<krvo::CountdownTimerBox>("Box");
    auto& label = Add<engine::Text>("Label");
    box.SetLabel(&label);
    box.StartTime(3);
    // The first entry is read before time moves, so "3" must appear as soon as StartTime is
    // called.
    std::vector<std::string> shown{label.GetText()};
    // Five seconds are run for a countdown of three, so a value below zero would show up as an
    // extra entry. The routine must also have ended by then.
    for (int i = 0; i < 5; ++i) {
        core.Advance(1.0);
        if (shown.back() != label.GetText()) {
            shown.push_back(label.GetText());
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_EQ(core.RoutineCount(), 0u);
}

TEST_F(Progress, CoundownTimeDrainsLinearlyThenSwitchesItselfOff) {
    auto& drain = Add<krvo::CoundownTime>("Drain");
    auto& fill = Add<engine::Image>("Fill", &drain.Object());
    drain.SetImage(&fill);
    drain.SetTime(2.0f);
    Frame();
    core.Advance(1.0);
    // Half of the two seconds has passed, so about half the fill is left; the tolerance allows for
    // time moving in steps.
    EXPECT_NEAR(fill.FillAmount(), 0.5f, 0.02f);
    core.Advance(1.1);
    EXPECT_FALSE(drain.Object().ActiveSelf());
}

TEST_F(Progress, CoundownTimeEnabledAgainRestartsFromFull) {
    auto& drain = Add<krvo::CoundownTime>("Drain");
    auto& fill = Add<engine::Image>("Fill", &drain.Object());
    drain.SetImage(&fill);
    drain.SetTime(2.0f);
    Frame();
    // The first drain would end at 2.0 seconds. Switching the object off and on at 1.5 starts a
    // new one that lasts until 3.5, so at 2.5 the object must still be on with half its fill left.
    core.Advance(1.5);
    drain.Object().SetActive(false);
    drain.Object().SetActive(true);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 1.0f);
    core.Advance(1.0);
    EXPECT_TRUE(drain.Object().ActiveSelf()) << "the earlier drain must not end the new one";
    EXPECT_NEAR(fill.FillAmount(), 0.5f, 0.02f);
}

}  // namespace
}  // namespace uitest
