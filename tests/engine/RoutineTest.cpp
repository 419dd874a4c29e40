// Timed routines: where each wait resumes, nesting, stopping, owners going away, failures.
#include <stdexcept>

#include "EngineTestSupport.h"

namespace enginetest {
namespace {

using engine::CreateObject;
using engine::Routine;
using engine::RoutineHandle;
using engine::SceneObject;
using engine::Wait;
using engine::WaitAwaiter;
using RoutineTest = EngineTest;

// Stamps journal entries with the frame count and the step within the frame, so "f2s7" means step
// 7 of frame 2. It needs a running engine.
std::string Now() {
    return "f" + std::to_string(engine::Time::FrameCount()) + "s" +
           std::to_string(engine::Engine::Require().CurrentStep());
}

// Counts live instances, to see that stopped routines release their locals.
struct Local {
    // Copying is deleted, so one construction matches one destruction and the count equals the
    // number of coroutine frames still holding a Local.
    static inline int live = 0;
    Local() { ++live; }
    ~Local() { --live; }
    Local(const Local&) = delete;
    Local& operator=(const Local&) = delete;
};

// The wait is taken by value and so lives in the coroutine's own frame while it is suspended. The
// journal is a pointer and must outlive the routine.
Routine WaitOnce(Journal* journal, WaitAwaiter wait) {
    journal->push_back("start " + Now());
    co_await wait;
    journal->push_back("resumed " + Now());
}

// Never finishes by itself, so its Local goes away only when the engine destroys the suspended
// frame. The tag is a copy because a reference to the caller's temporary would dangle after the
// first wait.
Routine Ticker(Journal* journal, std::string tag) {
    Local local;
    for (;;) {
        journal->push_back(tag + " " + Now());
        co_await Wait::Frame();
    }
}

// Adds nothing to Component; it gives the tests an owner on which to start routines.
class Host : public engine::Component {};

struct WaitCase {
    const char* name;
    // A factory, so the wait is made inside the test while the engine exists. It is null for the
    // Until case, whose condition has to read a flag local to the test.
    std::function<WaitAwaiter()> wait;
    float timeScale;
    const char* resumedAt;
    friend void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }
};

class WaitKindTest : public EngineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitKindTest, ResumesAtItsPointOfTheFrame) {
    const WaitCase& c = GetParam();
    engine::Time::SetTimeScale(c.timeScale);
    bool flag = false;
    Probe& p = AddProbe(CreateObject("flagger"), "P");
    // The probe's frame hook runs at step 6, before waiting routines are looked at in step 7. The
    // flag set in frame 4 is therefore seen in that same frame, giving "f4s7".
    p.onFrame = [&](Probe&) {
        flag = engine::Time::FrameCount() >= 4;
    };
    Host& host = CreateObject("host").AddComponent<Host>();
    WaitAwaiter wait = c.wait ? c.wait() : Wait::Until([&] { return flag; });
    host.StartRoutine(WaitOnce(&journal, std::move(wait)));
    // Twenty frames leave room for the slowest case, which resumes in frame 12.
    for (int i = 0; i < 20; ++i) {
        core.Step();
    }
    // The probe writes its own hooks into the same journal; dropping them leaves the routine's two
    // entries.
    std::erase_if(journal, [](const std::string& s) { return s.starts_with("P."); });
    EXPECT_EQ(journal, (Journal{"start f0s0", std::string("resumed ") + c.resumedAt}));
}

