// Timelines of the app-wide timers and delayed actions on the manual clock (frames of 1/60 s).

#include "foundation/TimerManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "platform/engine/Scenes.h"

namespace foundationtest {
namespace {

using krvo::TimerManager;
using Timer = TimerManager::Timer;

// Equality compares the times exactly. That works because recorded times are rounded to whole
// sixtieths and the expected ones fall on them: 15 frames give 15 / 60, the same double as 0.25.
struct Call {
    double at;  // seconds of game time since the start
    int64_t countDown;
    int64_t currentRepeat;
    bool insideStart;

    friend bool operator==(const Call&, const Call&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Call;
// failed comparisons then print readable values.
void PrintTo(const Call& call, std::ostream* out) {
    *out << "{at " << call.at << ", countDown " << call.countDown << ", current "
         << call.currentRepeat << (call.insideStart ? ", inside StartTimer}" : "}");
}

// Records each callback of the timers it makes, with the time rounded to the frame.
class TimerManagerTest : public FrameFixture {
protected:
    // The callback reads start and insideStart when it fires, not when the timer is made, so
    // timers whose times matter are started through Start below.
    std::unique_ptr<Timer> Make(float duration, int64_t repeat) {
        return TimerManager::CreateTimer(
            [this](Timer& timer) {
                // Adding up frame times leaves tiny errors; rounding to the nearest frame turns
                // 0.4999 s into 30 frames and so into 0.5.
                const double at =
                    static_cast<double>(std::lround((engine::Time::GameTime() - start) * 60)) / 60;
                calls.push_back({at, timer.CountDown(), timer.CurrentRepeat(), insideStart});
            },
            duration, repeat);
    }

    // The first callback comes before StartTimer returns. The start time and the flag must
    // therefore be set before the call, and the flag cleared right after it, so that later
    // callbacks record false.
    void Start(Timer& timer) {
        start = engine::Time::GameTime();
        insideStart = true;
        timer.StartTimer();
        insideStart = false;
    }

    std::vector<double> Times() const {
        std::vector<double> times;
        for (const Call& call : calls) {
            times.push_back(call.at);
        }
        return times;
    }

    std::vector<Call> calls;
    double start = 0;
    bool insideStart = false;
};

TEST_F(TimerManagerTest, RepeatNCallsBackNPlusOneTimesTheFirstInsideStartTimer) {
    struct Case {
        float duration;
        int64_t repeat;
    };
    for (const Case test : {Case{1.0f, 1}, Case{0.5f, 3}, Case{0.25f, 4}}) {
        SCOPED_TRACE("period " + std::to_string(test.duration) + ", repeat " +
                     std::to_string(test.repeat));
        calls.clear();
        auto timer = Make(test.duration, test.repeat);
        Start(*timer);
        // Runs two seconds past the last expected call, so that one call too many would be
        // recorded.
        core.Advance(static_cast<double>(test.repeat) * test.duration + 2);

        std::vector<Call> expected;
        // Period 0.5 with repeat 3 gives four calls, at 0, 0.5, 1 and 1.5 s, counting down 3, 2,
        // 1, 0 while the current repeat goes 0, 1, 2, 3.
        for (int64_t k = 0; k <= test.repeat; ++k) {
            expected.push_back(
                {static_cast<double>(k) * test.duration, test.repeat - k, k, k == 0});
        }
        EXPECT_EQ(calls, expected);
        // Ended by itself, it stays registered with its count until stopped.
        EXPECT_FALSE(timer->IsAlive());
        EXPECT_EQ(timer->CurrentRepeat(), test.repeat);
        EXPECT_EQ(TimerManager::Instance()->Timers(), std::vector<Timer*>{timer.get()});
        timer->StopTimer();
        EXPECT_EQ(timer->CurrentRepeat(), 0);
        EXPECT_TRUE(TimerManager::Instance()->Timers().empty());
    }
}

TEST_F(TimerManagerTest, RepeatZeroOrLessRunsUntilStopped) {
    for (const int64_t repeat : {0, -1}) {
        SCOPED_TRACE(repeat);
        calls.clear();
        auto timer = Make(1.0f, repeat);
        Start(*timer);
        // Calls at 0, 1, ... 10 s make eleven; the extra half second keeps the end away from the
        // frame on which a call is due.
        core.Advance(10.5);
        EXPECT_EQ(calls.size(), 11u);
        EXPECT_TRUE(timer->IsAlive());
        timer->StopTimer();
        core.Advance(3);
        EXPECT_EQ(calls.size(), 11u);
        EXPECT_EQ(Times().back(), 10.0);
    }
}

TEST_F(TimerManagerTest, ConfigChangesARunningTimerFromItsNextWaitAndEndTest) {
    struct Case {
        const char* name;
        float duration;
        int64_t repeat;
        double configAt;
        float newDuration;
        int64_t newRepeat;
        std::vector<double> times;
    };
    // In the first row the wait under way at 2.5 s still ends at 3, then half-second waits bring
    // repeat 4 at 3.5 and repeat 5, the end, at 4. In the second the current repeat is already 3
    // when the limit drops to 2; one more call comes at 4 and the timer ends, so the end test must
    // accept a count beyond the limit, not just an equal one.
    const Case cases[] = {
        // The wait under way keeps its period; the new one counts from the next.
        {"shorter period, a count to reach", 1.0f, 0, 2.5, 0.5f, 5, {0, 1, 2, 3, 3.5, 4}},
        {"count below the current repeat", 1.0f, 10, 3.5, 1.0f, 2, {0, 1, 2, 3, 4}},
        {"longer period", 0.5f, 4, 0.75, 1.0f, 4, {0, 0.5, 1, 2, 3}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        calls.clear();
        auto timer = Make(test.duration, test.repeat);
        Start(*timer);
        core.Advance(test.configAt);
        timer->Config(test.newDuration, test.newRepeat);
        core.Advance(10);
        EXPECT_EQ(Times(), test.times);
        timer->StopTimer();
    }
}

TEST_F(TimerManagerTest, ManagerObjectIsNamedAfterItsRegisteredTimers) {
    auto first = Make(1.0f, 1);
    auto second = Make(1.0f, 1);
    auto endless = Make(1.0f, 0);
    first->StartTimer();
    second->StartTimer();
    TimerManager* manager = TimerManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->Object().Name(), "(singleton) TimerManager");
    EXPECT_TRUE(manager->Object().IsPersistent());
    // The name is refreshed by a frame, not by starting or stopping a timer, so each check of a
    // bracketed count lets frames run first.
    Frame();
    EXPECT_EQ(manager->Object().Name(), "TimerManager[2]");
    // The newest timer stands first in the list.
    EXPECT_EQ(manager->Timers(), (std::vector<Timer*>{second.get(), first.get()}));

    endless->StartTimer();
    core.Advance(1.5);  // the first two ended by themselves and still count
    EXPECT_EQ(manager->Object().Name(), "TimerManager[3]");
    EXPECT_EQ(manager->Timers(), (std::vector<Timer*>{endless.get(), second.get(), first.get()}));

    first->StopTimer();
    Frame();
    EXPECT_EQ(manager->Object().Name(), "TimerManager[2]");

    const size_t before = calls.size();
    // The list is empty at once, while the name catches up in the frames that follow; no timer may
    // call back in those three seconds.
    TimerManager::StopAll();
    EXPECT_TRUE(manager->Timers().empty());
    core.Advance(3);
    EXPECT_EQ(manager->Object().Name(), "TimerManager[0]");
    EXPECT_EQ(calls.size(), before);
    EXPECT_EQ(endless->CurrentRepeat(), 0);
}

TEST_F(TimerManagerTest, StopTimerOnANeverStartedTimerOnlyResetsItsCount) {
    Timer timer(1.0f, 3, [this](Timer&) { calls.push_back({}); });
    timer.StopTimer();
    EXPECT_EQ(timer.CurrentRepeat(), 0);
    // Stopping a timer that never ran must not bring the manager into being.
    EXPECT_EQ(engine::FindObjectOfType<TimerManager>(), nullptr);
    core.Advance(2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TimerManagerTest, StartTimerOnARunningTimerRestartsIt) {
    auto timer = Make(1.0f, 3);
    Start(*timer);
    core.Advance(2);
    ASSERT_EQ(timer->CurrentRepeat(), 2);
    calls.clear();
    Start(*timer);
    core.Advance(1);
    // The old run would also have called back within this second. Just two entries, counting from
    // 0 again, show that its pending wait was dropped, and the single registration shows that the
    // timer was not listed twice.
    EXPECT_EQ(calls, (std::vector<Call>{{0, 3, 0, true}, {1, 2, 1, false}}));
    EXPECT_EQ(TimerManager::Instance()->Timers().size(), 1u);
}

TEST_F(TimerManagerTest, CallbackThatEndsItsOwnTimerEndsItCleanly) {
    enum class End { Stop, Destroy };
    struct Case {
        const char* name;
        End end;
        size_t atCall;  // 1: inside StartTimer
    };
    const Case cases[] = {
        {"stopped in its first call", End::Stop, 1},
        {"stopped in its third call", End::Stop, 3},
        {"destroyed in its first call", End::Destroy, 1},
        {"destroyed in its third call", End::Destroy, 3},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        size_t count = 0;
        std::unique_ptr<Timer> timer;
        // The lambda holds the unique_ptr by reference so that it can destroy the timer from
        // inside the timer's own callback. In the first call StartTimer is still on the stack at
        // that moment, so neither it nor the waiting routine may touch the timer's members after
        // such a callback.
        timer = TimerManager::CreateTimer(
            [&](Timer& self) {
                if (++count == test.atCall) {
                    if (test.end == End::Stop) {
                        self.StopTimer();
                    } else {
                        timer.reset();
                    }
                }
            },
            0.5f, 0);
        timer->StartTimer();
        // Eight more periods, in which a timer that had survived would raise the count.
        core.Advance(4);
        EXPECT_EQ(count, test.atCall);
        EXPECT_TRUE(TimerManager::Instance()->Timers().empty());
        // The routine that waits between calls must be gone too, not merely silent.
        EXPECT_EQ(core.RoutineCount(), 0u);
    }
}

TEST_F(TimerManagerTest, TimersAndDelaysOutliveSceneLoads) {
    engine::Scenes::Register("Lobby", [] {});
    auto timer = Make(1.0f, 0);
    Start(*timer);
    int delayed = 0;
    TimerManager::RunDelay(1.5f, [&delayed] { ++delayed; });
    core.Advance(0.5);
    engine::Scenes::Load("Lobby");
    // The load comes at 0.5 s, so this reaches 2.1 s: the calls at 1 and 2 s and the delay at 1.5
    // s all fall after the scene change.
    core.Advance(1.6);
    EXPECT_EQ(Times(), (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(delayed, 1);
    timer->StopTimer();
}

TEST_F(TimerManagerTest, DelayRunsOnceOnTheFirstFrameAtOrAfterItsTime) {
    struct Case {
        float delay;
        int64_t frame;
    };
    // Frame 1 is the next one; a delay of 0 or less still waits for it.
    for (const Case test : {Case{0.0f, 1}, Case{-2.0f, 1}, Case{0.5f, 30}, Case{1.0f, 60}}) {
        SCOPED_TRACE(test.delay);
        // Frames are counted from here because the engine keeps running from one row to the next;
        // 0.5 s at 60 frames a second is frame 30 after this one.
        const int64_t base = engine::Time::FrameCount();
        std::vector<int64_t> fired;
        TimerManager::RunDelay(test.delay,
                               [&fired] { fired.push_back(engine::Time::FrameCount()); });
        // Even a delay of zero must not run its action inside RunDelay.
        EXPECT_TRUE(fired.empty());
        core.Advance(2);
        EXPECT_EQ(fired, std::vector<int64_t>{base + test.frame});
    }
    EXPECT_TRUE(TimerManager::RunDelay(0, {}));  // an empty action is skipped, not a failure
    core.Step();
}

TEST_F(TimerManagerTest, NothingRunsOnceTheManagerIsGone) {
    auto timer = Make(1.0f, 0);
    Start(*timer);
    TimerManager* manager = TimerManager::Instance();
    // The manager carries the timers' waits, so destroying its object ends them; the one call
    // counted below is the one made inside StartTimer.
    engine::Destroy(manager->Object());
    core.Advance(2);
    EXPECT_EQ(calls.size(), 1u);

    engine::LogCapture log;
    calls.clear();
    // Without a manager not even the immediate first callback is made, and the refusal shows up as
    // a log line instead of an exception.
    timer->StartTimer();
    bool ran = false;
    // False tells the caller that the action was not scheduled and will not run.
    EXPECT_FALSE(TimerManager::RunDelay(0, [&ran] { ran = true; }));
    EXPECT_FALSE(TimerManager::RunThread([]() -> engine::Routine {
        co_return;
    }()));
    timer->StopTimer();
    core.Advance(2);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(ran);
    // None of the calls above may create a second manager in place of the destroyed one.
    EXPECT_EQ(engine::FindObjectOfType<TimerManager>(), nullptr);
    EXPECT_TRUE(log.Contains("[Singleton] Instance 'TimerManager' already destroyed"));
}

}  // namespace
}  // namespace foundationtest
