// Scene loads at the frame boundary, persistent objects, asynchronous loads.
#include "EngineTestSupport.h"
#include "platform/engine/Scenes.h"

namespace enginetest {
namespace {

using engine::CreateObject;
using engine::Ref;
using engine::SceneObject;
using engine::Scenes;

class SceneTest : public EngineTest {
protected:
    // SetUp runs before each test and a name can be registered once, so registrations must not
    // outlast the test. The builders run when their scene is loaded, and the letters H and L show
    // in the journal which one did.
    void SetUp() override {
        Scenes::Register("Home", [this] { AddProbe(CreateObject("home"), "H"); });
        Scenes::Register("Lobby", [this] { AddProbe(CreateObject("lobby"), "L"); });
    }
};

TEST_F(SceneTest, LoadTakesEffectAtTheFrameBoundary) {
    Probe& p = AddProbe(CreateObject("old"), "O");
    p.onFrame = [](Probe&) {
        // The load is requested in the middle of frame 1, yet O still gets its Late call in that
        // frame. Then the old object is disabled and destroyed before the new scene is built, and
        // Home gets its first frame in frame 2.
        Scenes::Load("Home");
    };
    p.verbose = true;
    Take();
    Frame();
    EXPECT_EQ(Scenes::ActiveName(), "Home");
    Frame();
    EXPECT_EQ(Take(), (Journal{"--1", "O.FirstFrame", "O.Frame", "O.Late", "O.Disable", "O.Destroy",
                               "H.Create", "H.Enable", "--2", "H.FirstFrame", "H.Frame"}));
}

TEST_F(SceneTest, PersistentRootsSurviveAndChildrenFollowTheirRoot) {
    SceneObject& keeper = CreateObject("keeper");
    SceneObject& child = CreateObject("child", &keeper);
    child.SetPersistent(true);  // marks its root
    EXPECT_TRUE(keeper.IsPersistent());
    SceneObject& loose = CreateObject("loose");
    Ref<SceneObject> keeperRef(keeper), childRef(child), looseRef(loose);
    Scenes::Load("Home");
    EXPECT_TRUE(looseRef);  // nothing happens before the frame ends
    core.Step();
    EXPECT_TRUE(keeperRef);
    EXPECT_TRUE(childRef);
    EXPECT_FALSE(looseRef);
    ASSERT_EQ(core.RootObjects().size(), 2u);
    EXPECT_EQ(core.RootObjects()[1]->Name(), "home");
}

TEST_F(SceneTest, AdditiveLoadKeepsTheCurrentObjectsAndScene) {
    Scenes::Load("Home");
    core.Step();
    Scenes::Load("Lobby", engine::LoadMode::Additive);
    core.Step();
    EXPECT_EQ(Scenes::ActiveName(), "Home");
    EXPECT_EQ(core.RootObjects().size(), 2u);
    // The default mode replaces: home and the additive lobby both go, leaving one root.
    engine::AsyncLoad load = Scenes::LoadAsync("Lobby");
    while (!load.IsDone()) {
        core.Step();
    }
    EXPECT_EQ(Scenes::ActiveName(), "Lobby");
    EXPECT_EQ(core.RootObjects().size(), 1u);
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndChangesNothing) {
    engine::LogCapture log;
    Scenes::Load("Home");
    core.Step();
    Scenes::Load("Nowhere");
    core.Step();
    EXPECT_EQ(Scenes::ActiveName(), "Home");
    EXPECT_TRUE(log.Contains("Scene 'Nowhere' is not registered"));
    // An unknown name gives an empty handle that reads done, so a loop waiting on IsDone ends at
    // once.
    EXPECT_FALSE(Scenes::LoadAsync("Nowhere"));
    EXPECT_TRUE(Scenes::LoadAsync("Nowhere").IsDone());
}

TEST_F(SceneTest, DuplicateOrEmptyRegistrationIsRefused) {
    EXPECT_THROW(Scenes::Register("Home", [] {}), engine::Error);
    EXPECT_THROW(Scenes::Register("", [] {}), engine::Error);
    EXPECT_THROW(Scenes::Register("Empty", nullptr), engine::Error);
}

TEST_F(SceneTest, LaterRequestReplacesAnEarlierOne) {
    Scenes::Load("Home");
    // The later request takes the place of the pending one, so Home is dropped before its builder
    // runs and leaves nothing in the journal.
    Scenes::Load("Lobby");
    core.Step();
    EXPECT_EQ(Scenes::ActiveName(), "Lobby");
    EXPECT_EQ(Take(), (Journal{"L.Create", "L.Enable"}));
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    AddProbe(CreateObject("old"), "O");
    engine::AsyncLoad load = Scenes::LoadAsync("Lobby");
    load.SetAllowActivation(false);
    EXPECT_FLOAT_EQ(load.Progress(), 0);
    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        core.Step();
        progress.push_back(load.Progress());
    }
    // Each step adds 0.45 until 0.9, where the load waits. The active name is still empty since no
    // scene has been activated; once allowed, the next step activates Lobby and old is removed.
    EXPECT_EQ(progress, (std::vector<float>{0.45f, 0.9f, 0.9f, 0.9f, 0.9f}));
    EXPECT_FALSE(load.IsDone());
    EXPECT_EQ(Scenes::ActiveName(), "");
    load.SetAllowActivation(true);
    core.Step();
    EXPECT_TRUE(load.IsDone());
    EXPECT_FLOAT_EQ(load.Progress(), 1);
    EXPECT_EQ(Scenes::ActiveName(), "Lobby");
    EXPECT_EQ(core.RootObjects().size(), 1u);
}

TEST_F(SceneTest, AsyncLoadReplacedByAnotherRequestReadsDone) {
    engine::AsyncLoad load = Scenes::LoadAsync("Lobby");
    load.SetAllowActivation(false);
    core.Step();
    Scenes::Load("Home");
    // Replacement ends the held load at once, before a step, so code waiting on it does not wait
    // for good.
    EXPECT_TRUE(load.IsDone());
    core.Step();
    EXPECT_EQ(Scenes::ActiveName(), "Home");
}

TEST_F(SceneTest, ThrowingBuilderIsLoggedAndTheSceneStillCounts) {
    engine::LogCapture log;
    Scenes::Register("Broken", [] {
        CreateObject("half");
        throw std::runtime_error("missing piece");
    });
    Scenes::Load("Broken");
    core.Step();
    // The exception does not come out of Step, and the scene becomes the active one although its
    // builder ended half way.
    EXPECT_EQ(Scenes::ActiveName(), "Broken");
    EXPECT_TRUE(log.Contains("Scene 'Broken' failed to build: missing piece"));
}

}  // namespace
}  // namespace enginetest