// A frame lasts 1/60 s, so 0.1 s takes 6 frames, or 12 at half time scale, while RealSeconds still
// takes 6. 0.1f is slightly more than 0.1 and must not slip to a seventh frame. Zero and negative
// waits still suspend until the next frame, so a loop around them can't hang the engine.
INSTANTIATE_TEST_SUITE_P(
    Waits, WaitKindTest,
    ::testing::Values(WaitCase{"Frame", [] { return Wait::Frame(); }, 1, "f1s7"},
                      WaitCase{"Frames3", [] { return Wait::Frames(3); }, 1, "f3s7"},
                      WaitCase{"FramesZero", [] { return Wait::Frames(0); }, 1, "f1s7"},
                      WaitCase{"Seconds", [] { return Wait::Seconds(0.1); }, 1, "f6s7"},
                      WaitCase{"SecondsAsFloat", [] { return Wait::Seconds(0.1f); }, 1, "f6s7"},
                      WaitCase{"SecondsScaled", [] { return Wait::Seconds(0.1); }, 0.5f, "f12s7"},
                      WaitCase{"SecondsZero", [] { return Wait::Seconds(0); }, 1, "f1s7"},
                      WaitCase{"SecondsNegative", [] { return Wait::Seconds(-2); }, 1, "f1s7"},
                      WaitCase{"RealSecondsIgnoreScale", [] { return Wait::RealSeconds(0.1); },
                               0.5f, "f6s7"},
                      WaitCase{"EndOfFrame", [] { return Wait::EndOfFrame(); }, 1, "f1s11"},
                      WaitCase{"FixedStep", [] { return Wait::FixedStep(); }, 1, "f2s4"},
                      WaitCase{"Until", nullptr, 1, "f4s7"}),
    [](const auto& info) { return std::string(info.param.name); });

// StartRoutine runs the body up to its first wait before it returns. Code after the call can count
// on that part having happened.
TEST_F(RoutineTest, FirstSegmentRunsInsideStartRoutine) {
    Host& host = CreateObject("host").AddComponent<Host>();
    RoutineHandle handle = host.StartRoutine(WaitOnce(&journal, Wait::Frame()));
    EXPECT_EQ(journal, (Journal{"start f0s0"}));
    EXPECT_TRUE(handle.IsRunning());
    core.Step();
    EXPECT_FALSE(handle.IsRunning());
}

// The co_return is what makes this function a coroutine, as it has no wait.
Routine Immediate(Journal* journal) {
    journal->push_back("ran");
    co_return;
}

// With nothing left to resume there is nothing to track, so the handle is empty and not merely
// stopped.
TEST_F(RoutineTest, RoutineThatEndsSynchronouslyGivesAnEmptyHandle) {
    Host& host = CreateObject("host").AddComponent<Host>();
    RoutineHandle handle = host.StartRoutine(Immediate(&journal));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(journal, (Journal{"ran"}));
}

// Both routines start at step 6 of frame 1. The Frame wait skips step 7 of that same frame, though
// it is still to come, and resumes in frame 2; the EndOfFrame wait is served at step 11 of frame
// 1.
TEST_F(RoutineTest, WaitsStartedDuringAnUpdateResumeFromTheNextFrameOrAtThisFrameEnd) {
    Probe& p = AddProbe(CreateObject("o"), "P");
    p.onFrame = [this](Probe& self) {
        if (engine::Time::FrameCount() == 1) {
            self.StartRoutine(WaitOnce(&journal, Wait::Frame()));
            self.StartRoutine(WaitOnce(&journal, Wait::EndOfFrame()));
        }
    };
    Frame();
    Frame();
    std::erase_if(journal, [](const std::string& s) { return s.starts_with("P."); });
    EXPECT_EQ(journal,
              (Journal{"--1", "start f1s6", "start f1s6", "resumed f1s11", "--2", "resumed f2s7"}));
}

// The object "a" is created first but its routine starts second, so the journal tells start order
// apart from object order.
TEST_F(RoutineTest, RoutinesResumeInStartOrder) {
    Host& a = CreateObject("a").AddComponent<Host>();
    Host& b = CreateObject("b").AddComponent<Host>();
    b.StartRoutine(Ticker(&journal, "B"));
    a.StartRoutine(Ticker(&journal, "A"));
    core.Step();
    EXPECT_EQ(journal, (Journal{"B f0s0", "A f0s0", "B f1s7", "A f1s7"}));
}

