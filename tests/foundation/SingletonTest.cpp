// The five single-instance bases: how the instance is found, made or claimed, the exact log
// lines, what a second copy does, and the quitting rule.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameFixture.h"
#include "LifecycleProbes.h"
#include "foundation/ComponentInstance.h"
#include "foundation/Singleton.h"
#include "foundation/SingletonBaseView.h"
#include "foundation/SingletonTemplate.h"
#include "foundation/SingletonTemplateBaseView.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scenes.h"

namespace foundationtest {
namespace {

using engine::CreateObject;
using engine::LogLevel;
using engine::SceneObject;

// Two types are needed because the base is a template: each has its own instance and its own
// quitting state.
class Worker : public krvo::Singleton<Worker> {};
class OtherWorker : public krvo::Singleton<OtherWorker> {};

// Asks for its own instance while it is being created.
class SelfAsking : public krvo::Singleton<SelfAsking> {
public:
    SelfAsking* seen = nullptr;

protected:
    // Runs while the outer Instance() call is still making the object, so the inner call must find
    // this one and neither wait nor make another.
    void OnCreate() override { seen = Instance(); }
};

// Reduces the log to level and text, so a test can compare it whole; an extra line fails the test
// as much as a missing one.
std::vector<std::pair<LogLevel, std::string>> Lines(const engine::LogCapture& log) {
    std::vector<std::pair<LogLevel, std::string>> lines;
    for (const engine::LogEntry& entry : log.Entries()) {
        lines.emplace_back(entry.level, entry.text);
    }
    return lines;
}

using LogLines = std::vector<std::pair<LogLevel, std::string>>;

class SingletonTest : public FrameFixture {};

TEST_F(SingletonTest, FirstRequestMakesAPersistentNamedObjectAndSaysSoOnce) {
    engine::LogCapture log;
    Worker* worker = Worker::Instance();
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(worker->Object().Name(), "(singleton) Worker");
    EXPECT_TRUE(worker->Object().IsPersistent());
    EXPECT_EQ(Worker::Instance(), worker);
    EXPECT_EQ(Lines(log), (LogLines{{LogLevel::Info,
                                     "[Singleton] An instance of Worker is needed in the scene, "
                                     "so '(singleton) Worker (SceneObject)' was created and is "
                                     "kept across scene loads."}}));

    engine::Scenes::Register("Next", [] {});
    engine::Scenes::Load("Next");
    Frame();
    EXPECT_EQ(Worker::Instance(), worker);
    // Still one entry: neither the repeated requests nor the scene change write anything more.
    EXPECT_EQ(log.Entries().size(), 1u);
}

// An instance found in a scene is used as it is and not made persistent. Loading the scene again
// therefore destroys it, and that sets the quitting state for its type until the engine run ends.
TEST_F(SingletonTest, PlacedInstanceIsUsedButNotKeptAndItsEndIsFinal) {
    engine::Scenes::Register("Level", [] { CreateObject("Placed").AddComponent<Worker>(); });
    engine::Scenes::Load("Level");
    Frame();
    engine::LogCapture log;
    Worker* worker = Worker::Instance();
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(worker->Object().Name(), "Placed");
    EXPECT_FALSE(worker->Object().IsPersistent());
    EXPECT_EQ(Lines(log),
              (LogLines{{LogLevel::Info, "[Singleton] Using instance already created: Placed"}}));

    // The scene comes back with a new Worker: the run is quitting for Workers all the same.
    engine::Scenes::Load("Level");
    Frame();
    // Drops the line about the instance being used, so that the warning stands alone in the
    // comparison.
    log.Clear();
    EXPECT_TRUE(Worker::ApplicationIsQuitting());
    EXPECT_EQ(Worker::Instance(), nullptr);
    EXPECT_EQ(Lines(log), (LogLines{{LogLevel::Warning,
                                     "[Singleton] Instance 'Worker' already destroyed on "
                                     "application quit. Won't create again - returning null."}}));
    // The state belongs to Worker alone, so another type can still make its instance.
    EXPECT_FALSE(OtherWorker::ApplicationIsQuitting());
    EXPECT_NE(OtherWorker::Instance(), nullptr);
}

// Destroy hooks run in the next frame, so the instance is asked for on both sides of it. It is
// null already before the frame, and neither request makes a new object.
TEST_F(SingletonTest, InstanceDestroyedThisFrameIsNotReplaced) {
    Worker* worker = Worker::Instance();
    engine::Destroy(worker->Object());
    EXPECT_EQ(Worker::Instance(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<Worker>(), nullptr);
    Frame();
    EXPECT_EQ(Worker::Instance(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<Worker>(), nullptr);
}

// Two requests give one error line, so the choice is made once and then remembered.
TEST_F(SingletonTest, TwoPlacedInstancesAreReportedAndTheFirstIsUsed) {
    Worker& first = CreateObject("First").AddComponent<Worker>();
    CreateObject("Second").AddComponent<Worker>();
    engine::LogCapture log;
    EXPECT_EQ(Worker::Instance(), &first);
    EXPECT_EQ(Worker::Instance(), &first);
    EXPECT_EQ(Lines(log), (LogLines{{LogLevel::Error,
                                     "[Singleton] Something went really wrong  - there should "
                                     "never be more than 1 singleton! Reopening the scene might "
                                     "fix it."}}));
}

TEST_F(SingletonTest, InstanceAskedForInsideItsOwnCreationDoesNotDeadlock) {
    SelfAsking* made = SelfAsking::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->seen, made);
    // A second object here would mean that the inner request had created one of its own.
    EXPECT_EQ(engine::FindObjectsOfType<SelfAsking>().size(), 1u);
}

// Covers the time between runs as well: without an engine Instance() gives null, but that must not
// count as quitting for the next run.
TEST(SingletonRunTest, ANewEngineRunStartsWithoutInstanceOrQuitting) {
    engine::Log::SetEcho(false);
    {
        engine::Engine first;
        ASSERT_NE(Worker::Instance(), nullptr);
    }                                        // the instance is destroyed with its run
    EXPECT_EQ(Worker::Instance(), nullptr);  // no run, no instance
    engine::Engine second;
    EXPECT_FALSE(Worker::ApplicationIsQuitting());
    Worker* fresh = Worker::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Object().Name(), "(singleton) Worker");
    engine::Log::SetEcho(true);
}

class ViewWorker : public krvo::SingletonBaseView<ViewWorker> {
public:
    // Set after creation, since Instance() makes the object without arguments. The hooks
    // dereference it, so it has to be set before the next frame calls OnAddEvent.
    Journal* journal = nullptr;

protected:
    void OnAddEvent() override { journal->push_back("OnAddEvent"); }
    void OnRemoveEvent() override { journal->push_back("OnRemoveEvent"); }
};

// Its destroy hook replaces the view's: the events go once, with the disable that destroying
// an active object brings, and the instance ends for the run.
TEST_F(SingletonTest, SingletonViewDestroyedRemovesEventsOnceAndEndsTheInstance) {
    ViewWorker* view = ViewWorker::Instance();
    ASSERT_NE(view, nullptr);
    view->journal = &journal;
    SceneObject& object = view->Object();
    Frame();
    // Switching off and on gives one removal and one addition at once, still ahead of the marker
    // of the second frame.
    object.SetActive(false);
    object.SetActive(true);
    engine::Destroy(object);
    Frame();
    EXPECT_EQ(Take(), (Journal{"--1", "OnAddEvent", "OnRemoveEvent", "OnAddEvent", "--2",
                               "OnRemoveEvent"}));
    EXPECT_TRUE(ViewWorker::ApplicationIsQuitting());
}

// Template-placed single instances: each writes its hooks, so that a copy destroyed in its
// creation hook shows it ran nothing else.
class AdsHelper : public krvo::SingletonTemplate<AdsHelper> {
public:
    explicit AdsHelper(Journal& journal) : _journal(journal) {}

protected:
    // The line is written before the base hook, which either claims the instance or destroys this
    // copy. That is why a surplus copy still leaves its Create line.
    void OnCreate() override {
        _journal.push_back("ads.Create");
        SingletonTemplate::OnCreate();
    }
    void OnAwake() override { _journal.push_back("ads.Awake"); }
    void OnEnable() override { _journal.push_back("ads.Enable"); }
    void OnFirstFrame() override { _journal.push_back("ads.FirstFrame"); }
    void OnDestroy() override { _journal.push_back("ads.Destroy"); }

private:
    Journal& _journal;
};

class ChatLayer : public krvo::SingletonTemplateBaseView<ChatLayer> {
public:
    explicit ChatLayer(Journal& journal) : _journal(journal) {}

protected:
    // Writes before the base hook decides whether this copy stays, as in AdsHelper. There is no
    // destroy line here, so a surplus copy ends without a trace in the journal.
    void OnCreate() override {
        _journal.push_back("chat.Create");
        SingletonTemplateBaseView::OnCreate();
    }
    void OnInit() override { _journal.push_back("chat.OnInit"); }
    void OnActive() override { _journal.push_back("chat.OnActive"); }
    void OnAddEvent() override { _journal.push_back("chat.OnAddEvent"); }
    void OnRemoveEvent() override { _journal.push_back("chat.OnRemoveEvent"); }

private:
    Journal& _journal;
};

class SoundBox : public krvo::ComponentInstance<SoundBox> {
public:
    // The keep flag is set in the constructor, so it is known before the first hook runs.
    SoundBox(Journal& journal, bool keep) : _journal(journal) { SetKeep(keep); }

protected:
    void OnAwake() override { _journal.push_back("sound.Awake"); }
    void OnInit() override { _journal.push_back("sound.OnInit"); }

private:
    Journal& _journal;
};

class TemplateSingletonTest : public FrameFixture {
protected:
    // The scene "Main" holds one copy of the template, as a scene that is loaded again would.
    void UseTemplate(engine::TemplateBuilder builder) {
        // The path is looked up when the scene is built, so each load of Main makes a fresh copy.
        // A test has to call this before LoadMain.
        engine::Resources::Register("Managers/Helper", std::move(builder));
        engine::Scenes::Register(
            "Main", [] { engine::Instantiate(*engine::Resources::Load("Managers/Helper")); });
    }

