/*
 * Plays show and hide effects on placed objects and compares the transform or alpha at chosen
 * times with the easing formula. Place() configures a template first and then instantiates it, so
 * the effect captures its authored scale, position, angle or alpha as the end point of the show.
 * Activation starts the show automatically unless that is switched off, in which case the test
 * calls ShowEffect() itself. A showing flag guards against a second start, and a hide or a
 * deactivation clears it. Shows and hides mostly take 0.3 s, so 0.15 s is the midpoint.
 */
#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/effects/EnhancedEffects.h"
#include "ui/effects/ShowEffects.h"

namespace krvo {
namespace {

using engine::Vector2;
using engine::Vector3;

class ShowEffects : public enginetest::EngineTest {
protected:
    // Builds a template whose root has a rect, the given scale and one effect, and places it.
    template <class Effect>
    Effect& Place(std::function<void(engine::RectTransform&, Effect&)> setup = nullptr) {
        // A new path per call lets one test place several differently configured templates without
        // replacing an earlier one.
        const std::string path = "Effect" + std::to_string(++_templates);
        engine::Resources::Register(path, [setup](engine::SceneObject& root) {
            engine::RectTransform& rect = root.AddComponent<engine::RectTransform>();
            // The authored scale is not 1, so returning to it can be told from resetting to a
            // default; z stays 1 to show that only x and y animate.
            rect.SetLocalScale({2, 2, 1});
            Effect& effect = root.AddComponent<Effect>();
            if (setup) {
                // Runs on the template, so the settings are in place before the instance captures
                // its values or starts by itself.
                setup(rect, effect);
            }
        });
        engine::SceneObject& object = engine::Instantiate(*engine::Resources::Load(path));
        return *object.GetComponent<Effect>();
    }
    Vector3 Scale(const engine::Component& c) { return c.Object().GetTransform().LocalScale(); }
    // Turns the object off and on within one frame, which is what triggers the automatic show
    // again.
    void Reactivate(engine::Component& c) {
        c.Object().SetActive(false);
        c.Object().SetActive(true);
    }

private:
    int _templates = 0;
};

TEST_F(ShowEffects, ScaleShowGrowsFromZeroWithOutQuadOnEveryActivation) {
    auto& effect = Place<EnhancedEffectScaleShow>();
    core.Step();  // first frame: the show starts and takes its first step
    // The frame already run is taken off, so this is 0.15 s into a show of 0.3 s.
    core.Advance(0.15 - 1.0 / 60);
    EXPECT_NEAR(Scale(effect).x, 1.5f, 1e-3f);  // OutQuad(0.5) = 0.75 of the way to 2
    EXPECT_FLOAT_EQ(Scale(effect).z, 1.0f);
    core.Advance(0.15);
    EXPECT_FLOAT_EQ(Scale(effect).x, 2.0f);
    Reactivate(effect);
    // The start value is applied during activation itself; otherwise the object would flash at
    // full size for a frame.
    EXPECT_FLOAT_EQ(Scale(effect).x, 0.0f);
    core.Advance(0.3);
    EXPECT_FLOAT_EQ(Scale(effect).y, 2.0f);
}

TEST_F(ShowEffects, ShowWaitsForTheDelay) {
    auto& effect = Place<EnhancedEffectScaleShow>([](auto&, auto& e) { e.Delay = 0.5f; });
    core.Advance(0.45);
    // 0.45 s is inside the delay of 0.5 s, and the object is held at zero and not at its authored
    // size.
    EXPECT_FLOAT_EQ(Scale(effect).x, 0.0f);
    core.Advance(0.4);
    EXPECT_FLOAT_EQ(Scale(effect).x, 2.0f);
    // Delay plus duration: 0.5 + 0.3.
    EXPECT_FLOAT_EQ(effect.FullTimeEffect(), 0.8f);
}

TEST_F(ShowEffects, NoEffectWithinOneSecondOfThePreviousActivation) {
    auto& effect =
        Place<EnhancedEffectScaleShow>([](auto&, auto& e) { e.SetNoUseEffectFirstTime(true); });
    core.Advance(2.0);
    EXPECT_FLOAT_EQ(Scale(effect).x, 2.0f);  // the first activation came within 1 s of 0
    Reactivate(effect);                      // 2 s later: animates
    EXPECT_FLOAT_EQ(Scale(effect).x, 0.0f);
    core.Advance(0.5);
    EXPECT_FLOAT_EQ(Scale(effect).x, 2.0f);
    Reactivate(effect);  // 0.5 s after the previous activation: shown as it is
    EXPECT_FLOAT_EQ(Scale(effect).x, 2.0f);
    // Full scale alone could be the end of a tween, so the missing handle confirms that none was
    // started.
    EXPECT_FALSE(effect.RunningTween());
}

TEST_F(ShowEffects, RandomDelayAddsATenthToHalfASecond) {
    // The delay is random, so twenty seeds check its range of 1.0 + 0.1 to 1.0 + 0.5, not one
    // lucky value.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random::Seed(seed);
        auto& effect = Place<EnhancedEffectScaleShow>([](auto&, auto& e) {
            e.Delay = 1.0f;
            e.SetRandomDelay(true);
            // With the automatic show on, the effect would already be showing and the explicit
            // call below would be ignored.
            e.SetAutoPlay(false);
        });
        effect.ShowEffect();
        ASSERT_TRUE(effect.RunningTween());
        const float delay = effect.RunningTween()->Delay();
        EXPECT_GE(delay, 1.1f);
        EXPECT_LE(delay, 1.5f);
        // The reported time is 1.0 + 0.3 and leaves the random part out, so the real end can be up
        // to half a second later.
        EXPECT_FLOAT_EQ(effect.FullTimeEffect(), 1.3f);
        engine::Destroy(effect.Object());
        core.Step();
    }
}

TEST_F(ShowEffects, HideWithOrWithoutDeactivating) {
    for (bool hideObject : {true, false}) {
        SCOPED_TRACE(hideObject);
        auto& effect = Place<EnhancedEffectScaleShow>();
        core.Advance(0.5);
        effect.HideEffect(hideObject);
        // The flag drops when the hide begins, not when it ends.
        EXPECT_FALSE(effect.IsShowing());
        core.Advance(0.15);
        EXPECT_NEAR(Scale(effect).x, 1.5f, 0.05f);  // InQuad(0.5) = a quarter of the way to 0
        core.Advance(0.16);
        EXPECT_FLOAT_EQ(Scale(effect).x, 0.0f);
        // Checked after 0.31 s, just past the end of the hide, because deactivation waits for the
        // tween to finish.
        EXPECT_EQ(effect.Object().ActiveSelf(), !hideObject);
        engine::Destroy(effect.Object());
        core.Step();
    }
}

TEST_F(ShowEffects, ShowDuringAHideStopsTheHide) {
    auto& effect = Place<EnhancedEffectScaleShow>();
    core.Advance(0.5);
    effect.HideEffect(true);
    // A third of the way into the hide. Had it kept running, it would have deactivated the object
    // during the 0.5 s below.
    core.Advance(0.1);
    effect.ShowEffect();  // not refused: the hide cleared the showing flag
    EXPECT_TRUE(effect.IsShowing());
    core.Advance(0.5);
    EXPECT_TRUE(effect.Object().ActiveSelf());
    EXPECT_FLOAT_EQ(Scale(effect).x, 2.0f);
}

TEST_F(ShowEffects, SecondShowWhileShowingIsIgnored) {
    auto& effect = Place<EnhancedEffectScaleShow>();
    core.Advance(0.1);
    const engine::TweenHandle running = effect.RunningTween();
    effect.ShowEffect();
    // An equal handle means that the same tween is still running; a restart would have produced a
    // new one.
    EXPECT_EQ(effect.RunningTween(), running);
}

TEST_F(ShowEffects, DeactivationStopsTheTweenWhereItIs) {
    auto& effect = Place<EnhancedEffectScaleShow>();
    core.Advance(0.1);
    const engine::TweenHandle running = effect.RunningTween();
    effect.Object().SetActive(false);
    // The handle was taken before the deactivation and turns false once its tween is killed.
    EXPECT_FALSE(running);
    EXPECT_FALSE(effect.IsShowing());
    // Still short of 2, so the tween was stopped and not completed.
    EXPECT_LT(Scale(effect).x, 2.0f);
}

TEST_F(ShowEffects, RotateShowUsesItsOffsetToShowAndFiftyToHide) {
    auto& effect = Place<RotateShowEffect>([](auto&, auto& e) {
        e.SetRotateOffset(30);
        e.SetAutoPlay(false);
    });
    effect.ShowEffect();
    const float start = effect.Object().GetTransform().LocalEulerAngles().z;
    // Adding 360 and taking the remainder makes -30 and 330 the same angle, whichever form the
    // transform returns.
    EXPECT_NEAR(std::fmod(start + 360.0f, 360.0f), 330.0f, 1e-3f);
    core.Advance(0.3);
    EXPECT_NEAR(std::fmod(effect.Object().GetTransform().LocalEulerAngles().z + 360.0f, 360.0f),
                0.0f, 1e-3f);
    effect.HideEffect(false);
    core.Advance(0.3);
    // The hide ends at 0 - 50 = 310 and takes no notice of the offset of 30 set above.
    EXPECT_NEAR(std::fmod(effect.Object().GetTransform().LocalEulerAngles().z + 360.0f, 360.0f),
                310.0f, 1e-3f);
}

TEST_F(ShowEffects, MoveShowFollowsTheAnchorsTable) {
    using Direction = EnhancedEffectMoveShow::DirectionMove;
    struct Case {
        Vector2 anchor;
        float offset;
        Direction expected;
        Vector2 hidden;  // from anchored (10, -150) and size 300 x 200
    };
    // With offset 0 the shift is the rect's size plus 100: sideways 300 + 100, so 10 - 400 = -390
    // and 10 + 400 = 410; vertically 200 + 100, so -150 + 300 = 150 and -150 - 300 = -450. An
    // offset other than 0 replaces that sum, so 50 gives -150 + 50 = -100.
    const Case cases[] = {
        {{0.5f, 1}, 0, Direction::Down, {10, 150}},
        {{0, 0.5f}, 0, Direction::Left, {-390, -150}},
        {{0.5f, 0}, 0, Direction::Up, {10, -450}},
        {{1, 0.5f}, 0, Direction::Right, {410, -150}},
        {{0.5f, 1}, 50, Direction::Down, {10, -100}},
        {{0.3f, 0.3f}, 0, Direction::Left, {-390, -150}},  // other anchors keep the stored type
    };
    for (const Case& c : cases) {
        auto& effect = Place<EnhancedEffectMoveShow>([c](engine::RectTransform& rect, auto& e) {
            rect.SetAnchors(c.anchor, c.anchor);
            rect.SetSizeDelta({300, 200});
            rect.SetAnchoredPosition({10, -150});
            e.offset = c.offset;
            e.SetAutoPlay(false);
        });
        EXPECT_EQ(effect.MoveType(), c.expected);
        // Exact comparison works because all these numbers are whole and held exactly in a float.
        EXPECT_EQ(effect.HidePosition(), c.hidden);
        EXPECT_EQ(effect.ShowPosition(), (Vector2{10, -150}));
        engine::Destroy(effect.Object());
        core.Step();
    }
}

TEST_F(ShowEffects, FadesCaptureTheAuthoredAlpha) {
    auto& fade = Place<EnhancedEffectCanvasGroupFadeShow>();
    ASSERT_NE(fade.Group(), nullptr);  // added when missing
    EXPECT_FLOAT_EQ(fade.ToAlpha(), 1.0f);
    core.Advance(0.3);
    EXPECT_FLOAT_EQ(fade.Group()->Alpha(), 1.0f);
    fade.HideEffect(false);
    core.Advance(0.3);
    EXPECT_FLOAT_EQ(fade.Group()->Alpha(), 0.0f);
}

TEST_F(ShowEffects, ExtensionHidesObjectsWithoutEffectsAtOnce) {
    engine::SceneObject& plain = engine::CreateObject("plain");
    // With no effect to play there is nothing to wait for, so the object changes state within the
    // call in both directions.
    EnhancedEffectExtention::DisalbeWithEffect(plain);
    EXPECT_FALSE(plain.ActiveSelf());
    EnhancedEffectExtention::EnableWithEffect(plain);
    EXPECT_TRUE(plain.ActiveSelf());
}

TEST_F(ShowEffects, PopupSlidesStartFromTheParentsEdge) {
    engine::RectTransform& parent = engine::CreateUiObject("popup");
    parent.SetSizeDelta({600, 900});
    struct Case {
        bool up;
        float hiddenY;
    };
    // The distance is the parent's height of 900, not the view's own, and the sign tells the side.
    // The x of 20 is kept throughout.
    for (const Case& c : {Case{false, 900}, Case{true, -900}}) {
        SCOPED_TRACE(c.up);
        engine::RectTransform& view = engine::CreateUiObject("PopupView", &parent.Object());
        view.SetAnchoredPosition({20, 30});
        // The two branches have different types; casting one to the base reference gives the
        // conditional a common type and avoids a copy.
        BaseEffect& effect =
            c.up ? static_cast<BaseEffect&>(view.Object().AddComponent<PopupShowUpEffect>())
                 : view.Object().AddComponent<PopupShowDownEffect>();
        // The component is added to a live object and not to a template, so the automatic show has
        // to be turned off before a frame runs.
        effect.TurnOffAuto();
        effect.ShowEffect();
        EXPECT_EQ(view.LocalPosition(), (Vector3{20, c.hiddenY, 0}));
        core.Advance(0.3);
        EXPECT_EQ(view.LocalPosition(), (Vector3{20, 30, 0}));
        effect.HideEffect(false);
        core.Advance(0.3);
        EXPECT_EQ(view.LocalPosition(), (Vector3{20, c.hiddenY, 0}));
        engine::Destroy(view.Object());
        core.Step();
    }
}

TEST_F(ShowEffects, LeftRightSlideEntersFromTheLeftAndLeavesToTheRight) {
    auto& effect = Place<PopupShowLeftRightEffect>([](engine::RectTransform& rect, auto& e) {
        rect.SetAnchoredPosition({15, 40});
        e.SetAutoPlay(false);
    });
    // The outside positions are -640 and 640 themselves, not offsets from the authored x of 15;
    // only y is taken over.
    EXPECT_EQ(effect.HidePosition(), (Vector2{640, 40}));
    effect.ShowEffect();
    EXPECT_EQ(effect.Object().GetTransform().LocalPosition(), (Vector3{-640, 40, 0}));
    core.Advance(0.3);
    EXPECT_EQ(effect.Object().GetTransform().LocalPosition(), (Vector3{15, 40, 0}));
    effect.HideEffect(false);
    core.Advance(0.3);
    EXPECT_EQ(effect.Object().GetTransform().LocalPosition(), (Vector3{640, 40, 0}));
}

TEST_F(ShowEffects, FixedOffsetSlideByDirection) {
    using Direction = MoveShowEffect::DirectionMove;
    // Here 640 is added to or taken from the authored position (10, 5): 10 - 640 = -630, 10 + 640
    // = 650, 5 - 640 = -635 and 5 + 640 = 645.
    const std::pair<Direction, Vector2> cases[] = {{Direction::Left, {-630, 5}},
                                                   {Direction::Right, {650, 5}},
                                                   {Direction::Up, {10, -635}},
                                                   {Direction::Down, {10, 645}}};
    for (auto [direction, hidden] : cases) {
        auto& effect = Place<MoveShowEffect>([direction](engine::RectTransform& rect, auto& e) {
            rect.SetAnchoredPosition({10, 5});
            e.SetMoveType(direction);
            e.SetAutoPlay(false);
        });
        EXPECT_EQ(effect.HidePosition(), hidden);
        engine::Destroy(effect.Object());
        core.Step();
    }
}

TEST_F(ShowEffects, FadeShowsFromZeroToTheAuthoredAlpha) {
    auto& effect = Place<FadeShowEffect>([](engine::RectTransform& rect, auto&) {
        // An alpha below 1 shows that the fade returns to the authored value and does not simply
        // go to opaque.
        rect.Object().AddComponent<engine::Image>().SetAlpha(0.6f);
    });
    EXPECT_FLOAT_EQ(effect.ToAlpha(), 0.6f);
    engine::Image& image = *effect.Object().GetComponent<engine::Image>();
    core.Step();
    EXPECT_LT(image.Alpha(), 0.6f);
    core.Advance(0.3);
    EXPECT_FLOAT_EQ(image.Alpha(), 0.6f);
}

// Counts the one-time initialisation.
class CountingEffect : public EnhancedEffectScaleShow {
public:
    int inits = 0;

protected:
    // Replaces the base hook with a counter, so the test can see how often initialisation runs.
    void OnInitEffect() override { ++inits; }
};

TEST_F(ShowEffects, InitialisesOnceAndForcedShowsLeaveTheFlag) {
    auto& effect = Place<CountingEffect>([](auto&, auto& e) { e.SetAutoPlay(false); });
    // A forced show starts a tween but does not set the flag, so the ordinary show that follows is
    // not refused as a repeat.
    effect.ForceShowEffect();
    EXPECT_FALSE(effect.IsShowing());
    EXPECT_TRUE(effect.RunningTween());
    effect.ShowEffect();
    effect.HideEffect(false);
    effect.ShowEffect();
    // Four starts of a show or hide have gone by, and the set-up ran on the first only.
    EXPECT_EQ(effect.inits, 1);
    effect.KillTween();
    EXPECT_FALSE(effect.RunningTween());
}

TEST_F(ShowEffects, RotateShowTurnsTheShortWayBackToItsAngles) {
    auto& effect = Place<EnhancedEffectRotateShow>([](engine::RectTransform& rect, auto& e) {
        rect.SetLocalEulerAngles({0, 0, 20});
        e.SetAutoPlay(false);
    });
    effect.ShowEffect();
    // The show starts at 180 degrees whatever the authored angle; that is an absolute value, not
    // 20 + 180.
    EXPECT_NEAR(effect.Object().GetTransform().LocalEulerAngles().z, 180.0f, 1e-3f);
    core.Advance(0.15);
    // Down to 20 is 160 degrees; going up through 360 would be 200, and the angle would then lie
    // above 180 or below 20 on the way.
    const float z = effect.Object().GetTransform().EulerAngles().z;
    EXPECT_GT(z, 20.0f);
    EXPECT_LT(z, 180.0f);  // 180 -> 20 directly, not through 360
    core.Advance(0.15);
    EXPECT_NEAR(effect.Object().GetTransform().EulerAngles().z, 20.0f, 1e-3f);
}

TEST_F(ShowEffects, GroupShowsItsEffectsWhenCreated) {
    auto& a = Place<EnhancedEffectScaleShow>([](auto&, auto& e) { e.SetAutoPlay(false); });
    auto& b = Place<EnhancedEffectScaleShow>([](auto&, auto& e) { e.SetAutoPlay(false); });
    engine::SceneObject& holder = engine::CreateObject("group");
    // The holder is inactive while the list is filled, so the group already has its effects when
    // activation starts it.
    holder.SetActive(false);
    holder.AddComponent<EnhancedEffectGroup>().SetEffects({&a, &b});
    holder.SetActive(true);
    // Their own automatic shows are off, so the flags can only have been set by the group.
    EXPECT_TRUE(a.IsShowing());
    EXPECT_TRUE(b.IsShowing());
}

TEST_F(ShowEffects, TestingHookReplaysTheAutomaticShow) {
    auto& effect = Place<EnhancedEffectScaleShow>();
    core.Advance(0.5);
    auto& testing = engine::CreateObject("tester").AddComponent<EnhancedEffectTesting>();
    testing.SetTarget(&effect.Object());
    testing.ReactiveNode();
    // The object stays off until the next frame, which brings it back and so sets off the
    // automatic show.
    EXPECT_FALSE(effect.Object().ActiveSelf());
    core.Step();
    EXPECT_TRUE(effect.Object().ActiveSelf());
    EXPECT_TRUE(effect.IsShowing());
    // It had reached 2 before, so a smaller scale shows that the effect is playing again from the
    // start.
    EXPECT_LT(Scale(effect).x, 2.0f);
}

}  // namespace
}  // namespace krvo