Routine Child(Journal* journal, bool fail) {
    journal->push_back("child start " + Now());
    co_await Wait::Frames(2);
    if (fail) {
        // Thrown after a wait, so the exception leaves a resumed coroutine and has to be carried
        // to the awaiting parent; it doesn't pass through StartRoutine.
        throw std::runtime_error("child failed");
    }
    journal->push_back("child end " + Now());
}

Routine Parent(Journal* journal, bool childFails) {
    journal->push_back("parent start " + Now());
    try {
        // Awaiting a routine starts it at once, within the same step, and an exception that ends
        // the child is thrown again from this expression.
        co_await Child(journal, childFails);
    } catch (const std::exception& e) {
        journal->push_back(std::string("caught ") + e.what());
    }
    journal->push_back("parent resumed " + Now());
    co_await Wait::Frame();
    journal->push_back("parent end " + Now());
}

// The child waits 2 frames from frame 0 and ends at f2s7. The parent goes on in that same step,
// with no extra frame lost on the way back, and its own Frame wait then ends at f3s7.
TEST_F(RoutineTest, AwaitedRoutineRunsNestedAndResumesItsCaller) {
    Host& host = CreateObject("host").AddComponent<Host>();
    RoutineHandle handle = host.StartRoutine(Parent(&journal, false));
    core.Advance(5.0 / 60);
    EXPECT_EQ(journal, (Journal{"parent start f0s0", "child start f0s0", "child end f2s7",
                                "parent resumed f2s7", "parent end f3s7"}));
    EXPECT_FALSE(handle.IsRunning());
}

// The timing matches the successful case: the parent catches the error in frame 2 and carries on,
// so a failing child doesn't end its caller.
TEST_F(RoutineTest, ExceptionOfANestedRoutineReachesItsCaller) {
    Host& host = CreateObject("host").AddComponent<Host>();
    host.StartRoutine(Parent(&journal, true));
    core.Advance(5.0 / 60);
    EXPECT_EQ(journal, (Journal{"parent start f0s0", "child start f0s0", "caught child failed",
                                "parent resumed f2s7", "parent end f3s7"}));
}

// Holds one Local here and one inside Ticker, so a live count of 2 means that both levels of the
// chain exist.
Routine ParentOfTicker(Journal* journal) {
    Local local;
    co_await Ticker(journal, "child");
}

// The handle names the outer routine, though it is the inner one that is waiting. Stopping it, or
// destroying the owner's object, must release both frames at once, without a further step.
TEST_F(RoutineTest, StoppingANestedChainReleasesEveryLevel) {
    Host& host = CreateObject("host").AddComponent<Host>();
    RoutineHandle handle = host.StartRoutine(ParentOfTicker(&journal));
    core.Step();
    EXPECT_EQ(Local::live, 2);
    host.StopRoutine(handle);
    EXPECT_EQ(Local::live, 0);
    host.StartRoutine(ParentOfTicker(&journal));
    engine::Destroy(host.Object());
    EXPECT_EQ(Local::live, 0);
}

// Stopping A destroys its frame right away, which the live count shows before the next step. B
// keeps its place and ticks on in frame 1.
TEST_F(RoutineTest, StopByHandleEndsItAndReleasesItsLocals) {
    Host& host = CreateObject("host").AddComponent<Host>();
    RoutineHandle a = host.StartRoutine(Ticker(&journal, "A"));
    host.StartRoutine(Ticker(&journal, "B"));
    EXPECT_EQ(Local::live, 2);
    host.StopRoutine(a);
    EXPECT_EQ(Local::live, 1);
    EXPECT_FALSE(a.IsRunning());
    core.Step();
    EXPECT_EQ(journal, (Journal{"A f0s0", "B f0s0", "B f1s7"}));
    host.StopAllRoutines();
    EXPECT_EQ(Local::live, 0);
    EXPECT_EQ(core.RoutineCount(), 0u);
}

// A component can stop only routines it owns; a handle from another owner has no effect.
TEST_F(RoutineTest, StopRoutineOfAnotherComponentIsIgnored) {
    Host& a = CreateObject("a").AddComponent<Host>();
    Host& b = CreateObject("b").AddComponent<Host>();
    RoutineHandle handle = a.StartRoutine(Ticker(&journal, "A"));
    b.StopRoutine(handle);
    EXPECT_TRUE(handle.IsRunning());
}

