// Hook order of components, frame by frame.
#include "EngineTestSupport.h"

namespace enginetest {
namespace {

using engine::CreateObject;
using engine::Destroy;
using engine::SceneObject;
using LifecycleTest = EngineTest;

// Create and Enable run inside AddProbe itself. FirstFrame waits for the next frame and runs once,
// ahead of that frame's Frame hook. Entries such as "--1" are the marks that Frame() writes with
// the frame number.
TEST_F(LifecycleTest, AddedToActiveObjectCreatesAtOnceAndStartsNextFrame) {
    SceneObject& o = CreateObject("o");
    AddProbe(o, "A");
    EXPECT_EQ(Take(), (Journal{"A.Create", "A.Enable"}));
    Frame();
    Frame();
    EXPECT_EQ(Take(), (Journal{"--1", "A.FirstFrame", "A.Frame", "--2", "A.Frame"}));
}

// While the object is inactive not even Create runs, so frame 1 leaves just its mark. Activation
// then catches up with Create and Enable.
TEST_F(LifecycleTest, AddedToInactiveObjectWaitsForActivation) {
    SceneObject& o = CreateObject("o");
    o.SetActive(false);
    AddProbe(o, "A");
    Frame();
    EXPECT_EQ(Take(), (Journal{"--1"}));
    o.SetActive(true);
    Frame();
    EXPECT_EQ(Take(), (Journal{"A.Create", "A.Enable", "--2", "A.FirstFrame", "A.Frame"}));
}

// B is created and enabled on the spot, but the first-frame step of frame 1 is already over, and B
// gets no Frame hook in that frame either. In frame 2 B.FirstFrame precedes A.Frame, because the
// first-frame step runs ahead of the Frame hooks.
TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsAtTheNextFrame) {
    SceneObject& o = CreateObject("o");
    Probe& a = AddProbe(o, "A");
    a.onFrame = [this](Probe& self) {
        if (engine::Time::FrameCount() == 1) {
            AddProbe(CreateObject("b", &self.Object()), "B");
        }
    };
    Take();
    Frame();
    Frame();
    EXPECT_EQ(Take(), (Journal{"--1", "A.FirstFrame", "A.Frame", "B.Create", "B.Enable", "--2",
                               "B.FirstFrame", "A.Frame", "B.Frame"}));
}

// The first-frame step also serves components added while it runs, so here B gets both FirstFrame
// and Frame within frame 1, unlike an object made in a Frame hook.
TEST_F(LifecycleTest, ObjectCreatedDuringFirstFrameStepIsServedInTheSameStep) {
    SceneObject& o = CreateObject("o");
    Probe& a = AddProbe(o, "A");
    a.onFirstFrame = [this](Probe&) {
        AddProbe(CreateObject("b"), "B");
    };
    Take();
    Frame();
    EXPECT_EQ(Take(), (Journal{"--1", "A.FirstFrame", "B.Create", "B.Enable", "B.FirstFrame",
                               "A.Frame", "B.Frame"}));
}

// What counts is when the component was added, not when its Create hook ran: A is activated after
// B, yet A still goes first in both steps.
TEST_F(LifecycleTest, FirstFrameHooksRunInCreationOrder) {
    SceneObject& late = CreateObject("late");
    late.SetActive(false);
    AddProbe(late, "A");  // created first, enabled last
    AddProbe(CreateObject("b"), "B");
    late.SetActive(true);
    Take();
    Frame();
    EXPECT_EQ(Take(), (Journal{"--1", "A.FirstFrame", "B.FirstFrame", "A.Frame", "B.Frame"}));
}

// Being enabled twice must not queue the component twice; FirstFrame appears once.
TEST_F(LifecycleTest, SwitchedOffAndOnBeforeItsFirstFrameStartsOnce) {
    SceneObject& o = CreateObject("o");
    AddProbe(o, "A");
    o.SetActive(false);
    o.SetActive(true);
    Frame();
    EXPECT_EQ(Take(), (Journal{"A.Create", "A.Enable", "A.Disable", "A.Enable", "--1",
                               "A.FirstFrame", "A.Frame"}));
}

TEST_F(LifecycleTest, DisabledComponentStartsOnlyOnceEnabled) {
    SceneObject& o = CreateObject("o");
    Probe& a = AddProbe(o, "A");
    a.SetEnabled(false);
    // Repeating the same value changes nothing, so one Disable is logged.
    a.SetEnabled(false);
    Frame();
    EXPECT_EQ(Take(), (Journal{"A.Create", "A.Enable", "A.Disable", "--1"}));
    // Enabling does not run Create again, and the FirstFrame still owed is delivered in the next
    // frame.
    a.SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (Journal{"A.Enable", "--2", "A.FirstFrame", "A.Frame"}));
}

