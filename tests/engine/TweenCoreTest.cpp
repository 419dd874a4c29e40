/*
 * Runs tweens against a hand-driven clock: tests make them through Tweens, set their options and
 * then feed chosen time steps to the manager, so the expected values can be worked out by hand.
 * Property stands in for the animated object; its getter supplies the start value and its setter
 * records what is written. Tweens act on locals by reference, so none may be stepped after those
 * locals are gone. The manager has to exist before a tween is made, and after each TweenCore test
 * it is destroyed and no tween may be left.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "platform/engine/Error.h"
#include "platform/engine/Log.h"
#include "platform/engine/tween/Tweens.h"

namespace engine {
namespace {

// A property with a getter and a setter that records every value written.
template <class T>
struct Property {
    T value{};
    std::vector<T> written;
    // The closures hold this, so the Property must stay where it is, alive, for as long as its
    // tween is stepped.
    std::function<T()> Getter() {
        return [this] {
            return value;
        };
    }
    std::function<void(T)> Setter() {
        return [this](T v) {
            value = v;
            written.push_back(v);
        };
    }
};

class TweenCore : public ::testing::Test {
protected:
    void TearDown() override {
        // The manager goes first, since the tweens should end with it; LiveCount is asked of the
        // class, so a tween that outlives its manager shows up here.
        manager.reset();
        EXPECT_EQ(Tween::LiveCount(), 0u);
    }
    void Frame(double dt) { manager->Update(dt, dt); }
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) {
            Frame(dt);
        }
    }
    Tweener<float>& FloatTo(Property<float>& p, float end, float duration) {
        return Tweens::To<float>(p.Getter(), p.Setter(), end, duration);
    }

    std::unique_ptr<TweenManager> manager = std::make_unique<TweenManager>();
};

TEST_F(TweenCore, DefaultEaseIsOutQuadAtHalfTime) {
    Property<float> p;
    FloatTo(p, 100.0f, 1.0f);
    Frame(0.5);
    // Out-quad is 1 - (1 - t)^2, so half time gives 0.75; in-quad, t^2, gives 0.25 in the next
    // test.
    EXPECT_FLOAT_EQ(p.value, 75.0f);
    Frame(0.5);
    EXPECT_FLOAT_EQ(p.value, 100.0f);
    EXPECT_EQ(manager->PlayingCount(), 0u);
}

TEST_F(TweenCore, InQuadAtHalfTimeIsAQuarter) {
    Property<float> p;
    FloatTo(p, 100.0f, 1.0f).SetEase(Ease::InQuad);
    Frame(0.5);
    EXPECT_FLOAT_EQ(p.value, 25.0f);
}

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    double at;
    float expected;
    bool complete;
};

// At 1.25 s the second cycle is a quarter through: restart gives 2.5, yoyo 10 - 2.5 and
// incremental 10 + 2.5. Yoyo runs back in cycles with an odd index, so 11.25 s, index 11, gives
// 7.5, and an even loop count ends at 0.
TEST_F(TweenCore, LoopsTable) {
    // Linear 0 -> 10 over 1 s.
    const LoopCase cases[] = {
        {"restart, inside the second cycle", 2, LoopType::Restart, 1.25, 2.5f, false},
        {"yoyo, second cycle runs back", 2, LoopType::Yoyo, 1.25, 7.5f, false},
        {"incremental, second cycle goes on", 2, LoopType::Incremental, 1.25, 12.5f, false},
        {"restart ends at the end value", 3, LoopType::Restart, 3.0, 10.0f, true},
        {"yoyo, even count ends at the start", 2, LoopType::Yoyo, 2.0, 0.0f, true},
        {"yoyo, odd count ends at the end", 3, LoopType::Yoyo, 3.0, 10.0f, true},
        {"incremental ends three steps on", 3, LoopType::Incremental, 3.0, 30.0f, true},
        {"past the end stays at the end", 2, LoopType::Restart, 7.0, 10.0f, true},
        {"endless restart", Tween::ENDLESS, LoopType::Restart, 10.25, 2.5f, false},
        {"endless yoyo, odd cycle", Tween::ENDLESS, LoopType::Yoyo, 11.25, 7.5f, false},
        {"endless incremental", Tween::ENDLESS, LoopType::Incremental, 4.5, 45.0f, false},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        Property<float> p;
        int completed = 0;
        TweenHandle handle =
            FloatTo(p, 10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
                ++completed;
            });
        // Adding 0.5 rounds to the nearest whole, so the cast cannot drop a step. The times in the
        // table must be multiples of 0.25.
        const int steps = static_cast<int>(c.at / 0.25 + 0.5);
        Frames(steps, 0.25);
        EXPECT_NEAR(p.value, c.expected, 1e-4f);
        EXPECT_EQ(completed, c.complete ? 1 : 0);
        EXPECT_EQ(static_cast<bool>(handle), !c.complete);
        // Unfinished and endless tweens must stop before p, which they write to, goes out of
        // scope.
        manager->KillAll();
        Frame(0);
    }
}

TEST_F(TweenCore, StartValueIsReadWhenTheDelayEnds) {
    Property<float> p;
    int started = 0;
    FloatTo(p, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(1.0f).OnStart([&] { ++started; });
    Frame(0.5);
    EXPECT_TRUE(p.written.empty());
    p.value = 4.0f;  // changed by someone else during the delay
    // The delay ends here, and the start is read now: it is 4, not the 0 from creation, and half
    // time gives 4 + 0.5 * 6 = 7.
    Frame(0.5);
    EXPECT_EQ(started, 1);
    EXPECT_FLOAT_EQ(p.value, 4.0f);
    Frame(0.5);
    EXPECT_FLOAT_EQ(p.value, 7.0f);
    Frame(0.5);
    EXPECT_FLOAT_EQ(p.value, 10.0f);
    EXPECT_EQ(started, 1);
}

TEST_F(TweenCore, ZeroLengthTweenCompletesAtItsFirstStepEvenWithoutTime) {
    Property<float> p;
    int completed = 0;
    TweenHandle handle = FloatTo(p, 3.0f, 0.0f).OnComplete([&] { ++completed; });
    Frame(0.0);
    EXPECT_FLOAT_EQ(p.value, 3.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(handle);
    Frame(0.1);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenCore, EndlessZeroLengthTweenDoesNotHang) {
    Property<float> p;
    TweenHandle handle = FloatTo(p, 3.0f, 0.0f).SetLoops(Tween::ENDLESS);
    // A cycle that takes no time does not use up the step, so looping until the time is spent
    // would not end. The tween writes its end value and stays alive.
    Frames(3);
    EXPECT_FLOAT_EQ(p.value, 3.0f);
    EXPECT_TRUE(handle);
}

TEST_F(TweenCore, AStepConsumesOnlyTheTimeItNeeds) {
    Property<float> p;
    Tweener<float>& tween = FloatTo(p, 1.0f, 0.3f);
    tween.SetDelay(0.1f);
    // Step returns the time it did not need. Delay and duration come to 0.4 s; the first call uses
    // 0.25 of it, the second the last 0.15 and hands back 0.35.
    EXPECT_DOUBLE_EQ(tween.Step(0.25), 0.0);
    EXPECT_NEAR(tween.Step(0.5), 0.35, 1e-6);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FLOAT_EQ(p.value, 1.0f);
}

TEST_F(TweenCore, SixtiethsAddingUpToTheDurationComplete) {
    Property<float> p;
    int completed = 0;
    FloatTo(p, 1.0f, 0.3f).OnComplete([&] { ++completed; });
    // Eighteen sixtieths are 0.3, but 0.3f is slightly more than 0.3, so the sum falls a hair
    // short. Completion has to allow for that, or it would take a nineteenth frame.
    Frames(18, 1.0 / 60.0);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenCore, LongCountStaysExactBeyondDoublePrecision) {
    Property<int64_t> count;
    const int64_t start = (int64_t{1} << 53) + 1;  // not representable as a double
    count.value = start;
    // One unit per second for six seconds. Values computed as doubles would land on even numbers
    // here, so progress has to be added to the integer start.
    Tweens::To<int64_t>(count.Getter(), count.Setter(), start + 6, 6.0f).SetEase(Ease::Linear);
    Frames(6, 1.0);
    const std::vector<int64_t> expected = {start + 1, start + 2, start + 3,
                                           start + 4, start + 5, start + 6};
    EXPECT_EQ(count.written, expected);
}

TEST_F(TweenCore, LongCountPassesOnlyThroughWholeStepsInOrder) {
    struct Case {
        int64_t from, to;
        Ease ease;
    };
    const Case cases[] = {{0, 3, Ease::OutQuad},
                          {1000, 0, Ease::OutQuad},
                          {-5, 5, Ease::InOutQuad},
                          {0, 1'000'000'000'000'000'000, Ease::InQuad}};
    for (const Case& c : cases) {
        Property<int64_t> count;
        count.value = c.from;
        Tweens::To<int64_t>(count.Getter(), count.Setter(), c.to, 1.0f).SetEase(c.ease);
        Frames(60, 1.0 / 60.0);
        // back() needs at least one write, so an empty record ends the test here. Then neighbours
        // are compared: rounding must not make the count step back, whichever way it runs.
        ASSERT_FALSE(count.written.empty());
        EXPECT_EQ(count.written.back(), c.to);
        for (size_t i = 1; i < count.written.size(); ++i) {
            if (c.to > c.from) {
                EXPECT_GE(count.written[i], count.written[i - 1]);
            } else {
                EXPECT_LE(count.written[i], count.written[i - 1]);
            }
        }
    }
}

TEST_F(TweenCore, LongCountOvershootSaturatesInsteadOfWrapping) {
    Property<int64_t> count;
    const int64_t max = std::numeric_limits<int64_t>::max();
    count.value = max - 10;
    // Out-back passes its end before settling, and the end is the largest int64. A sum that
    // wrapped would turn negative and drop below max - 10.
    Tweens::To<int64_t>(count.Getter(), count.Setter(), max, 1.0f).SetEase(Ease::OutBack);
    Frames(10);
    for (int64_t v : count.written) {
        EXPECT_GE(v, max - 10);
    }
    EXPECT_EQ(count.value, max);

    Property<int64_t> wide;
    wide.value = std::numeric_limits<int64_t>::min();
    // The distance from min to max is 2^64 - 1, too large for int64. Half of it from min is -0.5,
    // which lands on 0.
    Tweens::To<int64_t>(wide.Getter(), wide.Setter(), max, 1.0f).SetEase(Ease::Linear);
    Frame(0.5);
    EXPECT_EQ(wide.value, 0);
    Frame(0.5);
    EXPECT_EQ(wide.value, max);
}

struct KillCase {
    const char* name;
    bool byId;
    bool complete;
    float expected;
    int completions;
};

TEST_F(TweenCore, KillByTargetOrIdWithOrWithoutCompleting) {
    const KillCase cases[] = {
        {"target, stop where it is", false, false, 5.0f, 0},
        {"target, complete", false, true, 10.0f, 1},
        {"id, stop where it is", true, false, 5.0f, 0},
        {"id, complete", true, true, 10.0f, 1},
    };
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.name);
        int key = 0;
        int otherKey = 0;
        Property<float> p;
        Property<float> other;
        int completions = 0;
        FloatTo(p, 10.0f, 1.0f)
            .SetEase(Ease::Linear)
            .SetTarget(TweenTarget(&key, nullptr))
            .SetId("fill")
            .OnComplete([&] { ++completions; });
        TweenHandle survivor =
            FloatTo(other, 10.0f, 1.0f).SetTarget(TweenTarget(&otherKey, nullptr));
        Frame(0.5);
        const size_t killed =
            c.byId ? Tweens::KillById("fill", c.complete) : Tweens::Kill(&key, c.complete);
        EXPECT_EQ(killed, 1u);
        EXPECT_FLOAT_EQ(p.value, c.expected);
        EXPECT_EQ(completions, c.completions);
        EXPECT_FALSE(Tweens::IsTweening(&key));
        EXPECT_TRUE(Tweens::IsTweening(&otherKey));
        // One more frame shows that a killed tween writes nothing further, while the other, 0.75 s
        // into its 1 s, goes on.
        Frame(0.25);
        EXPECT_FLOAT_EQ(p.value, c.expected);
        EXPECT_TRUE(survivor);
        Tweens::KillAll();
    }
}

TEST_F(TweenCore, KillWithCompleteBeforeTheDelayEndsReadsTheStartAndLandsOnTheEnd) {
    Property<float> p;
    int started = 0;
    int completed = 0;
    TweenHandle h =
        FloatTo(p, 8.0f, 1.0f).SetDelay(5.0f).OnStart([&] { ++started; }).OnComplete([&] {
            ++completed;
        });
    Frame(0.1);
    // The tween has not started yet, so completing it has to start it first: OnStart runs once,
    // and the value still lands on the end.
    h.Kill(true);
    EXPECT_FLOAT_EQ(p.value, 8.0f);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenCore, EndlessTweenKilledWithCompleteEndsItsCycle) {
    Property<float> p;
    int completed = 0;
    TweenHandle h = FloatTo(p, 10.0f, 1.0f)
                        .SetLoops(Tween::ENDLESS, LoopType::Incremental)
                        .SetEase(Ease::Linear)
                        .OnComplete([&] { ++completed; });
    Frame(1.5);
    // An endless tween has no last cycle to jump to, so it finishes the current one: at 1.5 s that
    // is 10 to 20.
    h.Kill(true);
    EXPECT_FLOAT_EQ(p.value, 20.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenCore, DestroyedTargetStopsItsTweensSilently) {
    bool alive = true;
    int key = 0;
    Property<float> p;
    int callbacks = 0;
    TweenHandle h = FloatTo(p, 10.0f, 1.0f)
                        .SetTarget(TweenTarget(&key, [&] { return alive; }))
                        .OnUpdate([&] { ++callbacks; })
                        .OnComplete([&] { ++callbacks; });
    Frame(0.5);
    const size_t writes = p.written.size();
    // Reset because OnUpdate already ran in the first frame; from here on a dead target must cause
    // neither writes nor callbacks, not even completion.
    callbacks = 0;
    alive = false;
    Frame(0.5);
    Frame(0.5);
    EXPECT_EQ(p.written.size(), writes);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(h);
    EXPECT_EQ(manager->PlayingCount(), 0u);
}

TEST_F(TweenCore, HandlesReadEmptyAfterTheEndAndNeverReachALaterTween) {
    Property<float> p;
    TweenHandle first = FloatTo(p, 1.0f, 0.1f);
    Frame(0.2);
    EXPECT_FALSE(first);
    TweenHandle second = FloatTo(p, 2.0f, 1.0f);
    EXPECT_FALSE(first);
    EXPECT_NE(first, second);
    first.Kill(true);  // harmless
    EXPECT_TRUE(second);
}

TEST_F(TweenCore, UnscaledTweensIgnoreTheTimeScale) {
    Property<float> scaled;
    Property<float> unscaled;
    FloatTo(scaled, 10.0f, 1.0f).SetEase(Ease::Linear);
    FloatTo(unscaled, 10.0f, 1.0f).SetEase(Ease::Linear).SetUnscaledTime(true);
    manager->Update(0.0, 0.5);  // time scale 0
    EXPECT_FLOAT_EQ(scaled.value, 0.0f);
    EXPECT_FLOAT_EQ(unscaled.value, 5.0f);
}

TEST_F(TweenCore, TweenMadeInACompletionCallbackStartsAtTheNextStep) {
    Property<float> a;
    Property<float> b;
    FloatTo(a, 1.0f, 0.0f).OnComplete([&] { FloatTo(b, 5.0f, 0.0f); });
    // b has no length, so being stepped in this same frame would already have put it at 5.
    Frame(0.1);
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    EXPECT_FLOAT_EQ(b.value, 0.0f);
    Frame(0.1);
    EXPECT_FLOAT_EQ(b.value, 5.0f);
}

TEST_F(TweenCore, ChainOfZeroLengthTweensDoesNotHang) {
    Property<float> p;
    // Each completion makes the next tween, one link per frame, so five frames give 5. Were new
    // tweens stepped in the same pass, the chain would never end.
    std::function<void()> again = [&] {
        FloatTo(p, p.value + 1.0f, 0.0f).OnComplete(again);
    };
    again();
    Frames(5);
    EXPECT_FLOAT_EQ(p.value, 5.0f);
    Tweens::KillAll();
}

TEST_F(TweenCore, FailingCallbackIsLoggedAndEndsOnlyItsTween) {
    LogCapture log;
    Property<float> a;
    Property<float> b;
    TweenHandle failing = FloatTo(a, 1.0f, 1.0f).OnUpdate([] { throw std::runtime_error("boom"); });
    FloatTo(b, 1.0f, 1.0f).SetEase(Ease::Linear);
    Frame(0.5);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_FALSE(failing);
    EXPECT_FLOAT_EQ(b.value, 0.5f);
}

TEST_F(TweenCore, TweenMayKillItselfOrOthersInItsCallbacks) {
    Property<float> a;
    Property<float> b;
    TweenHandle hb;
    // The callback holds the handles by reference and runs in Frame, by when both are set. ha ends
    // the tween whose callback is running, so that tween must last until the callback returns.
    TweenHandle ha = FloatTo(a, 1.0f, 1.0f).OnUpdate([&] {
        ha.Kill();
        hb.Kill(true);
    });
    hb = FloatTo(b, 7.0f, 1.0f);
    Frame(0.1);
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hb);
    EXPECT_FLOAT_EQ(b.value, 7.0f);
    Frame(0.1);
}

TEST_F(TweenCore, RestartWithoutDelayReadsTheStartValueAgain) {
    Property<float> p;
    Tweener<float>* tween = &FloatTo(p, 10.0f, 1.0f);
    tween->SetEase(Ease::Linear);
    TweenHandle h = *tween;
    Frame(0.5);
    EXPECT_FLOAT_EQ(p.value, 5.0f);
    p.value = 8.0f;
    // Passing false leaves out the delay. The start is read again as 8, so half time gives 8 + 0.5
    // * 2 = 9.
    h->Restart(false);
    Frame(0.5);
    EXPECT_FLOAT_EQ(p.value, 9.0f);
    EXPECT_FLOAT_EQ(tween->StartValue(), 8.0f);
}

TEST_F(TweenCore, OptionsAreSanitised) {
    Property<float> p;
    // Negative times become 0, a negative loop count means endless and 0 means one cycle. The last
    // call in the chain wins, so -7 decides.
    Tween& t = FloatTo(p, 1.0f, -2.0f).SetDelay(-1.0f).SetLoops(0).SetLoops(-7);
    EXPECT_EQ(t.Duration(), 0.0f);
    EXPECT_EQ(t.Delay(), 0.0f);
    EXPECT_EQ(t.Loops(), Tween::ENDLESS);
    t.SetLoops(0);
    EXPECT_EQ(t.Loops(), 1);
}

// Uses no fixture, so no manager exists: making a sequence throws, while the query just answers
// no.
TEST(TweenFacade, WithoutAManagerRefusesClearly) {
    EXPECT_THROW(Tweens::CreateSequence(), Error);
    EXPECT_FALSE(Tweens::IsTweening(nullptr));
}

}  // namespace
}  // namespace engine