    // Load alone just asks for the scene; the frame is what builds it and runs the creation hooks.
    void LoadMain() {
        engine::Scenes::Load("Main");
        Frame();
    }
};

// The first copy is created, awake and enabled in frame 1 and has its first frame in frame 2. The
// second writes Create in frame 3 and Destroy in frame 4 with nothing between, so it never acts as
// a manager.
TEST_F(TemplateSingletonTest, SecondCopyOfATemplateComponentGoesBeforeItsAwake) {
    UseTemplate([this](SceneObject& root) { root.AddComponent<AdsHelper>(journal); });
    LoadMain();
    AdsHelper* first = AdsHelper::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Object().IsPersistent());
    Frame();
    EXPECT_EQ(Take(),
              (Journal{"--1", "ads.Create", "ads.Awake", "ads.Enable", "--2", "ads.FirstFrame"}));

    LoadMain();
    Frame();
    EXPECT_EQ(Take(), (Journal{"--3", "ads.Create", "--4", "ads.Destroy"}));
    EXPECT_EQ(AdsHelper::Instance(), first);
    EXPECT_EQ(engine::FindObjectsOfType<AdsHelper>().size(), 1u);
}

// A view's own hooks come a frame after its creation. Frames 4 and 5 stay empty, which shows that
// the second copy was gone before they were due.
TEST_F(TemplateSingletonTest, SecondCopyOfATemplateViewGoesBeforeAnyViewHook) {
    UseTemplate([this](SceneObject& root) { root.AddComponent<ChatLayer>(journal); });
    LoadMain();
    Frame();
    EXPECT_EQ(Take(), (Journal{"--1", "chat.Create", "--2", "chat.OnInit", "chat.OnActive",
                               "chat.OnAddEvent"}));
    ChatLayer* first = ChatLayer::Instance();

    LoadMain();
    Frames(2);
    EXPECT_EQ(Take(), (Journal{"--3", "chat.Create", "--4", "--5"}));
    EXPECT_EQ(ChatLayer::Instance(), first);
    EXPECT_TRUE(first->Object().IsPersistent());
}

// Unlike Singleton, the end of an instance is not final here. The explicit Destroy is needed
// because the instance is persistent and a scene load would leave it alive.
TEST_F(TemplateSingletonTest, DestroyedTemplateInstanceIsTakenOverByTheNextCopy) {
    UseTemplate([this](SceneObject& root) { root.AddComponent<AdsHelper>(journal); });
    LoadMain();
    AdsHelper* first = AdsHelper::Instance();
    engine::Destroy(first->Object());
    EXPECT_EQ(AdsHelper::Instance(), nullptr);
    LoadMain();
    ASSERT_NE(AdsHelper::Instance(), nullptr);
    // Within frame 2 the old instance is destroyed before the new copy is created, so the copy
    // finds the place free and goes on to Awake and Enable.
    EXPECT_EQ(Take(), (Journal{"--1", "ads.Create", "ads.Awake", "ads.Enable", "--2", "ads.Destroy",
                               "ads.Create", "ads.Awake", "ads.Enable"}));
}

TEST_F(TemplateSingletonTest, ComponentInstanceLivesWithItsSceneUnlessKept) {
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "not kept");
        // A journal of its own has no frame markers, so just the hooks are compared. The scene's
        // builder refers to it, and each pass uses its own scene name, so a builder is not run
        // after its journal has ended.
        Journal sounds;
        const std::string scene = keep ? "KeptSound" : "SceneSound";
        engine::Scenes::Register(
            scene, [&sounds, keep] { CreateObject("Sound").AddComponent<SoundBox>(sounds, keep); });
        engine::Scenes::Load(scene);
        Frames(2);
        const engine::Ref<SoundBox> first(SoundBox::Instance());
        ASSERT_TRUE(first);
        EXPECT_EQ(first->Object().IsPersistent(), keep);
        EXPECT_EQ(sounds, (Journal{"sound.Awake", "sound.OnInit"}));
        sounds.clear();

        // The scene again: a kept instance makes its new copy go at once; otherwise the old one
        // went with its scene and the new copy takes over.
        engine::Scenes::Load(scene);
        Frames(2);
        // The reference follows the first object alone: still set when it was kept, empty when it
        // went with its scene.
        EXPECT_EQ(static_cast<bool>(first), keep);
        // With a kept instance the new copy runs neither Awake nor OnInit.
        EXPECT_EQ(sounds, keep ? Journal{} : (Journal{"sound.Awake", "sound.OnInit"}));
        ASSERT_NE(SoundBox::Instance(), nullptr);
        EXPECT_EQ(engine::FindObjectsOfType<SoundBox>().size(), 1u);
        // Removes the last instance while its journal still exists, and keeps it from counting as
        // the existing one in the next pass.
        engine::Destroy(SoundBox::Instance()->Object());
        Frame();
    }
}

}  // namespace
}  // namespace foundationtest
