// The frame loop as a whole: time, the order of its steps, plugged-in systems, input, driving.
#include <thread>

#include "EngineTestSupport.h"
#include "platform/engine/Input.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Scenes.h"

namespace enginetest {
namespace {

using engine::CreateObject;
using engine::FramePhase;
using engine::Routine;
using engine::Time;
using engine::Wait;
using FrameLoopTest = EngineTest;

// Writes the tag each time the wait completes and never returns, so the entry first appears after
// the first wait, not when the routine starts. The tag is taken by value so that it lives in the
// coroutine frame; the journal is a bare pointer and must outlive the routine.
Routine Mark(Journal* journal, engine::WaitAwaiter wait, std::string tag) {
    for (;;) {
        co_await wait;
        journal->push_back(tag);
    }
}

TEST_F(FrameLoopTest, StepsRunInTheirFixedOrder) {
    Probe& p = AddProbe(CreateObject("o"), "P");
    // Without this the probe leaves the Fixed and Late hooks out of the journal.
    p.verbose = true;
    // The three systems are added in the reverse of the order expected below, which proves that
    // the phase decides when they run, not the order of registration.
    core.AddFrameSystem(FramePhase::Draw, [this] { journal.push_back("draw"); });
    core.AddFrameSystem(FramePhase::Layout, [this] { journal.push_back("layout"); });
    core.AddFrameSystem(FramePhase::Tweens, [this] { journal.push_back("tweens"); });
    core.SetInputDispatcher([this](const std::vector<engine::InputEvent>& events) {
        journal.push_back("input " + std::to_string(events.size()));
    });
    p.StartRoutine(Mark(&journal, Wait::Frame(), "routine"));
    p.StartRoutine(Mark(&journal, Wait::EndOfFrame(), "end of frame"));
    p.StartRoutine(Mark(&journal, Wait::FixedStep(), "after fixed"));
    engine::MainThread::Post([this] { journal.push_back("posted"); });
    // Both events wait in the queue and reach the dispatcher as one batch, hence a single "input
    // 2" entry.
    engine::Input::Post(engine::InputEvent::Pointer(engine::InputKind::PointerDown, 10, 20));
    engine::Input::Post(engine::InputEvent::Pointer(engine::InputKind::PointerUp, 10, 20));
    // The load is requested in the middle of the frame, but the journal shows the scene being
    // built last, after the end-of-frame routines and after P has been destroyed.
    p.onFrame = [](Probe&) {
        engine::Scenes::Load("Next");
    };
    engine::Scenes::Register("Next", [this] { journal.push_back("scene built"); });
    p.onDestroy = [this](Probe&) {
        journal.push_back("destroyed");
    };
    // Discards the entries made by adding the probe, so that the comparison covers just the one
    // frame.
    Take();
    // With a fixed step of 0.02 s, 0.025 s holds one step and carries 0.005 s, so P.Fixed appears
    // once.
    core.Step(0.025);
    EXPECT_EQ(Take(),
              (Journal{"posted", "P.FirstFrame", "P.Fixed", "after fixed", "input 2", "P.Frame",
                       "routine", "tweens", "P.Late", "layout", "draw", "end of frame", "P.Disable",
                       "P.Destroy", "destroyed", "scene built"}));
    EXPECT_EQ(engine::Input::PendingCount(), 0u);
}

TEST_F(FrameLoopTest, ActionsPostedFromAnotherThreadRunAtTheNextFrameInOrder) {
    std::thread worker([this] {
        for (int i = 0; i < 3; ++i) {
            engine::MainThread::Post([this, i] { journal.push_back("job" + std::to_string(i)); });
        }
    });
    // Joining first makes the emptiness check below free of races: the posts are done by then, yet
    // nothing has run because no frame has been stepped.
    worker.join();
    EXPECT_TRUE(journal.empty());
    core.Step();
    EXPECT_EQ(journal, (Journal{"job0", "job1", "job2"}));
    EXPECT_TRUE(engine::MainThread::IsMainThread());
}

// One frame to step and the two deltas expected from it. PrintTo lets a failing case show its name
// instead of raw bytes.
struct TimeCase {
    const char* name;
    double dt;
    float scale;
    float delta;
    float unscaledDelta;
    friend void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.name; }
};

class TimeStepTest : public EngineTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(TimeStepTest, DeltaIsCappedAndScaled) {
    const TimeCase& c = GetParam();
    Time::SetTimeScale(c.scale);
    core.Step(c.dt);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), c.delta);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), c.unscaledDelta);
    // After a single frame the total game time equals that frame's delta. The tolerance is wider
    // than for unscaled time because the expected delta is a float, while dt is a double.
    EXPECT_NEAR(Time::GameTime(), c.delta, 1e-6);
    EXPECT_NEAR(Time::UnscaledTime(), c.dt, 1e-12);
    EXPECT_EQ(Time::FrameCount(), 1);
}

