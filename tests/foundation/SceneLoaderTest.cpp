/*
 * Steps the engine frame by frame and checks how SceneLoader changes scenes: at once,
 * asynchronously, additively, by build index or through the blank scene. The fixture registers the
 * scenes and writes the loader's events into the journal, so that their order can be compared. A
 * test starts a load, runs frames and then reads the active scene, the remembered name and the
 * events. LoadInstantly and a single Load by name set that name during the call while the active
 * scene follows in a later frame, so the two can differ. The last tests cover the overlay that
 * delays a transition and the components that start loads themselves.
 */
#include "foundation/SceneLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameFixture.h"
#include "foundation/LoadScene.h"
#include "foundation/LoadingScene.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Image.h"
#include "ui/effects/PhaseSceneLoader.h"
#include "ui/effects/ShowEffects.h"

using krvo::SceneLoader;

namespace {

// Scenes "A", "B" and the blank one, each building one object named after it; the loader's
// events are written into the journal.
class SceneLoaderTest : public foundationtest::FrameFixture {
protected:
    void SetUp() override {
        for (const char* name : {"A", "B", SceneLoader::EMPTY_SCENE}) {
            // The object names, such as "in A", let the additive test tell which scenes have built
            // their content.
            engine::Scenes::Register(name,
                                     [name] { engine::CreateObject(std::string("in ") + name); });
        }
        // Sets the build indices: 0 is A and 1 is B. The blank scene is not in the list.
        SceneLoader::SetBuildScenes({"A", "B"});
        _subscriptions = {
            SceneLoader::BeginLoadSceneHandler.Add([this] { journal.push_back("begin"); }),
            SceneLoader::EndLoadSceneHandler.Add([this] { journal.push_back("end"); }),
        };
        // to_string writes six decimals and four characters are kept, so 0.45 is recorded as
        // "0.45". Digits are cut off, not rounded.
        _progress = SceneLoader::ProcessLoadSceneHandler.Add(
            [this](float p) { journal.push_back("progress " + std::to_string(p).substr(0, 4)); });
        _completed = SceneLoader::OnLoadSceneCompletedHandler.Add(
            [this](const std::string& name) { journal.push_back("completed " + name); });
    }

    // The handlers are static and their callbacks hold this fixture, so a callback left behind
    // would write into a destroyed journal during the next test.
    void TearDown() override {
        SceneLoader::BeginLoadSceneHandler.Remove(_subscriptions[0]);
        SceneLoader::EndLoadSceneHandler.Remove(_subscriptions[1]);
        SceneLoader::ProcessLoadSceneHandler.Remove(_progress);
        SceneLoader::OnLoadSceneCompletedHandler.Remove(_completed);
        FrameFixture::TearDown();
    }