// Takes a pointer to the handle because StartRoutine returns it only after the first segment has
// run. The wait before StopRoutine gives the test time to store it.
Routine StopsItself(Journal* journal, Host* host, RoutineHandle* self) {
    Local local;
    co_await Wait::Frame();
    // A coroutine can't be destroyed while it is executing, so the stop takes effect when the body
    // reaches its next wait. The following line still runs, but the entry after that wait is never
    // written.
    host->StopRoutine(*self);
    journal->push_back("still running until the next wait");
    co_await Wait::Frame();
    journal->push_back("never");
}

TEST_F(RoutineTest, StopFromInsideEndsAtTheNextWait) {
    Host& host = CreateObject("host").AddComponent<Host>();
    RoutineHandle handle;
    handle = host.StartRoutine(StopsItself(&journal, &host, &handle));
    core.Step();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(Local::live, 0);
    core.Step();
    EXPECT_EQ(journal, (Journal{"still running until the next wait"}));
}

enum class OwnerChange {
    DeactivateObject,
    DeactivateParent,
    DestroyObject,
    DestroyComponent,
    DisableComponent
};

// One way of changing the owner, with whether the routine should survive it.
struct OwnerCase {
    const char* name;
    OwnerChange change;
    bool keepsRunning;
    friend void PrintTo(const OwnerCase& c, std::ostream* os) { *os << c.name; }
};

class RoutineOwnerTest : public EngineTest, public ::testing::WithParamInterface<OwnerCase> {};

