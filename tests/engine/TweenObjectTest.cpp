/*
 * Runs tweens through the whole engine: the fixture's core advances the frames, and the tests read
 * back transforms, rects and images. The main concern is what ties a tween to its target.
 * Destroying the object or the owning component ends the tween without completing it, while
 * deactivating the object leaves it running. The last test works on bare managers and follows
 * which one is current as they are destroyed.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {
namespace {

class TweenObjects : public enginetest::EngineTest {};

TEST_F(TweenObjects, EngineAdvancesTweensAtTheTweenStep) {
    Transform& t = CreateObject("box").GetTransform();
    // Linear makes the half-way value simply 5; the default OutQuad curve would already be at 7.5.
    Tweens::LocalMove(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    core.Advance(0.5);
    EXPECT_NEAR(t.LocalPosition().x, 5.0f, 1e-4f);
    core.Advance(0.5);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 10.0f);
}

TEST_F(TweenObjects, DestroyedObjectStopsItsTweensSilently) {
    SceneObject& box = CreateObject("box");
    int completed = 0;
    Tweens::Scale(box.GetTransform(), 2.0f, 1.0f).OnComplete([&] { ++completed; });
    core.Advance(0.5);
    Destroy(box);
    core.Advance(1.0);
    // 1.5 seconds have passed for a one-second tween, so a survivor would have completed by now.
    // Zero completions and zero playing tweens show that it was dropped, not finished early.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Tweens::Manager().PlayingCount(), 0u);
}

TEST_F(TweenObjects, TweensRunWhileTheObjectIsInactive) {
    SceneObject& box = CreateObject("box");
    box.SetActive(false);
    Tweens::LocalMove(box.GetTransform(), {0, 4, 0}, 0.5f);
    core.Advance(0.5);
    EXPECT_FLOAT_EQ(box.GetTransform().LocalPosition().y, 4.0f);
}

TEST_F(TweenObjects, KillByComponentStopsOnlyThatComponentsTweens) {
    RectTransform& rect = CreateUiObject("bar");
    Image& image = rect.Object().AddComponent<Image>();
    image.SetFillAmount(0);
    Tweens::Fill(image, 1.0f, 1.0f);
    Tweens::Scale(rect, 3.0f, 1.0f);
    core.Advance(0.5);
    // Both tweens animate the same object but are keyed to different components, so Kill with the
    // image's address counts one and the scale tween goes on to its end.
    EXPECT_EQ(Tweens::Kill(&image), 1u);
    const float fill = image.FillAmount();
    core.Advance(1.0);
    EXPECT_FLOAT_EQ(image.FillAmount(), fill);
    EXPECT_FLOAT_EQ(rect.LocalScale().x, 3.0f);
}

TEST_F(TweenObjects, RotationTakesTheShortWay) {
    Transform& t = CreateObject("dial").GetTransform();
    t.SetLocalEulerAngles({0, 0, 350});
    // From 350 to 10 is 20 degrees through 0. Interpolating the raw numbers would pass 180 at half
    // time.
    Tweens::LocalRotate(t, {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
    core.Advance(0.5);
    const float z = t.LocalEulerAngles().z;
    // 0 and 360 are the same angle, and rounding may land on either side of the wrap.
    EXPECT_TRUE(std::abs(z) < 1e-3f || std::abs(z - 360.0f) < 1e-3f) << z;
}

TEST_F(TweenObjects, JumpArcsAndLandsOnTheEnd) {
    Transform& t = CreateObject("coin").GetTransform();
    // One jump of height 50: at half time the arc is at its peak, y = 50, while x has covered half
    // of 100. The height is back to 0 at the end.
    Tweens::LocalJump(t, {100, 0, 0}, 50.0f, 1, 1.0f).SetEase(Ease::Linear);
    core.Advance(0.5);
    EXPECT_NEAR(t.LocalPosition().x, 50.0f, 1e-3f);
    EXPECT_NEAR(t.LocalPosition().y, 50.0f, 1e-3f);
    core.Advance(0.5);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(t.LocalPosition().y, 0.0f);
}

TEST_F(TweenObjects, AnchoredMoveOfARect) {
    RectTransform& rect = CreateUiObject("panel");
    Tweens::AnchorMove(rect, {0, 300}, 0.3f);
    core.Advance(0.3);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 300.0f);
}

TEST_F(TweenObjects, ZeroLengthTweenMadeInAnUpdateCompletesInThatFrame) {
    enginetest::Probe& probe = AddProbe(CreateObject("p"), "p");
    Transform* t = &probe.Object().GetTransform();
    bool done = false;
    // The tween is made inside the step, so the single Step below must still advance tweens after
    // this callback has run.
    probe.onFirstFrame = [&](enginetest::Probe&) {
        Tweens::LocalMove(*t, {1, 2, 3}, 0.0f).OnComplete([&] { done = true; });
    };
    core.Step();
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(t->LocalPosition().z, 3.0f);
}

// Counts like a number display: the tween belongs to the component that shows it.
class Counter : public Component {
public:
    int64_t shown = 0;
};

TEST_F(TweenObjects, ComponentOwnedCountStopsWithItsComponent) {
    SceneObject& box = CreateObject("box");
    Counter& counter = box.AddComponent<Counter>();
    Counter* raw = &counter;
    // Passing counter first makes it the tween's owner. The getter and setter hold just a raw
    // pointer, so they depend on the tween ending with the component.
    Tweens::To<int64_t>(
        counter, [raw] { return raw->shown; }, [raw](int64_t v) { raw->shown = v; },
        int64_t{1'000'000}, 1.0f);
    core.Advance(0.5);
    EXPECT_GT(counter.shown, 0);
    EXPECT_TRUE(Tweens::IsTweening(&counter));
    Destroy(counter);  // the setter would write into a freed component
    core.Advance(1.0);
    EXPECT_FALSE(Tweens::IsTweening(raw));
}

TEST(TweenManagers, EndingOutOfOrderLeavesNoDanglingCurrent) {
    auto first = std::make_unique<TweenManager>();
    auto second = std::make_unique<TweenManager>();
    EXPECT_EQ(TweenManager::Current(), second.get());
    // The older manager goes first. Its end must not clear Current, which points at the second,
    // and the second must not bring back the first when it ends in turn.
    first.reset();
    EXPECT_EQ(TweenManager::Current(), second.get());
    second.reset();
    EXPECT_EQ(TweenManager::Current(), nullptr);
}

}  // namespace
}  // namespace engine