    // Frames until the active scene is `name`, at most `limit`; returns the frames stepped.
    int FramesUntilActive(const std::string& name, int limit = 600) {
        // Gives 0 when the scene is already active and the limit itself when it never becomes so.
        int frames = 0;
        while (engine::Scenes::ActiveName() != name && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }

    // The journal without the frame markers.
    std::vector<std::string> Events() {
        // Take() also empties the journal, so a second call sees just the events since the first.
        std::vector<std::string> events;
        for (std::string& line : Take()) {
            if (!line.starts_with("--")) {
                events.push_back(std::move(line));
            }
        }
        return events;
    }

private:
    // Index 0 belongs to the begin handler and 1 to the end handler; TearDown relies on that
    // order.
    std::vector<engine::Subscription> _subscriptions;
    engine::Subscription _progress = 0;
    engine::Subscription _completed = 0;
};

TEST_F(SceneLoaderTest, NoCurrentSceneBeforeTheFirstLoad) {
    EXPECT_EQ(SceneLoader::CurrentScene(), std::nullopt);
    SceneLoader::LoadInstantly("A");
    EXPECT_EQ(SceneLoader::CurrentScene(), "A");
}

// Does without the fixture because it needs two engines one after the other. The inner scope
// destroys the first before the second is made, and the name held by SceneLoader must not carry
// over.
TEST(SceneLoaderRunTest, EachEngineRunStartsWithNoCurrentScene) {
    engine::Log::SetEcho(false);
    {
        engine::Engine run(engine::ClockKind::Manual);
        engine::Scenes::Register("A", [] {});
        SceneLoader::LoadInstantly("A");
        ASSERT_EQ(SceneLoader::CurrentScene(), "A");
        run.Quit();
    }
    engine::Engine next(engine::ClockKind::Manual);
    EXPECT_EQ(SceneLoader::CurrentScene(), std::nullopt);
    engine::Log::SetEcho(true);
}

TEST_F(SceneLoaderTest, LoadInstantlyRemembersTheNameLogsItAndReportsAtOnce) {
    engine::LogCapture log;
    SceneLoader::LoadInstantly("A");
    // No frame has run yet: the completed event comes from within the call, before the scene is
    // active.
    EXPECT_EQ(Events(), (std::vector<std::string>{"completed A"}));
    EXPECT_TRUE(log.Contains("Scene: A"));
    EXPECT_EQ(engine::Scenes::ActiveName(), "");
    Frame();
    EXPECT_EQ(engine::Scenes::ActiveName(), "A");
}

// CurrentScene is the last name asked for, so it is no proof that such a scene exists or is
// active.
TEST_F(SceneLoaderTest, AnUnknownSceneIsStillRememberedButLoadsNothing) {
    SceneLoader::LoadInstantly("A");
    Frame();
    SceneLoader::LoadInstantly("Nowhere");
    Frames(3);
    EXPECT_EQ(SceneLoader::CurrentScene(), "Nowhere");
    EXPECT_EQ(engine::Scenes::ActiveName(), "A");
}

// Progress climbs to 0.90, where the load is held until the scene is activated, and 1.00 follows.
// The exact list also shows that a plain Load raises no begin, end or completed event.
TEST_F(SceneLoaderTest, AnAsyncLoadReportsProgressHoldsAtTheThresholdThenCallsBack) {
    std::string activeAtCallback;
    SceneLoader::Load("B", engine::LoadMode::Single,
                      [&] { activeAtCallback = engine::Scenes::ActiveName(); });
    EXPECT_EQ(SceneLoader::CurrentScene(), "B");
    EXPECT_EQ(FramesUntilActive("B"), 3);
    Frames(2);
    EXPECT_EQ(Events(), (std::vector<std::string>{"progress 0.00", "progress 0.00", "progress 0.45",
                                                  "progress 0.90", "progress 1.00"}));
    EXPECT_EQ(activeAtCallback, "B");
    EXPECT_NE(engine::FindObjectOfType<engine::Transform>(), nullptr);
}

// The added scene brings its objects without becoming active, so ActiveName cannot tell that the
// load has finished; the callback can.
TEST_F(SceneLoaderTest, AnAdditiveLoadKeepsTheSceneAndItsObjects) {
    SceneLoader::LoadInstantly("A");
    Frame();
    bool called = false;
    SceneLoader::Load("B", engine::LoadMode::Additive, [&] { called = true; });
    Frames(6);
    EXPECT_TRUE(called);
    EXPECT_EQ(engine::Scenes::ActiveName(), "A");
    std::vector<std::string> roots;
    for (engine::SceneObject* root : core.RootObjects()) {
        roots.push_back(root->Name());
    }
    EXPECT_NE(std::find(roots.begin(), roots.end(), "in A"), roots.end());
    EXPECT_NE(std::find(roots.begin(), roots.end(), "in B"), roots.end());
}

// A load by index changes the active scene but does not touch the remembered name, so after it
// CurrentScene still says A.
TEST_F(SceneLoaderTest, LoadByIndexKeepsTheCurrentSceneName) {
    SceneLoader::LoadInstantly("A");
    Frame();
    SceneLoader::Load(1);
    EXPECT_EQ(FramesUntilActive("B", 10), 3);
    EXPECT_EQ(SceneLoader::CurrentScene(), "A");
}

TEST_F(SceneLoaderTest, AnIndexOutsideTheBuildListIsLoggedAndLoadsNothing) {
    engine::LogCapture log;
    // The list has indices 0 and 1, so these are the nearest ones outside it on either side. Two
    // indices and two kinds of load make the four log lines counted at the end.
    for (int32_t index : {-1, 2}) {
        bool called = false;
        SceneLoader::Load(index, engine::LoadMode::Single, [&] { called = true; });
        SceneLoader::LoadWithFreeMemory(index, [&] { called = true; });
        Frames(5);
        EXPECT_FALSE(called) << index;
        EXPECT_EQ(engine::Scenes::ActiveName(), "") << index;
        // A refused index must not leave the loading flag set, since later free memory loads would
        // then be ignored.
        EXPECT_FALSE(SceneLoader::IsLoading()) << index;
    }
    EXPECT_EQ(log.Count("no scene at build index"), 4u);
}

TEST_F(SceneLoaderTest, AFreeMemoryLoadPassesThroughTheBlankScene) {
    std::vector<std::string> actives;
    SceneLoader::LoadWithFreeMemory("B", [&] { journal.push_back("callback"); });
    EXPECT_TRUE(SceneLoader::IsLoading());
    for (int i = 0; i < 12; ++i) {
        Frame();
        // Adds a name only when it differs from the last, so twelve frames shrink to the sequence
        // of scenes passed through.
        if (actives.empty() || actives.back() != engine::Scenes::ActiveName()) {
            actives.push_back(engine::Scenes::ActiveName());
        }
    }
    EXPECT_EQ(actives, (std::vector<std::string>{"", SceneLoader::EMPTY_SCENE, "B"}));
    const std::vector<std::string> events = Events();
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(), "begin");
    // Only the ends of the list are compared, which leaves the number of progress lines open. The
    // callback comes before the end event.
    EXPECT_EQ((std::vector<std::string>(events.end() - 2, events.end())),
              (std::vector<std::string>{"callback", "end"}));
    EXPECT_FALSE(SceneLoader::IsLoading());
    EXPECT_EQ(SceneLoader::CurrentScene(), "B");
}

// The second request is dropped, not queued: after fifteen frames its callback has not run and B
// is still the scene.
TEST_F(SceneLoaderTest, ASecondFreeMemoryLoadWhileOneRunsIsIgnoredWithItsCallback) {
    int first = 0;
    int second = 0;
    SceneLoader::LoadWithFreeMemory("B", [&] { ++first; });
    Frame();
    SceneLoader::LoadWithFreeMemory("A", [&] { ++second; });
    Frames(15);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(engine::Scenes::ActiveName(), "B");
    EXPECT_EQ(SceneLoader::CurrentScene(), "B");
    // Once it has ended the next one runs.
    SceneLoader::LoadWithFreeMemory("A", [&] { ++second; });
    Frames(15);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(engine::Scenes::ActiveName(), "A");
}

// A failed load has to raise the end event and clear the loading flag, as the flag is what makes
// further requests be ignored. The callback is left out because the scene never came.
TEST_F(SceneLoaderTest, AFreeMemoryLoadThatCannotCompleteStillEndsTheTransition) {
    bool called = false;
    SceneLoader::LoadWithFreeMemory("Nowhere", [&] { called = true; });
    Frames(15);
    EXPECT_FALSE(called);
    EXPECT_FALSE(SceneLoader::IsLoading());
    const std::vector<std::string> events = Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "end");
    // A later load is not refused.
    SceneLoader::LoadWithFreeMemory("A", [&] { called = true; });
    Frames(15);
    EXPECT_TRUE(called);
}