TEST_F(LifecycleTest, DisablingTwiceOrDisablingThenDestroyingDisablesOnce) {
    SceneObject& o = CreateObject("o");
    Probe& a = AddProbe(o, "A");
    Frame();
    Take();
    a.SetEnabled(false);
    // The component is already disabled, so switching its object off adds no second Disable. The
    // later Destroy likewise leads straight to the Destroy hook.
    o.SetActive(false);
    o.SetActive(false);
    Destroy(o);
    Frame();
    EXPECT_EQ(Take(), (Journal{"A.Disable", "--2", "A.Destroy"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheWholeTreeAndReactivationDoesNotRecreate) {
    SceneObject& parent = CreateObject("parent");
    SceneObject& child = CreateObject("child", &parent);
    AddProbe(parent, "P");
    AddProbe(child, "C");
    Frame();
    Take();
    parent.SetActive(false);
    // Deactivating the parent leaves the child's own flag alone; what changes is its state in the
    // hierarchy. When the parent returns, both get Enable, parent first, without a new Create or
    // FirstFrame.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    Frame();
    parent.SetActive(true);
    Frame();
    EXPECT_EQ(Take(), (Journal{"P.Disable", "C.Disable", "--2", "P.Enable", "C.Enable", "--3",
                               "P.Frame", "C.Frame"}));
}

// The child's own flag stays false, so toggling the parent reaches no hook on it.
TEST_F(LifecycleTest, ChildSwitchedOffStaysOffWhenItsParentComesBack) {
    SceneObject& parent = CreateObject("parent");
    SceneObject& child = CreateObject("child", &parent);
    AddProbe(child, "C");
    child.SetActive(false);
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_EQ(Take(), (Journal{"C.Create", "C.Enable", "C.Disable"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateStopsUpdatesAtOnceAndHooksRunAtFrameEnd) {
    SceneObject& o = CreateObject("o");
    Probe& a = AddProbe(o, "A");
    SceneObject& victim = CreateObject("victim");
    AddProbe(victim, "B");
    engine::Ref<SceneObject> ref(victim);
    a.onFrame = [&](Probe&) {
        // Waits for frame 2 so that B is already running. The reference reads as empty right after
        // Destroy, though B's hooks have yet to run.
        if (engine::Time::FrameCount() == 2) {
            Destroy(victim);
            EXPECT_FALSE(ref);
            journal.push_back("destroyed");
        }
    };
    // Logs the Late step too, which shows that B.Disable and B.Destroy come after it. B.Frame is
    // missing because A, added earlier, destroyed B's object first.
    a.verbose = true;
    Frame();
    Take();
    Frame();
    EXPECT_EQ(Take(), (Journal{"--2", "A.Fixed", "A.Frame", "destroyed", "A.Late", "B.Disable",
                               "B.Destroy"}));
    // The victim is gone once the frame ends, leaving just o.
    EXPECT_EQ(core.ObjectCount(), 1u);
}

TEST_F(LifecycleTest, DestroyingItselfInsideUpdateFinishesTheHookSafely) {
    SceneObject& o = CreateObject("o");
    Probe& a = AddProbe(o, "A");
    AddProbe(o, "B");
    // The "after" entry proves that the component outlives its own Destroy call until the hook
    // returns. B shares the object and loses its Frame hook. At frame end both components are
    // disabled before either gets Destroy.
    a.onFrame = [&](Probe& self) {
        Destroy(self.Object());
        journal.push_back("after");
    };
    Take();
    Frame();
    EXPECT_EQ(Take(), (Journal{"--1", "A.FirstFrame", "B.FirstFrame", "A.Frame", "after",
                               "A.Disable", "B.Disable", "A.Destroy", "B.Destroy"}));
}

// Hooks are paired: A was created but never enabled, so it gets Destroy without Disable. B was
// never created, so it gets no hook at all, not even Destroy.
TEST_F(LifecycleTest, DestroyingTheObjectInsideTheCreationHookSkipsEveryOtherHook) {
    SceneObject& o = CreateObject("o");
    o.SetActive(false);
    Probe& a = AddProbe(o, "A");
    AddProbe(o, "B");
    a.onCreate = [](Probe& self) {
        Destroy(self.Object());
    };
    o.SetActive(true);
    Frame();
    EXPECT_EQ(Take(), (Journal{"A.Create", "--1", "A.Destroy"}));
}

// Switching off inside A.Enable runs A.Disable at once, and the outer activation must notice and
// stop before reaching B and the child.
TEST_F(LifecycleTest, SwitchingOffInsideTheEnableHookStopsTheActivationAtOnce) {
    SceneObject& parent = CreateObject("parent");
    parent.SetActive(false);
    Probe& a = AddProbe(parent, "A");
    AddProbe(parent, "B");
    AddProbe(CreateObject("child", &parent), "C");
    a.onEnable = [](Probe& self) {
        self.Object().SetActive(false);
    };
    parent.SetActive(true);
    EXPECT_FALSE(parent.ActiveInHierarchy());
    EXPECT_EQ(Take(), (Journal{"A.Create", "A.Enable", "A.Disable"}));
    // Cleared so that the second activation can finish. A was created the first time and gets just
    // Enable, while B and C get their first Create.
    a.onEnable = nullptr;
    parent.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"A.Enable", "B.Create", "B.Enable", "C.Create", "C.Enable"}));
}

TEST_F(LifecycleTest, ComponentAddedInsideACreationHookIsCreatedOnce) {
    SceneObject& o = CreateObject("o");
    o.SetActive(false);
    Probe& a = AddProbe(o, "A");
    // The object already counts as active here, so B is created and enabled inside A's Create
    // hook, before A.Enable. The activation still under way must then not create B again.
    a.onCreate = [this](Probe& self) {
        AddProbe(self.Object(), "B");
    };
    o.SetActive(true);
    Frame();
    EXPECT_EQ(Take(), (Journal{"A.Create", "B.Create", "B.Enable", "A.Enable", "--1",
                               "A.FirstFrame", "B.FirstFrame", "A.Frame", "B.Frame"}));
}

// The nested activation enables A again and the outer deactivation stops. B was not reached yet,
// so it sees neither Disable nor Enable.
TEST_F(LifecycleTest, SwitchingBackOnInsideADisableHookStopsTheDeactivation) {
    SceneObject& o = CreateObject("o");
    Probe& a = AddProbe(o, "A");
    AddProbe(o, "B");
    Take();
    a.onDisable = [](Probe& self) {
        self.Object().SetActive(true);
    };
    o.SetActive(false);
    EXPECT_TRUE(o.ActiveInHierarchy());
    EXPECT_EQ(Take(), (Journal{"A.Disable", "A.Enable"}));
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsItsObject) {
    SceneObject& o = CreateObject("o");
    Probe& a = AddProbe(o, "A");
    AddProbe(o, "B");
    Frame();
    Take();
    // A drops out of component lookups at once, so GetComponent finds B. Its Disable and Destroy
    // hooks wait for the end of the frame, after B.Frame.
    Destroy(a);
    EXPECT_EQ(o.GetComponent<Probe>()->IsDestroyed(), false);
    EXPECT_EQ(o.GetComponents<Probe>().size(), 1u);
    Frame();
    EXPECT_EQ(Take(), (Journal{"--2", "B.Frame", "A.Disable", "A.Destroy"}));
    EXPECT_EQ(o.Components().size(), 2u);  // the transform and B
}

TEST_F(LifecycleTest, DestroyingAChildAndItsParentInOneFrameWorksInEitherOrder) {
    for (bool childFirst : {true, false}) {
        SceneObject& parent = CreateObject("parent");
        SceneObject& child = CreateObject("child", &parent);
        SceneObject& sibling = CreateObject("sibling");
        AddProbe(parent, "P");
        AddProbe(child, "C");
        Take();
        // Destroying the child first gives two separate disable and destroy pairs. Destroying the
        // parent first takes the child along: the tree is disabled, then destroyed, and the second
        // call adds nothing.
        if (childFirst) {
            Destroy(child);
            Destroy(parent);
        } else {
            Destroy(parent);
            Destroy(child);
        }
        Destroy(sibling);
        // Steps the core directly, so no frame mark enters the journal and the expected lists need
        // no frame number. FirstFrame is absent because the objects were destroyed before the
        // frame began.
        core.Step();
        EXPECT_EQ(Take(), childFirst
                              ? (Journal{"C.Disable", "C.Destroy", "P.Disable", "P.Destroy"})
                              : (Journal{"P.Disable", "C.Disable", "P.Destroy", "C.Destroy"}));
        EXPECT_EQ(core.ObjectCount(), 0u);
    }
}

TEST_F(LifecycleTest, DestroyHookThatDestroysAnotherObjectIsServedInTheSameFrame) {
    SceneObject& a = CreateObject("a");
    SceneObject& b = CreateObject("b");
    Probe& pa = AddProbe(a, "A");
    AddProbe(b, "B");
    // Runs at the end of the frame, after B has had its FirstFrame and Frame. The end-of-frame
    // work has to go on until nothing is left, or B would survive into the next frame.
    pa.onDestroy = [&](Probe&) {
        Destroy(b);
    };
    Take();
    Destroy(a);
    core.Step();
    EXPECT_EQ(Take(), (Journal{"B.FirstFrame", "B.Frame", "A.Disable", "A.Destroy", "B.Disable",
                               "B.Destroy"}));
    EXPECT_EQ(core.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyAfterSecondsWaitsForGameTime) {
    SceneObject& o = CreateObject("o");
    engine::Ref<SceneObject> ref(o);
    Destroy(o, 0.5);
    // At 0.45 s of game time the delay of 0.5 s has not passed; the next 0.05 s reaches it.
    core.Advance(0.45);
    EXPECT_TRUE(ref);
    core.Advance(0.05);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, UpdatesFollowCreationOrderNotSiblingOrder) {
    SceneObject& parent = CreateObject("parent");
    SceneObject& first = CreateObject("first", &parent);
    SceneObject& second = CreateObject("second", &parent);
    AddProbe(first, "A");
    AddProbe(second, "B");
    // Changes the order among the siblings only. Components were added A then B, and their Frame
    // hooks keep that order.
    second.SetAsFirstSibling();
    EXPECT_EQ(parent.GetChild(0), &second);
    EXPECT_EQ(first.SiblingIndex(), 1u);
    Frame();
    Take();
    Frame();
    EXPECT_EQ(Take(), (Journal{"--2", "A.Frame", "B.Frame"}));
}

TEST_F(LifecycleTest, FixedStepsFollowGameTime) {
    SceneObject& o = CreateObject("o");
    AddProbe(o, "A").verbose = true;
    Take();
    // FirstFrame comes before the fixed steps, and they come before Frame. The second step is too
    // short for a fixed step by itself and gets one because of the carried time.
    core.Step(0.05);  // 2 fixed steps, 0.01 carried
    core.Step(0.01);  // 1 more
    EXPECT_EQ(Take(), (Journal{"A.FirstFrame", "A.Fixed", "A.Fixed", "A.Frame", "A.Late", "A.Fixed",
                               "A.Frame", "A.Late"}));
}

TEST_F(LifecycleTest, AThrowingHookIsLoggedAndOthersStillRun) {
    engine::LogCapture log;
    SceneObject& o = CreateObject("o");
    Probe& a = AddProbe(o, "A");
    AddProbe(o, "B");
    // The probe writes A.Frame before calling this, so the entry is there despite the throw. The
    // exception must not reach the frame loop, or B.Frame would be lost.
    a.onFrame = [](Probe&) {
        throw std::runtime_error("boom");
    };
    Take();
    Frame();
    EXPECT_EQ(Take(), (Journal{"--1", "A.FirstFrame", "B.FirstFrame", "A.Frame", "B.Frame"}));
    EXPECT_TRUE(log.Contains("Probe.OnFrame failed: boom"));
}

TEST_F(LifecycleTest, PauseAndQuitReachActiveEnabledComponents) {
    AddProbe(CreateObject("a"), "A");
    Probe& b = AddProbe(CreateObject("b"), "B");
    // A disabled component hears neither Pause nor Quit and has no Disable left to run, but it was
    // created, so it still gets Destroy.
    b.SetEnabled(false);
    Take();
    core.Pause(true);
    core.Pause(false);
    // Called outside a frame, Quit tears everything down before it returns, so no further step is
    // needed to see the hooks.
    core.Quit();
    EXPECT_EQ(Take(),
              (Journal{"A.Pause", "A.Resume", "A.Quit", "A.Disable", "A.Destroy", "B.Destroy"}));
    EXPECT_TRUE(core.IsQuitting());
}

TEST_F(LifecycleTest, QuitInsideAFrameTakesEffectWhenTheFrameEnds) {
    Probe& a = AddProbe(CreateObject("a"), "A");
    // Inside a frame Quit just asks: the frame runs to its end, and the Quit, Disable and Destroy
    // hooks follow.
    a.onFrame = [this](Probe&) {
        core.Quit();
    };
    Take();
    Frame();
    EXPECT_EQ(Take(),
              (Journal{"--1", "A.FirstFrame", "A.Frame", "A.Quit", "A.Disable", "A.Destroy"}));
    Frame();  // a quit engine runs no more frames
    EXPECT_EQ(engine::Time::FrameCount(), 1);
}

}  // namespace
}  // namespace enginetest