// Disabling the component leaves the routine running; deactivating the object or its parent, or
// destroying the object or component, ends it. The live count is read before another step, so the
// release has to be immediate.
TEST_P(RoutineOwnerTest, EndsWithItsOwnerButNotWhenMerelyDisabled) {
    SceneObject& parent = CreateObject("parent");
    SceneObject& object = CreateObject("object", &parent);
    Host& host = object.AddComponent<Host>();
    RoutineHandle handle = host.StartRoutine(Ticker(&journal, "T"));
    core.Step();
    switch (GetParam().change) {
        case OwnerChange::DeactivateObject:
            object.SetActive(false);
            break;
        case OwnerChange::DeactivateParent:
            parent.SetActive(false);
            break;
        case OwnerChange::DestroyObject:
            engine::Destroy(object);
            break;
        case OwnerChange::DestroyComponent:
            engine::Destroy(host);
            break;
        case OwnerChange::DisableComponent:
            host.SetEnabled(false);
            break;
    }
    EXPECT_EQ(handle.IsRunning(), GetParam().keepsRunning);
    EXPECT_EQ(Local::live, GetParam().keepsRunning ? 1 : 0);
    core.Step();
    if (GetParam().change == OwnerChange::DeactivateObject) {
        object.SetActive(true);  // a routine that ended stays ended
    }
    core.Step();
    // Two entries exist before the change, one from the start and one from the first step. Two
    // more steps bring a surviving routine to 4, while an ended one stays at 2 even after its
    // object is active again.
    EXPECT_EQ(journal.size(), GetParam().keepsRunning ? 4u : 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Owners, RoutineOwnerTest,
    ::testing::Values(OwnerCase{"DeactivateObject", OwnerChange::DeactivateObject, false},
                      OwnerCase{"DeactivateParent", OwnerChange::DeactivateParent, false},
                      OwnerCase{"DestroyObject", OwnerChange::DestroyObject, false},
                      OwnerCase{"DestroyComponent", OwnerChange::DestroyComponent, false},
                      OwnerCase{"DisableComponent", OwnerChange::DisableComponent, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Fails after its first wait, so the error surfaces while the engine is stepping and there is no
// caller to catch it.
Routine Fails(Journal* journal) {
    Local local;
    journal->push_back("before");
    co_await Wait::Frame();
    throw std::runtime_error("broken timer");
}

// The engine catches the error, logs it with the component type and object name, and releases the
// routine's locals. The remaining live Local belongs to the ticker, which gets its turn in the
// same step as the failure.
TEST_F(RoutineTest, EscapingExceptionIsLoggedAndEndsOnlyThatRoutine) {
    engine::LogCapture log;
    Host& host = CreateObject("host").AddComponent<Host>();
    RoutineHandle failing = host.StartRoutine(Fails(&journal));
    RoutineHandle other = host.StartRoutine(Ticker(&journal, "T"));
    core.Step();
    core.Step();
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_TRUE(other.IsRunning());
    EXPECT_EQ(Local::live, 1);
    EXPECT_TRUE(log.Contains("Routine of Host on 'host' failed: broken timer"));
    EXPECT_EQ(journal, (Journal{"before", "T f0s0", "T f1s7", "T f2s7"}));
}

// The condition is evaluated by the engine and not by the routine's body, yet an exception from it
// ends the routine in the same way.
TEST_F(RoutineTest, ThrowingConditionIsLoggedAndEndsTheRoutine) {
    engine::LogCapture log;
    Host& host = CreateObject("host").AddComponent<Host>();
    RoutineHandle handle = host.StartRoutine(
        WaitOnce(&journal, Wait::Until([]() -> bool { throw std::runtime_error("bad test"); })));
    core.Step();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Contains("failed: bad test"));
}

// The call to Ticker creates the coroutine without running its body. The refused start then
// discards it, which is why the journal is empty and no Local was ever made.
TEST_F(RoutineTest, CannotStartOnAnInactiveObject) {
    engine::LogCapture log;
    SceneObject& o = CreateObject("sleeping");
    Host& host = o.AddComponent<Host>();
    o.SetActive(false);
    RoutineHandle handle = host.StartRoutine(Ticker(&journal, "T"));
    EXPECT_FALSE(handle);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Local::live, 0);
    EXPECT_TRUE(log.Contains("StartRoutine: Host on 'sleeping' is inactive"));
}

// Destroying the owner from inside works like stopping from inside: the current segment finishes
// and the next wait is the last. The host pointer must not be used after the Destroy call.
Routine DestroysItsOwner(Journal* journal, Host* host) {
    Local local;
    co_await Wait::Frame();
    engine::Destroy(host->Object());
    journal->push_back("owner destroyed");
    co_await Wait::Frame();
    journal->push_back("never");
}

TEST_F(RoutineTest, DestroyingItsOwnObjectFromInsideIsSafe) {
    Host& host = CreateObject("host").AddComponent<Host>();
    host.StartRoutine(DestroysItsOwner(&journal, &host));
    core.Step();
    core.Step();
    EXPECT_EQ(journal, (Journal{"owner destroyed"}));
    EXPECT_EQ(Local::live, 0);
    EXPECT_EQ(core.ObjectCount(), 0u);
}

// Routine i waits 1 + i seconds. Stopping the even indexes leaves 50, with waits of 2, 4 and so on
// up to 100 seconds.
TEST_F(RoutineTest, ManyRoutinesStartAndStopWithoutLeaks) {
    Host& host = CreateObject("host").AddComponent<Host>();
    std::vector<RoutineHandle> handles;
    for (int i = 0; i < 100; ++i) {
        handles.push_back(host.StartRoutine(WaitOnce(&journal, Wait::Seconds(1 + i))));
    }
    for (size_t i = 0; i < handles.size(); i += 2) {
        host.StopRoutine(handles[i]);
    }
    EXPECT_EQ(core.RoutineCount(), 50u);
    core.Advance(10);
    // Ten seconds complete the waits of 2, 4, 6, 8 and 10 seconds, so 45 of the 50 remain. Index 1
    // waited 2 seconds and is done, while index 99 has 90 seconds to go.
    EXPECT_EQ(core.RoutineCount(), 45u);
    EXPECT_TRUE(handles[99].IsRunning());
    EXPECT_FALSE(handles[1].IsRunning());
}

}  // namespace
}  // namespace enginetest
