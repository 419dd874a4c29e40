/*
 * Drives sequences on a TweenManager owned by the fixture, where a Frame call sets the exact time
 * step. The tests build a timeline from float tweens, intervals and logged callbacks, then check
 * values and callback order after zero, short and very long steps. A sequence takes over the
 * tweens put into it: they start, stop and die with it. The timeline has to be complete before the
 * first update, since later additions throw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Error.h"
#include "platform/engine/tween/Tweens.h"

namespace engine {
namespace {

class TweenSequence : public ::testing::Test {
protected:
    void TearDown() override {
        // The manager has to go before the count is read, because it holds the tweens. LiveCount
        // is shared by all managers, so a leak anywhere in the test shows here.
        manager.reset();
        EXPECT_EQ(Tween::LiveCount(), 0u);
    }
    void Frame(double dt) { manager->Update(dt, dt); }
    // The float is captured by reference, so it must outlive the last Frame that advances the
    // tween.
    Tween& Linear(float& value, float end, float duration) {
        return Tweens::To<float>([&value] { return value; }, [&value](float v) { value = v; }, end,
                                 duration)
            .SetEase(Ease::Linear);
    }
    std::function<void()> Note(std::string name) {
        return [this, name] {
            log.push_back(name);
        };
    }

    std::unique_ptr<TweenManager> manager = std::make_unique<TweenManager>();
    std::vector<std::string> log;
};

TEST_F(TweenSequence, AppendJoinInsertAndIntervalPlaceOnOneTimeline) {
    float a = 0, b = 0, c = 0, d = 0;
    Sequence& s = Tweens::CreateSequence();
    // Join puts b at the start of the tween appended before it; being longer, b moves the end to
    // 2, and the interval counts from there. Insert takes an absolute time and does not lengthen
    // the sequence here, as 1.5 lies before 4.
    s.Append(Linear(a, 1, 1))            // 0..1
        .Join(Linear(b, 1, 2))           // 0..2
        .AppendInterval(1)               // to 3
        .Append(Linear(c, 1, 1))         // 3..4
        .Insert(0.5f, Linear(d, 1, 1));  // 0.5..1.5
    EXPECT_FLOAT_EQ(s.Duration(), 4.0f);
    Frame(0.5);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.25f);
    // The timeline stands exactly where d begins, so d has made no progress yet.
    EXPECT_FLOAT_EQ(d, 0.0f);
    Frame(0.5);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(d, 0.5f);
    Frame(2.0);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FLOAT_EQ(c, 0.0f);
    Frame(0.5);
    EXPECT_FLOAT_EQ(c, 0.5f);
}

TEST_F(TweenSequence, CallbacksAtTimeZeroRunInTheFirstStep) {
    float a = 0;
    Sequence& s = Tweens::CreateSequence();
    s.AppendCallback(Note("zero")).Append(Linear(a, 1, 1)).AppendCallback(Note("end"));
    // A step of zero length still has to reach what lies at time 0. The next frame must not run
    // that callback again.
    Frame(0.0);
    EXPECT_EQ(log, (std::vector<std::string>{"zero"}));
    Frame(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"zero", "end"}));
}

TEST_F(TweenSequence, ZeroLengthTweensAndCallbacksAllRunInOneFrame) {
    float a = 0, b = 0;
    bool sawA = false;
    Sequence& s = Tweens::CreateSequence();
    s.Append(Linear(a, 3, 0)).AppendCallback([&] { sawA = a == 3.0f; }).Append(Linear(b, 4, 0));
    // The sequence ends within the coming frame, so the test asks a handle, which turns false,
    // instead of using the reference s.
    TweenHandle h = s;
    Frame(1.0 / 60.0);
    EXPECT_TRUE(sawA);
    EXPECT_FLOAT_EQ(b, 4.0f);
    EXPECT_FALSE(h);
}

TEST_F(TweenSequence, LeftOverTimePassesToTheNextTween) {
    float a = 0;
    Sequence& s = Tweens::CreateSequence();
    s.Append(Linear(a, 10, 1)).Append(Linear(a, 20, 1));
    // The first tween ends at 10 with 0.5 seconds left over; the second starts from 10 and uses
    // them to get half-way to 20, which is 15.
    Frame(1.5);
    EXPECT_FLOAT_EQ(a, 15.0f);
}

TEST_F(TweenSequence, ALongStepRunsEveryCallbackOnceInOrder) {
    float a = 0;
    Sequence& s = Tweens::CreateSequence();
    // Placed by time this is A at 0, half at 0.5, B at 1 and C at 2. "half" is added last but runs
    // second, so the time decides and not the order of the calls.
    s.AppendCallback(Note("A"))
        .Append(Linear(a, 1, 1))
        .AppendCallback(Note("B"))
        .AppendInterval(1)
        .AppendCallback(Note("C"))
        .InsertCallback(0.5f, Note("half"));
    s.OnComplete(Note("done"));
    Frame(10.0);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "half", "B", "C", "done"}));
}

TEST_F(TweenSequence, NestedTweenReadsItsStartWhenReached) {
    float x = 0;
    Sequence& s = Tweens::CreateSequence();
    s.Append(Linear(x, 10, 1)).AppendCallback([&] { x = 100; }).Append(Linear(x, 200, 1));
    // This frame ends the first tween and sets x to 100 in the callback. The second tween must
    // take its start from there: 100 to 200 gives 150 at half time, where a start read at
    // creation, 0, would give 100.
    Frame(1.0);
    Frame(0.5);
    EXPECT_FLOAT_EQ(x, 150.0f);
}

TEST_F(TweenSequence, RestartLoopsRewindAndRunCallbacksEveryCycle) {
    float a = 0;
    Sequence& s = Tweens::CreateSequence();
    s.AppendCallback(Note("start")).Append(Linear(a, 10, 1));
    s.SetLoops(3, LoopType::Restart);
    // 1.25 is a quarter into the second cycle: a was rewound to 0 and is at 2.5, and "start" has
    // run twice. After the third cycle a stays at its end value.
    Frame(1.25);
    EXPECT_FLOAT_EQ(a, 2.5f);
    EXPECT_EQ(log.size(), 2u);
    Frame(5.0);
    EXPECT_FLOAT_EQ(a, 10.0f);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TweenSequence, YoyoSequencePlaysBackwards) {
    float a = 0;
    Sequence& s = Tweens::CreateSequence();
    s.Append(Linear(a, 10, 1));
    s.SetLoops(2, LoopType::Yoyo);
    // A quarter into the backward pass, 10 has come down to 7.5. Two loops end where the sequence
    // began, at 0.
    Frame(1.25);
    EXPECT_FLOAT_EQ(a, 7.5f);
    Frame(1.0);
    EXPECT_FLOAT_EQ(a, 0.0f);
}

TEST_F(TweenSequence, KillWithCompleteRunsEverythingToTheEnd) {
    float a = 0, b = 0;
    Sequence& s = Tweens::CreateSequence();
    s.Append(Linear(a, 1, 1)).AppendCallback(Note("mid")).Append(Linear(b, 2, 1));
    s.OnComplete(Note("done"));
    TweenHandle h = s;
    Frame(0.2);
    // Completing plays the rest of the timeline, so b gets its end value and "mid" still runs
    // before "done".
    h.Kill(true);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"mid", "done"}));
}

TEST_F(TweenSequence, KillingTheSequenceEmptiesHandlesToItsTweens) {
    float a = 0;
    Tween& inner = Linear(a, 1, 1);
    TweenHandle innerHandle = inner;
    Sequence& s = Tweens::CreateSequence();
    s.Append(inner);
    TweenHandle h = s;
    EXPECT_TRUE(innerHandle);
    innerHandle.Kill();  // refused: only the sequence stops it
    EXPECT_TRUE(innerHandle);
    h.Kill();
    EXPECT_FALSE(innerHandle);
    EXPECT_EQ(manager->PlayingCount(), 0u);
}

TEST_F(TweenSequence, NestedTweenOfADestroyedTargetIsSkippedAndTheRestRuns) {
    float a = 0, b = 0;
    bool alive = true;
    int key = 0;
    Sequence& s = Tweens::CreateSequence();
    // The function decides whether the target is alive; the address of key is merely its identity.
    s.Append(Linear(a, 1, 1).SetTarget(TweenTarget(&key, [&] { return alive; })))
        .Append(Linear(b, 1, 1));
    Frame(0.5);
    alive = false;
    Frame(1.0);
    // a stays at the value it had when its target died. Its second on the timeline is still used
    // up, so at 1.5 b is half-way.
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(TweenSequence, MisuseIsRefused) {
    float a = 0;
    Sequence& s = Tweens::CreateSequence();
    EXPECT_THROW(s.Append(s), Error);
    // An endless tween has no end after which the next one could be placed. The same ban holds
    // below for a tween that is already nested.
    EXPECT_THROW(s.Append(Linear(a, 1, 1).SetLoops(Tween::ENDLESS)), Error);
    Tween& nested = Linear(a, 1, 1);
    s.Append(nested);
    EXPECT_THROW(Tweens::CreateSequence().Append(nested), Error);
    EXPECT_THROW(nested.SetLoops(Tween::ENDLESS), Error);
    Tween& killed = Linear(a, 1, 1);
    killed.Kill();
    // The reference is used after Kill, so a killed tween must not be freed at once.
    EXPECT_THROW(s.Append(killed), Error);
    TweenManager other;
    // The null getter and setter do no harm because other is never updated.
    Tween& foreign = other.Create<Tweener<float>>(nullptr, nullptr, 1.0f, 1.0f);
    EXPECT_THROW(s.Append(foreign), Error);
    Frame(0.1);
    EXPECT_THROW(s.AppendCallback(Note("late")), Error);
}

}  // namespace
}  // namespace engine
