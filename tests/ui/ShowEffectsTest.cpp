/*
 * Runs the show and hide effects through activation, delay, hiding and interruption, and compares
 * scale, angle, position or alpha with hand-computed values at chosen times. Place configures a
 * template and instantiates it, and the core then moves time forward; the tween lasts 0.3 s, so
 * 0.15 s is its midpoint. An effect starts on activation unless auto play is switched off, in
 * which case the test calls ShowEffect itself. Loops that place several effects destroy each one
 * and step a frame before the next.
 */
#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/EnhancedEffects.h"
#include "ui/ShowEffects.h"

namespace krvo {
namespace {

using engine::Vector2;
using engine::Vector3;

class ShowEffects : public enginetest::EngineTest {
protected:
    // Builds a template whose root has a rect, the given scale and one effect, and places it.
    template <class Effect>
    Effect& Place(std::function<void(engine::RectTransform&, Effect&)> setup = nullptr) {
        // The counter gives each template its own path, so a loop that places several effects does
        // not load an earlier one.
        const std::string path = "Effect" + std::to_string(++_templates);
        engine::Resources::Register(path, [setup](engine::SceneObject& root) {
            engine::RectTransform& rect = root.AddComponent<engine::RectTransform>();
            // A scale of 2 differs from the default of 1, so reaching it shows that the effect
            // took the template's own scale as its goal.
            rect.SetLocalScale({2, 2, 1});
            Effect& effect = root.AddComponent<Effect>();
            if (setup) {
                setup(rect, effect);
            }
        });
        engine::SceneObject& object = engine::Instantiate(*engine::Resources::Load(path));
        return *object.GetComponent<Effect>();
    }
    Vector3 Scale(const engine::Component& c) { return c.Object().GetTransform().LocalScale(); }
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
    // The step above already used one frame, so the subtraction lands on 0.15 s, the middle of the
    // show.
    core.Advance(0.15 - 1.0 / 60);
    EXPECT_NEAR(Scale(effect).x, 1.5f, 1e-3f);  // OutQuad(0.5) = 0.75 of the way to 2
    EXPECT_FLOAT_EQ(Scale(effect).z, 1.0f);
    core.Advance(0.15);
    EXPECT_FLOAT_EQ(Scale(effect).x, 2.0f);
    Reactivate(effect);
    // No frame has run since the activation: the scale drops to zero at once, so the object does
    // not flash at full size.
    EXPECT_FLOAT_EQ(Scale(effect).x, 0.0f);
    core.Advance(0.3);
    EXPECT_FLOAT_EQ(Scale(effect).y, 2.0f);
}

TEST_F(ShowEffects, ShowWaitsForTheDelay) {
    auto& effect = Place<EnhancedEffectScaleShow>([](auto&, auto& e) { e.Delay = 0.5f; });
    core.Advance(0.45);
    EXPECT_FLOAT_EQ(Scale(effect).x, 0.0f);
    core.Advance(0.4);
    EXPECT_FLOAT_EQ(Scale(effect).x, 2.0f);
    // The full time is the delay plus the tween, 0.5 + 0.3 = 0.8.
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
    EXPECT_FALSE(effect.RunningTween());
}

TEST_F(ShowEffects, RandomDelayAddsATenthToHalfASecond) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random::Seed(seed);
        auto& effect = Place<EnhancedEffectScaleShow>([](auto&, auto& e) {
            e.Delay = 1.0f;
            e.SetRandomDelay(true);
            e.SetAutoPlay(false);
        });
        effect.ShowEffect();
        ASSERT_TRUE(effect.RunningTween());
        const float delay = effect.RunningTween()->Delay();
        // The drawn delay is Delay plus 0.1 to 0.5. FullTimeEffect leaves the random part out: 1.0
        // + 0.3 = 1.3 whatever the seed.
        EXPECT_GE(delay, 1.1f);
        EXPECT_LE(delay, 1.5f);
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
        // With true the object ends inactive; with false it stays active at zero scale. The
        // showing flag is cleared at the start of the hide in both cases.
        effect.HideEffect(hideObject);
        EXPECT_FALSE(effect.IsShowing());
        core.Advance(0.15);
        EXPECT_NEAR(Scale(effect).x, 1.5f, 0.05f);  // InQuad(0.5) = a quarter of the way to 0
        core.Advance(0.16);
        EXPECT_FLOAT_EQ(Scale(effect).x, 0.0f);
        EXPECT_EQ(effect.Object().ActiveSelf(), !hideObject);
        engine::Destroy(effect.Object());
        core.Step();
    }
}

