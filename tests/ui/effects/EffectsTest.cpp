/*
 * Places objects carrying one visual effect, steps a simulated clock and compares scale, position,
 * rotation, fill or alpha with values worked out from the elapsed time. Place() builds the object,
 * the first core.Step() lets the effect start and already moves it by one frame of 1/60 s, and
 * core.Advance() then runs to the moment of interest. That first frame counts towards the elapsed
 * time, so exact checks subtract it. The last fixture places a screen behind popups and watches
 * its scale while the popup controller opens and closes them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "ui/UiKitTestSupport.h"
#include "ui/effects/LoopingEffects.h"
#include "ui/effects/ReactiveEffects.h"
#include "ui/popups/PopupController.h"
#include "ui/popups/PopupTestSupport.h"

namespace uitest {
namespace {

using engine::Vector3;

class Effects : public UiKitTest {
protected:
    static Vector3 Scale(const engine::Component& c) {
        return c.Object().GetTransform().LocalScale();
    }
};

TEST_F(Effects, ClockFillRunsUpAndBackLinearlyForEver) {
    engine::SceneObject& object = Place([](engine::SceneObject& root) {
        root.AddComponent<engine::Image>();
        root.AddComponent<krvo::ClockEffect>();
    });
    auto* image = object.GetComponent<engine::Image>();
    core.Step();
    EXPECT_NEAR(image->FillAmount(), 1.0f / 60, 1e-4f);
    // The frame already run is subtracted, so the total is exactly 0.5 s and the fill 0.5.
    core.Advance(0.5 - 1.0 / 60);
    EXPECT_NEAR(image->FillAmount(), 0.5f, 1e-4f);
    core.Advance(0.5);
    EXPECT_NEAR(image->FillAmount(), 1.0f, 1e-4f);
    // 1.75 s in total is three quarters of the way back down: 2 - 1.75 = 0.25.
    core.Advance(0.75);
    EXPECT_NEAR(image->FillAmount(), 0.25f, 1e-4f);
    // 12 s in total is six whole cycles of 2 s, so the fill is back at 0 and the loop has not
    // drifted.
    core.Advance(10.25);
    EXPECT_NEAR(image->FillAmount(), 0.0f, 1e-4f);
    // An endless tween has no end of its own, so it has to stop with its object.
    engine::Destroy(object);
    core.Step();
    EXPECT_FALSE(engine::Tweens::IsTweening(image));
}

TEST_F(Effects, JumpReenabledWhileJumpingStartsAgainFromItsRestPosition) {
    engine::SceneObject& object = Place([](engine::SceneObject& root) {
        // A rest position other than the origin shows that the jump is relative to where the
        // object was placed.
        root.GetTransform().SetLocalPosition({10, 20, 0});
        root.AddComponent<krvo::EffectJump>();
    });
    auto& transform = object.GetTransform();
    core.Step();
    core.Advance(0.5);
    EXPECT_GT(transform.LocalPosition().y, 24.0f);
    object.SetActive(false);
    EXPECT_FALSE(engine::Tweens::IsTweening(&transform));
    // Deactivation leaves the object in mid-air; the rest position comes back only with the next
    // activation.
    const float stopped = transform.LocalPosition().y;
    core.Advance(0.3);
    EXPECT_EQ(transform.LocalPosition().y, stopped);
    object.SetActive(true);
    // The reset happens within SetActive, before a frame runs. Starting from the stopped height
    // instead would raise the whole jump a little with every interruption.
    EXPECT_EQ(transform.LocalPosition(), (Vector3{10, 20, 0}));
    // One second up by 10 units, from 20 to 30, and one second down again.
    core.Advance(1.0);
    EXPECT_NEAR(transform.LocalPosition().y, 30.0f, 1e-3f);
    core.Advance(1.0);
    EXPECT_NEAR(transform.LocalPosition().y, 20.0f, 1e-3f);
}

// Maps an angle from 0 to 360 onto a signed one, so that a swing to either side can be compared by
// negation: 350 becomes -10, while 180 stays 180.
float Signed(float degrees) {
    return degrees > 180 ? degrees - 360 : degrees;
}

TEST_F(Effects, RotationRocksBetweenMinusAndPlusTheDrawnAngle) {
    engine::SceneObject& object =
        Place([](engine::SceneObject& root) { root.AddComponent<krvo::RotateEffect>(); });
    auto& transform = object.GetTransform();
    core.Step();
    core.Advance(0.5 - 1.0 / 60);
    // The angle is random, so the first extreme is measured and the later ones are compared with
    // it, not with a constant.
    const float a = Signed(transform.LocalEulerAngles().z);
    EXPECT_GE(a, 10.0f - 1e-3f);  // drawn from [offset / 2, offset]
    EXPECT_LE(a, 20.0f + 1e-3f);
    core.Advance(0.5);
    EXPECT_NEAR(Signed(transform.LocalEulerAngles().z), -a, 1e-3f);
    core.Advance(0.5);
    EXPECT_NEAR(Signed(transform.LocalEulerAngles().z), a, 1e-3f);
}

class ScoreText : public Effects,
                  public ::testing::WithParamInterface<std::pair<int32_t, const char*>> {};

// Zero counts as not above zero and therefore reads "-0". The smallest int32 has no positive
// counterpart in 32 bits, so its text cannot come from negating the value in that type.
TEST_P(ScoreText, SignIsPlusOnlyAboveZero) {
    engine::SceneObject& object = engine::CreateObject("Score");
    auto& text = object.AddComponent<engine::Text>();
    auto& score = object.AddComponent<krvo::ScoreEffect>();
    score.SetScoreText(&text);
    score.UpdateValue(GetParam().first, {1, 2, 0});
    EXPECT_EQ(text.GetText(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreText,
    ::testing::Values(std::pair{-5, "-5"}, std::pair{5, "+5"}, std::pair{0, "-0"},
                      std::pair{std::numeric_limits<int32_t>::min(), "-2147483648"}));

TEST_F(Effects, ScorePopsUpAtItsPositionFadesAndIsGoneWithinTwoSeconds) {
    engine::SceneObject& object = Place([](engine::SceneObject& root) {
        auto& text = root.AddComponent<engine::Text>();
        // The authored alpha is 0, so the full alpha seen later must come from the effect.
        text.SetAlpha(0.0f);
        root.AddComponent<krvo::ScoreEffect>().SetScoreText(&text);
    });
    // The reference turns false once the object is destroyed, which a plain pointer could not
    // report.
    engine::Ref<engine::SceneObject> alive = &object;
    auto* text = object.GetComponent<engine::Text>();
    object.GetComponent<krvo::ScoreEffect>()->UpdateValue(7, {40, 50, 0});
    core.Step();
    EXPECT_NEAR(object.GetTransform().Position().x, 40.0f, 1e-3f);
    core.Advance(0.5);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(text->Alpha(), 1.0f);
    // About 0.97 s have passed here, just short of the earliest destroy; the 1.1 s below bring it
    // to about 2.07 s, past the latest.
    core.Advance(0.45);  // the destroy comes 1 to 2 s after the start
    EXPECT_TRUE(alive);
    core.Advance(1.1);
    EXPECT_FALSE(alive);
}

TEST_F(Effects, StampLandsFromOneAndAHalfTimesItsSizeWhileItsGroupFadesIn) {
    engine::SceneObject& object = Place([](engine::SceneObject& root) {
        // A scale other than 1 separates the captured target from a default, and z differs from x
        // and y so that a change to it would show.
        root.GetTransform().SetLocalScale({2, 2, 1});
        auto& image = root.AddComponent<engine::Image>();
        auto& group = root.AddComponent<engine::CanvasGroup>();
        auto& stamp = root.AddComponent<krvo::StampEffect>();
        stamp.SetImage(&image);
        stamp.SetCanvasGroup(&group);
    });
    auto* group = object.GetComponent<engine::CanvasGroup>();
    auto* stamp = object.GetComponent<krvo::StampEffect>();
    core.Step();
    EXPECT_EQ(stamp->ToScale(), (Vector3{2, 2, 1}));
    // After one frame the scale is just above 1.5 and growing towards the authored 2.
    EXPECT_GT(Scale(*stamp).x, 1.5f);
    EXPECT_LT(Scale(*stamp).x, 1.6f);
    EXPECT_LT(group->Alpha(), 0.5f);
    // The fade takes a third of the 0.4 s landing, about 0.133 s. The first frame is taken off,
    // and the tiny extra keeps rounding from ending just before the fade does.
    core.Advance(0.4 / 3 - 1.0 / 60 + 1e-6);
    EXPECT_NEAR(group->Alpha(), 1.0f, 1e-4f);
    EXPECT_LT(Scale(*stamp).x, 2.0f);
    // The remaining two thirds complete the 0.4 s, and the scale arrives at its target.
    core.Advance(0.4 - 0.4 / 3);
    EXPECT_NEAR(Scale(*stamp).x, 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Scale(*stamp).z, 1.0f);
}

TEST_F(Effects, StampWithoutGroupStillLandsAfterItsDelay) {
    // No canvas group is set, so the landing must run without anything to fade.
    engine::SceneObject& object = Place([](engine::SceneObject& root) {
        auto& stamp = root.AddComponent<krvo::StampEffect>();
        stamp.SetImage(&root.AddComponent<engine::Image>());
        stamp.SetDelay(0.5f);
    });
    core.Step();
    core.Advance(0.45);
    // At about 0.47 s the delay of 0.5 s still holds the stamp at its starting scale; at about
    // 0.97 s the delay and the 0.4 s landing are both over.
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 1.5f);
    core.Advance(0.5);
    EXPECT_NEAR(object.GetTransform().LocalScale().x, 1.0f, 1e-4f);
}

struct DistanceCase {
    float d;
    float scale;
};
// googletest finds this by argument lookup and uses it to print the parameter, which otherwise
// would appear as raw bytes.
void PrintTo(const DistanceCase& c, std::ostream* out) {
    *out << c.d << " units";
}

class CarouselScale : public Effects, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(CarouselScale, ByHorizontalDistanceFromTheCentre) {
    engine::SceneObject& center = engine::CreateObject("Center");
    center.GetTransform().SetLocalPosition({200, 0, 0});
    engine::SceneObject& item = Place([&](engine::SceneObject& root) {
        // The item sits 30 units above the centre in every case. The case with d = 0 still expects
        // full scale, so the vertical distance must not count.
        root.GetTransform().SetLocalPosition({200 + GetParam().d, 30, 0});
        auto& effect = root.AddComponent<krvo::ScaleRealTimeEffect>();
        effect.SetCenter(&center.GetTransform());
        // Without the tween the scale is written in full at once, so one step is enough.
        effect.SetIsTween(false);
    });
    core.Step();
    EXPECT_FLOAT_EQ(item.GetTransform().LocalScale().x, GetParam().scale);
    EXPECT_FLOAT_EQ(item.GetTransform().LocalScale().y, GetParam().scale);
    EXPECT_FLOAT_EQ(item.GetTransform().LocalScale().z, 1.0f);
}

// The scale falls by 0.01 per unit, the same on both sides, until it meets the floor of 0.5 at 50
// units: 25 gives 1 - 0.25 = 0.75, while 80 and 500 stay at the floor.
INSTANTIATE_TEST_SUITE_P(Cases, CarouselScale,
                         ::testing::Values(DistanceCase{25, 0.75f}, DistanceCase{-25, 0.75f},
                                           DistanceCase{50, 0.5f}, DistanceCase{80, 0.5f},
                                           DistanceCase{500, 0.5f}, DistanceCase{0, 1.0f}));

TEST_F(Effects, CarouselItemThatBarelyMovesKeepsItsScale) {
    engine::SceneObject& center = engine::CreateObject("Center");
    center.GetTransform().SetLocalPosition({200, 0, 0});
    engine::SceneObject& item = Place([&](engine::SceneObject& root) {
        root.GetTransform().SetLocalPosition({225, 0, 0});
        auto& effect = root.AddComponent<krvo::ScaleRealTimeEffect>();
        effect.SetCenter(&center.GetTransform());
    });
    core.Step();
    core.Advance(0.2);  // the tweened form takes 0.2 s
    EXPECT_NEAR(item.GetTransform().LocalScale().x, 0.75f, 1e-4f);
    // The centre jumps to the item's other side, about as far away as before, while the item
    // itself moves by only 0.08. Recomputing would give 24.92 units and a scale of 0.7508, which
    // is outside the tolerance, so an unchanged 0.75 shows that the small move was skipped.
    center.GetTransform().SetLocalPosition({250, 0, 0});
    item.GetTransform().SetLocalPosition({225.08f, 0, 0});
    core.Advance(0.3);
    EXPECT_NEAR(item.GetTransform().LocalScale().x, 0.75f, 1e-4f);
    // A move of almost 25 units is enough to recompute, and at distance 0 the item grows to full
    // scale.
    item.GetTransform().SetLocalPosition({250, 0, 0});
    core.Advance(0.3);
    EXPECT_NEAR(item.GetTransform().LocalScale().x, 1.0f, 1e-4f);
}

// With a reach of 0, dividing would give NaN for distance 0 and infinity for 3. The results are
// instead full scale at the centre and the minimum scale anywhere else.
TEST(CarouselRatio, ZeroReachDoesNotDivideByZero) {
    EXPECT_FLOAT_EQ(krvo::ScaleRealTimeEffect::Ratio(0, 0, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(krvo::ScaleRealTimeEffect::Ratio(3, 0, 0.5f), 0.5f);
}

TEST_F(Effects, ScrollContentIsPushedOutOfViewAndTheScrollViewResumesAfterADelay) {
    engine::SceneObject& object = Place([](engine::SceneObject& root) {
        UiKitTest::Rect(root).SetSizeDelta({300, 400});
        auto& scroll = root.AddComponent<engine::ScrollView>();
        engine::RectTransform& content = engine::CreateUiObject("Content", &root);
        content.SetSizeDelta({300, 1000});
        scroll.SetContent(&content);
        // Switching one axis off decides the direction: this view scrolls vertically, so the
        // content enters along y.
        scroll.SetHorizontal(false);
        root.AddComponent<krvo::ScrollRectShowEffect>();
    });
    auto* scroll = object.GetComponent<engine::ScrollView>();
    engine::RectTransform& content = *scroll->Content();
    core.Step();
    EXPECT_FALSE(scroll->Enabled());
    EXPECT_FLOAT_EQ(content.Pivot().y, 1.0f);
    // One viewport height, 400, and not the content's own 1000: that is enough to put its top edge
    // at the bottom of the view.
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, -400.0f);
    // Scrolling stays off at about 0.27 s and is back by about 0.37 s, so the user cannot drag the
    // content while it slides in.
    core.Advance(0.25);
    EXPECT_FALSE(scroll->Enabled());
    core.Advance(0.1);
    EXPECT_TRUE(scroll->Enabled());
}

TEST_F(Effects, HorizontalScrollContentStartsOneViewportToTheRight) {
    engine::SceneObject& object = Place([](engine::SceneObject& root) {
        UiKitTest::Rect(root).SetSizeDelta({300, 400});
        auto& scroll = root.AddComponent<engine::ScrollView>();
        engine::RectTransform& content = engine::CreateUiObject("Content", &root);
        // The y of 12 has to survive, since a horizontal slide may change x only.
        content.SetAnchoredPosition({0, 12});
        scroll.SetContent(&content);
        scroll.SetVertical(false);
        root.AddComponent<krvo::ScrollRectShowEffect>();
    });
    engine::RectTransform& content = *object.GetComponent<engine::ScrollView>()->Content();
    core.Step();
    EXPECT_FLOAT_EQ(content.Pivot().x, 0.0f);
    EXPECT_EQ(content.AnchoredPosition(), (engine::Vector2{300, 12}));
}

// Puts a screen with the scaling effect behind two registered popups. The two frames at the end of
// SetUp let it start before a test opens anything.
class ScreenBehindPopups : public UiKitTest {
protected:
    void SetUp() override {
        RegisterProbe("First", false);
        RegisterProbe("Second", false);
        screen = &Place(
            [](engine::SceneObject& root) { root.AddComponent<krvo::ScaleOpenPopupEffect>(); });
        Controller();
        Frames(2);
    }
    krvo::PopupController& Controller() { return *krvo::PopupController::Instance(); }
    float ScreenScale() const { return screen->GetTransform().LocalScale().x; }

    engine::SceneObject* screen = nullptr;
};

TEST_F(ScreenBehindPopups, ShrinksWhilePopupsAreOpenAndRestoresAfterTheLastCloses) {
    Controller().ShowPopup("First");
    // Halfway through the shrink; 0.51 s in total finish it at 0.9.
    core.Advance(0.25);
    EXPECT_GT(ScreenScale(), 0.9f);
    EXPECT_LT(ScreenScale(), 1.0f);
    core.Advance(0.26);
    EXPECT_NEAR(ScreenScale(), 0.9f, 1e-4f);
    Controller().HidePopup("First");
    // The restore does not begin at once: 0.19 s after the hide the screen is still at 0.9, and
    // after 0.71 s it is back at 1.
    core.Advance(0.19);
    EXPECT_NEAR(ScreenScale(), 0.9f, 1e-4f);
    core.Advance(0.52);
    EXPECT_NEAR(ScreenScale(), 1.0f, 1e-4f);
}

TEST_F(ScreenBehindPopups, PopupOpenedDuringTheRestoreStopsItAndShrinksAgain) {
    Controller().ShowPopup("First");
    core.Advance(0.6);
    Controller().HidePopup("First");
    // This lands between the wait and the end of the restore, so the second popup really
    // interrupts a running tween.
    core.Advance(0.4);  // restoring
    const float during = ScreenScale();
    EXPECT_GT(during, 0.9f);
    Controller().ShowPopup("Second");
    core.Advance(0.6);
    EXPECT_NEAR(ScreenScale(), 0.9f, 1e-4f);
    // Long enough for the interrupted restore to have finished; had it kept running, the scale
    // would be back at 1.
    core.Advance(1.0);
    EXPECT_NEAR(ScreenScale(), 0.9f, 1e-4f);
}

TEST_F(ScreenBehindPopups, ClosingOneOfTwoPopupsKeepsTheScreenBack) {
    Controller().ShowPopup("First");
    Controller().ShowPopup("Second");
    core.Advance(0.6);
    Controller().HidePopup("Second");
    // A restore would be complete after about 0.7 s, so a full second shows that none was started
    // while "First" is open.
    core.Advance(1.0);
    EXPECT_NEAR(ScreenScale(), 0.9f, 1e-4f);
}

}  // namespace
}  // namespace uitest