// Hitch steps 2 s: the game delta is cut to 1/3 s while the unscaled delta stays 2 s. HalfSpeed
// turns 0.1 s into 0.05 s. Frozen has no game time, but its unscaled time still moves.
INSTANTIATE_TEST_SUITE_P(Deltas, TimeStepTest,
                         ::testing::Values(TimeCase{"Normal", 0.02, 1, 0.02f, 0.02f},
                                           TimeCase{"Hitch", 2.0, 1, 1.0f / 3, 2.0f},
                                           TimeCase{"HalfSpeed", 0.1, 0.5f, 0.05f, 0.1f},
                                           TimeCase{"Frozen", 0.1, 0, 0, 0.1f},
                                           TimeCase{"Zero", 0, 1, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameLoopTest, AdvanceStepsSixtiethsWithAShorterLastFrame) {
    // 0.05 s is three sixtieths, so three frames run; the last one takes what remains after two,
    // 0.05 - 2/60.
    core.Advance(0.05);
    EXPECT_EQ(Time::FrameCount(), 3);
    EXPECT_NEAR(Time::GameTime(), 0.05, 1e-12);
    EXPECT_NEAR(Time::DeltaTime(), 0.05 - 2.0 / 60, 1e-6);
    Time::SetTimeScale(0.5f);
    // At half speed 0.05 s of game time needs 0.1 s unscaled, which is six frames, bringing the
    // count from 3 to 9. The frozen case below adds three more for 12.
    core.Advance(0.05);  // game time: twice the frames
    EXPECT_NEAR(Time::GameTime(), 0.10, 1e-12);
    EXPECT_EQ(Time::FrameCount(), 9);
    Time::SetTimeScale(0);
    core.Advance(0.05);  // ends on unscaled time rather than never
    EXPECT_EQ(Time::FrameCount(), 12);
}

TEST_F(FrameLoopTest, RunUntilStopsWhenThePredicateHoldsOrAtTheLimit) {
    // The limit of 1 s would allow about 60 frames, so it is the predicate that ends this run at
    // frame 10.
    EXPECT_TRUE(core.RunUntil([] { return Time::FrameCount() >= 10; }, 1.0));
    EXPECT_EQ(Time::FrameCount(), 10);
    EXPECT_FALSE(core.RunUntil([] { return false; }, 0.5));
    EXPECT_NEAR(Time::GameTime(), 10.0 / 60 + 0.5, 1e-9);
    // A limit of zero still lets the predicate be tested, so a condition that already holds gives
    // true.
    EXPECT_TRUE(core.RunUntil([] { return true; }, 0));
}

TEST_F(FrameLoopTest, RunHonoursItsBoundsAndQuit) {
    EXPECT_EQ(core.Run(5, std::nullopt), 5);
    // 0.1 s at sixty frames a second is six frames. The result counts the frames of this call, not
    // the five run before it.
    EXPECT_EQ(core.Run(std::nullopt, 0.1), 6);
    Probe& p = AddProbe(CreateObject("quitter"), "Q");
    p.onFrame = [this](Probe&) {
        core.Quit();
    };
    // The frame in which Quit is called still counts, so the result is 1 and the other 99 frames
    // are not run.
    EXPECT_EQ(core.Run(100, std::nullopt), 1);
    EXPECT_TRUE(core.IsQuitting());
}

TEST_F(FrameLoopTest, BadArgumentsAreRefused) {
    EXPECT_THROW(core.Step(-1), engine::Error);
    // NaN compares false with every number, so a plain test for a negative value would not catch
    // it; it needs its own case.
    EXPECT_THROW(core.Step(std::numeric_limits<double>::quiet_NaN()), engine::Error);
    EXPECT_THROW(core.Advance(-1), engine::Error);
    EXPECT_THROW(Time::SetTimeScale(-0.5f), engine::Error);
    // The fixture already holds a live Engine, and a second one may not exist beside it.
    EXPECT_THROW(engine::Engine second, engine::Error);
    Probe& p = AddProbe(CreateObject("o"), "P");
    engine::LogCapture log;
    // The nested Step shows up as a log line, while the outer Step returns normally to the test.
    p.onFrame = [this](Probe&) {
        core.Step();
    };
    core.Step();
    EXPECT_TRUE(log.Contains("Engine::Step called inside a frame"));
}

TEST_F(FrameLoopTest, FrameSystemsCanBeRemovedAndInputWithoutADispatcherIsDropped) {
    int calls = 0;
    const auto id = core.AddFrameSystem(FramePhase::Tweens, [&] { ++calls; });
    core.Step();
    EXPECT_TRUE(core.RemoveFrameSystem(id));
    // An id works once; removing it again reports false rather than throwing.
    EXPECT_FALSE(core.RemoveFrameSystem(id));
    engine::Input::Post(engine::InputEvent::OfKey(engine::InputKind::KeyDown, engine::Key::Back));
    // The step empties the input queue even with nobody to receive it, so events do not pile up.
    // The count stays at 1 because the system was removed before this frame.
    core.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(engine::Input::PendingCount(), 0u);
}

TEST_F(FrameLoopTest, TargetFrameRateDefaultsToSixty) {
    EXPECT_EQ(Time::TargetFrameRate(), 60);
    Time::SetTargetFrameRate(30);
    EXPECT_EQ(Time::TargetFrameRate(), 30);
    // Zero brings back the default of 60 instead of being stored.
    Time::SetTargetFrameRate(0);
    EXPECT_EQ(Time::TargetFrameRate(), 60);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
}

// Uses plain TEST because the fixture would create an Engine, and these checks need none to be
// alive.
TEST(EngineWithoutInstance, StaticAccessorsReadZeroAndCreationThrows) {
    EXPECT_EQ(engine::Engine::Current(), nullptr);
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0);
    EXPECT_THROW(CreateObject("orphan"), engine::Error);
}

TEST(EngineWithRealClock, MeasuresTheTimeBetweenFrames) {
    engine::Engine real(engine::ClockKind::Real);
    // The first frame has no earlier one to measure from, so the given 0.01 s is used.
    real.Step(0.01);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.01f);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    real.Step(0.01);
    // The second frame ignores its argument and measures the sleep of at least 20 ms. There is no
    // upper bound, since a sleep may last longer than asked; 0.019 leaves a little room below.
    EXPECT_GE(Time::UnscaledDeltaTime(), 0.019f);
    EXPECT_THROW(real.Advance(1), engine::Error);
}

}  // namespace
}  // namespace enginetest