TEST_F(ShowEffects, ShowDuringAHideStopsTheHide) {
    auto& effect = Place<EnhancedEffectScaleShow>();
    core.Advance(0.5);
    effect.HideEffect(true);
    core.Advance(0.1);
    effect.ShowEffect();  // not refused: the hide cleared the showing flag
    EXPECT_TRUE(effect.IsShowing());
    // The stopped hide had 0.2 s left and would have deactivated the object within this wait.
    core.Advance(0.5);
    EXPECT_TRUE(effect.Object().ActiveSelf());
    EXPECT_FLOAT_EQ(Scale(effect).x, 2.0f);
}

TEST_F(ShowEffects, SecondShowWhileShowingIsIgnored) {
    auto& effect = Place<EnhancedEffectScaleShow>();
    core.Advance(0.1);
    const engine::TweenHandle running = effect.RunningTween();
    effect.ShowEffect();
    EXPECT_EQ(effect.RunningTween(), running);
}

TEST_F(ShowEffects, DeactivationStopsTheTweenWhereItIs) {
    auto& effect = Place<EnhancedEffectScaleShow>();
    core.Advance(0.1);
    // The handle is copied before the deactivation so that the tween can still be asked whether it
    // runs. A scale below 2 shows that it was stopped, not completed.
    const engine::TweenHandle running = effect.RunningTween();
    effect.Object().SetActive(false);
    EXPECT_FALSE(running);
    EXPECT_FALSE(effect.IsShowing());
    EXPECT_LT(Scale(effect).x, 2.0f);
}

TEST_F(ShowEffects, RotateShowUsesItsOffsetToShowAndFiftyToHide) {
    auto& effect = Place<RotateShowEffect>([](auto&, auto& e) {
        e.SetRotateOffset(30);
        e.SetAutoPlay(false);
    });
    effect.ShowEffect();
    const float start = effect.Object().GetTransform().LocalEulerAngles().z;
    // Adding 360 before fmod maps -30 and 330 to the same value, so the check does not depend on
    // how the engine reports the angle. The show starts at 0 - 30, and the hide ends at 0 - 50, or
    // 310.
    EXPECT_NEAR(std::fmod(start + 360.0f, 360.0f), 330.0f, 1e-3f);
    core.Advance(0.3);
    EXPECT_NEAR(std::fmod(effect.Object().GetTransform().LocalEulerAngles().z + 360.0f, 360.0f),
                0.0f, 1e-3f);
    effect.HideEffect(false);
    core.Advance(0.3);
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
    // Down hides above, Up below, Left to the left and Right to the right. With offset 0 the
    // distances equal the size on that axis plus 100: 200 + 100 = 300 takes y from -150 to 150,
    // and 300 + 100 = 400 takes x from 10 to -390. A non-zero offset replaces that distance, so 50
    // gives -150 + 50 = -100.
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
    // No frame runs between the calls and the checks, so both changes have to happen inside the
    // calls.
    EnhancedEffectExtention::DisalbeWithEffect(plain);
    EXPECT_FALSE(plain.ActiveSelf());
    EnhancedEffectExtention::EnableWithEffect(plain);
    EXPECT_TRUE(plain.ActiveSelf());
}

}  // namespace
}  // namespace krvo