// One frame puts the asynchronous load under way before the instant one takes its place. Its
// callback is dropped for good, not delayed.
TEST_F(SceneLoaderTest, ALoadReplacedByAnInstantLoadNeverCallsBack) {
    bool called = false;
    SceneLoader::Load("B", engine::LoadMode::Single, [&] { called = true; });
    Frame();
    SceneLoader::LoadInstantly("A");
    Frames(6);
    EXPECT_FALSE(called);
    EXPECT_EQ(engine::Scenes::ActiveName(), "A");
}

// The overlay: a child with a scale effect that plays only when told.
class PhaseSceneLoaderTest : public SceneLoaderTest {
protected:
    // The panel and its effect are built before the loader component is added, because the test
    // expects the effect to be known and the panel hidden without running a frame.
    krvo::PhaseSceneLoader& AddOverlay(const std::string& name) {
        engine::SceneObject& root = engine::CreateObject(name);
        engine::SceneObject& panel = engine::CreateObject("Panel", &root);
        panel.AddComponent<krvo::ScaleShowEffect>().TurnOffAuto();
        return root.AddComponent<krvo::PhaseSceneLoader>();
    }
};

TEST_F(PhaseSceneLoaderTest, TheOverlayMakesTheBlankSceneWaitItsDelayAndShowsItsEffects) {
    krvo::PhaseSceneLoader& overlay = AddOverlay("Overlay");
    // Turns false once its object is destroyed, which the plain reference cannot show.
    const engine::Ref<krvo::PhaseSceneLoader> alive(&overlay);
    ASSERT_EQ(overlay.Effects().size(), 1u);
    engine::Transform& panel = overlay.Effects()[0]->Object().GetTransform();
    EXPECT_EQ(panel.LocalScale().x, 0.0f);  // hidden at once on creation
    Frame();

    SceneLoader::LoadWithFreeMemory("B");
    // The delay is already in force when LoadWithFreeMemory returns, so the blank scene is held
    // back from the start of the transition.
    EXPECT_EQ(SceneLoader::Delay(), krvo::PhaseSceneLoader::DEFAULT_DELAY);
    EXPECT_TRUE(overlay.Effects()[0]->IsShowing());
    const double start = engine::Time::GameTime();
    EXPECT_GT(FramesUntilActive(SceneLoader::EMPTY_SCENE), 0);
    // Measured in game time, which the frames advance, so the wait does not depend on how fast the
    // test runs.
    EXPECT_GE(engine::Time::GameTime() - start, krvo::PhaseSceneLoader::DEFAULT_DELAY);
    FramesUntilActive("B");
    // Leaves time for the hide effect to play out after B has become active; the panel is then
    // back at scale zero.
    Frames(30);
    ASSERT_TRUE(alive);  // kept across both loads
    EXPECT_FALSE(alive->Effects()[0]->IsShowing());
    EXPECT_EQ(panel.LocalScale().x, 0.0f);
}

TEST_F(PhaseSceneLoaderTest, ASecondOverlayRemovesItself) {
    krvo::PhaseSceneLoader& first = AddOverlay("First");
    // The address is wrapped before the frame runs, because the object behind it is gone
    // afterwards.
    const engine::Ref<krvo::PhaseSceneLoader> second(&AddOverlay("Second"));
    Frame();
    EXPECT_EQ(krvo::PhaseSceneLoader::Instance(), &first);
    EXPECT_FALSE(second);
    EXPECT_EQ(engine::FindObjectsOfType<krvo::PhaseSceneLoader>().size(), 1u);
}

TEST_F(SceneLoaderTest, ALoadSceneComponentLoadsItsSceneOnItsFirstFrame) {
    engine::CreateObject("Loader").AddComponent<krvo::LoadScene>("B");
    // Adding the component does not start the load; the request is made in the first frame.
    EXPECT_EQ(SceneLoader::CurrentScene(), std::nullopt);
    Frame();
    EXPECT_EQ(SceneLoader::CurrentScene(), "B");
    EXPECT_LE(FramesUntilActive("B", 10), 4);
}

TEST_F(SceneLoaderTest, ALoadingScreenFillsItsBarAndMovesOnOnce) {
    struct Case {
        bool autoNextScene;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        // Returns to A in both passes, so the second does not begin in the B that the first one
        // reached.
        SceneLoader::LoadInstantly("A");
        Frame();
        engine::SceneObject& object = engine::CreateObject("Loading");
        engine::Image& bar = object.AddComponent<engine::Image>();
        krvo::LoadingScene& loading = object.AddComponent<krvo::LoadingScene>(
            krvo::LoadingScene::Fields{"B", c.autoNextScene, 0.5f, 0.5f, &bar});
        int completes = 0;
        loading.LoadingSceneCompleteHandler.Add([&] { ++completes; });
        Frame();
        EXPECT_EQ(bar.FillAmount(), 0.0f);
        // A full bar is not yet completion: it is filled while the complete handler has still not
        // been called.
        Frames(36);  // the pause has passed and the load is held at the threshold
        EXPECT_EQ(bar.FillAmount(), 1.0f);
        EXPECT_EQ(completes, 0);
        Frames(28);
        EXPECT_EQ(completes, 1);
        // Without autoNextScene the finished load waits in A however many frames pass, and the
        // handler is not called again. NextScene lets it go on, after which both cases reach B
        // within two frames.
        if (!c.autoNextScene) {
            Frames(60);  // held until told
            EXPECT_EQ(completes, 1);
            EXPECT_EQ(engine::Scenes::ActiveName(), "A");
            loading.NextScene();
        }
        EXPECT_LE(FramesUntilActive("B", 3), 2);
    }
}

}  // namespace
