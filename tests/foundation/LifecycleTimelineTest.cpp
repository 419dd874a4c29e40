// Frame-by-frame timelines of the hooks of the two lifecycle bases and of the scene root view.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FrameFixture.h"
#include "LifecycleProbes.h"
#include "platform/TempFolder.h"
#include "platform/engine/Scenes.h"
#include "platform/prefs/CredentialStore.h"
#include "platform/prefs/PreferenceStore.h"
#include "shell/KRVO_Controller.h"

namespace foundationtest {
namespace {

using engine::CreateObject;
using engine::SceneObject;

// Gives the marker of the coming frame: after three frames FrameCount() is 3 and the result is
// "--4". It has to be taken before Frame() runs.
std::string NextFrameMarker() {
    return "--" + std::to_string(engine::Time::FrameCount() + 1);
}

size_t CountOf(const Journal& journal, const std::string& entry) {
    return static_cast<size_t>(std::count(journal.begin(), journal.end(), entry));
}

// The controller reads and writes the app's settings at its creation: a fresh device each time.
struct TempStorage {
    // Members are built before this body runs, so folder already exists although it is declared
    // below. The same order puts the storage in place before the constructor body of
    // HomeButtonTest creates its controller.
    TempStorage() {
        platform::PreferenceStore::UseFile(folder.Path() / "prefs.sqlite");
        platform::CredentialStore::UseKeyFile(folder.Path() / "credentials.key");
    }
    testing_support::TempFolder folder;
};

class LifecycleTimelineTest : public FrameFixture {
protected:
    TempStorage storage;
};

// Before the first frame a toggle runs no hooks, so the start comes once, in frame 1. Afterwards
// SetActive works at once, without a frame: off removes the events, on runs OnActive and
// OnAddEvent, and OnInit is not repeated.
TEST_F(LifecycleTimelineTest, ViewToggledBeforeItsFirstFrameStartsOnce) {
    SceneObject& object = CreateObject("view");
    object.AddComponent<ViewProbe>(journal, "v");
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(Take(), Journal{});

    Frames(2);
    EXPECT_EQ(Take(), (Journal{"--1", "v.OnInit", "v.OnActive", "v.OnAddEvent", "--2"}));

    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"v.OnRemoveEvent", "v.OnActive", "v.OnAddEvent"}));
}

// Switching the object off inside OnInit does not stop the OnActive of the same start; only
// OnAddEvent is held back. Because no events were added, the next enable must add them, and the
// disable after it removes them.
TEST_F(LifecycleTimelineTest, ViewThatSwitchesItselfOffAtItsStartGetsNoEventsUntilEnabled) {
    for (const std::string hook : {"OnInit", "OnActive"}) {
        SCOPED_TRACE(hook);
        SceneObject& object = CreateObject("view");
        ViewProbe& view = object.AddComponent<ViewProbe>(journal, "v");
        int switchOffs = 1;
        auto switchOff = [&switchOffs](ViewProbe& self) {
            // Fires a single time: the counter goes from 1 to 0 at the first call. Without it the
            // OnActive run by the later SetActive(true) would switch the object off again.
            if (switchOffs-- > 0) {
                self.Object().SetActive(false);
            }
        };
        (hook == "OnInit" ? view.onInit : view.onActive) = switchOff;

        const std::string frame = NextFrameMarker();
        Frame();
        EXPECT_EQ(Take(), (Journal{frame, "v.OnInit", "v.OnActive"}));
        EXPECT_FALSE(object.ActiveSelf());

        object.SetActive(true);
        EXPECT_EQ(Take(), (Journal{"v.OnActive", "v.OnAddEvent"}));
        object.SetActive(false);
        EXPECT_EQ(Take(), (Journal{"v.OnRemoveEvent"}));
        engine::Destroy(object);
        Frame();
        Take();
    }
}

TEST_F(LifecycleTimelineTest, RepeatedDisablesRemoveEventsOnce) {
    struct Case {
        const char* name;
        std::function<void(engine::Component&, std::function<void()> removeEvent)> act;
    };
    const Case cases[] = {
        {"component disabled, then its object, then destroyed",
         [](engine::Component& c, auto) {
             c.SetEnabled(false);
             c.Object().SetActive(false);
             engine::Destroy(c.Object());
         }},
        {"component disabled, then destroyed",
         [](engine::Component& c, auto) {
             c.SetEnabled(false);
             engine::Destroy(c);
         }},
        {"events removed by hand twice, then disabled",
         [](engine::Component& c, std::function<void()> removeEvent) {
             removeEvent();
             removeEvent();
             c.SetEnabled(false);
         }},
        {"object disabled, then destroyed while off",
         [](engine::Component& c, auto) {
             c.Object().SetActive(false);
             engine::Destroy(c.Object());
         }},
    };
    for (const Case& test : cases) {
        for (const bool isView : {true, false}) {
            SCOPED_TRACE(std::string(test.name) + (isView ? " (view)" : " (component)"));
            SceneObject& object = CreateObject("probe");
            engine::Component* probe = nullptr;
            std::function<void()> removeEvent;
            if (isView) {
                auto& view = object.AddComponent<ViewProbe>(journal, "p");
                probe = &view;
                removeEvent = [&view] {
                    view.RemoveEvent();
                };
            } else {
                auto& component = object.AddComponent<ComponentProbe>(journal, "p");
                probe = &component;
                removeEvent = [&component] {
                    component.RemoveEvent();
                };
            }
            // A view adds its events in its first frame but a component in its second, so two
            // frames bring either to the same state.
            Frames(2);
            ASSERT_EQ(CountOf(Take(), "p.OnAddEvent"), 1u);

            // Tells whether the case destroyed the whole object. It survives when just the
            // component was destroyed or the events were removed by hand; it is then destroyed
            // below to check that no second removal follows.
            const engine::Ref<SceneObject> alive(object);
            test.act(*probe, removeEvent);
            // Destruction runs the removal hook inside the coming frame, not in Destroy itself, so
            // the count has to wait for it.
            Frame();
            EXPECT_EQ(CountOf(Take(), "p.OnRemoveEvent"), 1u);
            if (alive) {
                engine::Destroy(*alive);
                Frame();
                EXPECT_EQ(CountOf(Take(), "p.OnRemoveEvent"), 0u);
            }
        }
    }
}

// An early Init() runs OnInit at once, and the later start leaves it out while keeping the other
// hooks. The component is created after frame 2, so it waits through frame 3 and starts in frame
// 4.
TEST_F(LifecycleTimelineTest, InitBeforeTheFirstFrameRunsAtOnceAndIsNotRepeated) {
    SceneObject& viewObject = CreateObject("view");
    viewObject.AddComponent<ViewProbe>(journal, "v").Init();
    EXPECT_EQ(Take(), (Journal{"v.OnInit"}));
    Frames(2);
    EXPECT_EQ(Take(), (Journal{"--1", "v.OnActive", "v.OnAddEvent", "--2"}));

    SceneObject& componentObject = CreateObject("component");
    componentObject.AddComponent<ComponentProbe>(journal, "c").Init();
    EXPECT_EQ(Take(), (Journal{"c.OnInit"}));
    Frames(3);
    EXPECT_EQ(Take(),
              (Journal{"--3", "--4", "c.OnActive", "c.OnAddEvent", "c.OnInitAfterEvent", "--5"}));
}

TEST_F(LifecycleTimelineTest, ComponentSwitchedOffDuringItsWaitLosesItsDeferredStart) {
    SceneObject& object = CreateObject("component");
    ComponentProbe& component = object.AddComponent<ComponentProbe>(journal, "c");
    Frame();
    // IsStart() is already true after the first frame, although no hook has run yet: the component
    // is waiting for its deferred start.
    EXPECT_TRUE(component.IsStart());
    object.SetActive(false);
    Frames(2);
    EXPECT_EQ(Take(), (Journal{"--1", "--2", "--3"}));

    object.SetActive(true);
    // Enabling again runs the two enable hooks directly. The cancelled start does not come back,
    // so OnInit waits for a call of Init() by hand, whose repeat does nothing, and
    // OnInitAfterEvent does not run.
    EXPECT_EQ(Take(), (Journal{"c.OnActive", "c.OnAddEvent"}));
    Frames(3);
    EXPECT_EQ(Take(), (Journal{"--4", "--5", "--6"}));

    component.Init();
    component.Init();
    EXPECT_EQ(Take(), (Journal{"c.OnInit"}));
}

// The component's hooks come in frame 2, after that frame's OnFrame calls, so its OnFrame has run
// twice before OnInit; code there cannot count on OnInit's work. Its order also differs from the
// view's: OnActive precedes OnInit.
TEST_F(LifecycleTimelineTest, ComponentStartsAFrameAfterAViewWithOnActiveBeforeOnInit) {
    SceneObject& object = CreateObject("both");
    object.AddComponent<ViewProbe>(journal, "v").recordFrames = true;
    object.AddComponent<ComponentProbe>(journal, "c").recordFrames = true;
    Frames(3);
    EXPECT_EQ(Take(), (Journal{"--1", "v.OnInit", "v.OnActive", "v.OnAddEvent", "v.Frame",
                               "c.Frame", "--2", "v.Frame", "c.Frame", "c.OnActive", "c.OnInit",
                               "c.OnAddEvent", "c.OnInitAfterEvent", "--3", "v.Frame", "c.Frame"}));
}

// Writes the controller's scene-change mark at the end of every frame.
class MarkWatcher : public engine::Component {
public:
    explicit MarkWatcher(Journal& journal) : _journal(journal) {}

protected:
    void OnLateFrame() override {
        const krvo::KRVO_Controller* controller = krvo::KRVO_Controller::Instance();
        _journal.push_back(controller && controller->IsLoaddingScene() ? "marked" : "clear");
    }

private:
    Journal& _journal;
};

TEST_F(LifecycleTimelineTest, SceneChangeMarkClearsTwoFramesAfterTheRootViewStarts) {
    engine::Scenes::Register("Config", [] {});
    engine::Scenes::Register("Login", [] {});
    engine::Scenes::Register(
        "Home", [this] { CreateObject("HomeView").AddComponent<SceneViewProbe>(journal, "home"); });
    SceneObject& controllerObject = CreateObject("Controller");
    auto& controller = controllerObject.AddComponent<krvo::KRVO_Controller>();
    // The watcher shares the controller's object, which is persistent, so it goes on writing after
    // Login is replaced by Home.
    controllerObject.AddComponent<MarkWatcher>(journal);
    engine::Scenes::Load("Login");
    Frame();
    ASSERT_EQ(engine::Scenes::ActiveName(), "Login");
    Take();

    controller.GotoHome();
    EXPECT_TRUE(controller.IsLoaddingScene());
    Frame();
    EXPECT_EQ(engine::Scenes::ActiveName(), "Home");  // loaded, but the mark holds
    Frames(3);
    // Frame 2 loads the scene, frame 3 starts the root view, frame 4 still holds the mark and
    // frame 5 clears it, two frames after the start.
    EXPECT_EQ(Take(), (Journal{"--2", "marked", "--3", "home.OnInit", "home.OnActive",
                               "home.OnAddEvent", "marked", "--4", "marked", "--5", "clear"}));
}

class HomeButtonTest : public FrameFixture {
protected:
    HomeButtonTest() {
        engine::Scenes::Register("Config", [] {});
        engine::Scenes::Register("Lobby", [] {});
        engine::Scenes::Register("Home", [] {});
        CreateObject("Controller").AddComponent<krvo::KRVO_Controller>();
        engine::Scenes::Load("Lobby");
        Frame();
        krvo::KRVO_Controller::Instance()->EndLoadScene();  // as the lobby's root view would
    }

    TempStorage storage;

    // A lobby root view with a home button child; started.
    SceneViewProbe& MakeView(bool overrideHome) {
        SceneObject& root = CreateObject("LobbyView");
        button = &CreateObject("HomeButton", &root).AddComponent<engine::Button>();
        auto& view = root.AddComponent<SceneViewProbe>(journal, "view");
        view.overrideHome = overrideHome;
        view.SetHomeButton(button);
        Frame();
        // Frames 1 and 2 are used up by now, so the markers in the journals of these tests begin
        // at "--3".
        Take();
        return view;
    }

    engine::Button* button = nullptr;
};

TEST_F(HomeButtonTest, ClickGoesHomeWithTheMarkSet) {
    MakeView(false);
    button->OnClick.Raise();
    EXPECT_TRUE(krvo::KRVO_Controller::Instance()->IsLoaddingScene());
    Frame();
    EXPECT_EQ(engine::Scenes::ActiveName(), "Home");
}

TEST_F(HomeButtonTest, OverriddenHandlerReplacesTheRouteHome) {
    MakeView(true);
    button->OnClick.Raise();
    Frame();
    // "view.Home" stands before "--3": the handler runs inside Raise(), without waiting for a
    // frame.
    EXPECT_EQ(Take(), (Journal{"view.Home", "--3"}));
    EXPECT_EQ(engine::Scenes::ActiveName(), "Lobby");
    EXPECT_FALSE(krvo::KRVO_Controller::Instance()->IsLoaddingScene());
}

TEST_F(HomeButtonTest, DisabledViewIgnoresClicksAndBindsOnceWhenEnabledAgain) {
    SceneViewProbe& view = MakeView(true);
    view.SetEnabled(false);
    // This click leaves no entry, as disabling unbinds the handler. If it did not, enabling could
    // add a second binding, and one click would write "view.Home" twice.
    button->OnClick.Raise();
    view.SetEnabled(true);
    button->OnClick.Raise();
    EXPECT_EQ(Take(),
              (Journal{"view.OnRemoveEvent", "view.OnActive", "view.OnAddEvent", "view.Home"}));
    EXPECT_EQ(button->OnClick.Count(), 1u);
}

TEST_F(HomeButtonTest, ButtonDestroyedBeforeTheViewIsLetGo) {
    SceneViewProbe& view = MakeView(false);
    engine::Destroy(button->Object());
    Frame();
    engine::Destroy(view.Object());
    Frame();
    // The entry is written after BaseSceneView's own OnRemoveEvent returns, so finding it shows
    // that the removal got through with the button already gone.
    EXPECT_EQ(Take(), (Journal{"--3", "--4", "view.OnRemoveEvent"}));
}

TEST_F(HomeButtonTest, RouteHomeFromHomeChangesNothing) {
    auto* controller = krvo::KRVO_Controller::Instance();
    controller->GotoHome();
    Frame();
    ASSERT_EQ(engine::Scenes::ActiveName(), "Home");
    // Clears the mark of the first route, so a mark seen below could come only from the second
    // GotoHome().
    controller->EndLoadScene();
    controller->GotoHome();
    EXPECT_FALSE(controller->IsLoaddingScene());
}

TEST_F(HomeButtonTest, SecondControllerRemovesItsWholeObject) {
    krvo::KRVO_Controller* first = krvo::KRVO_Controller::Instance();
    SceneObject& copy = CreateObject("Controller copy");
    copy.AddComponent<krvo::KRVO_Controller>();
    // The copy is destroyed within AddComponent, before a frame runs, so the reference that
    // AddComponent returns is not kept.
    EXPECT_TRUE(copy.IsDestroyed());
    EXPECT_EQ(krvo::KRVO_Controller::Instance(), first);
    EXPECT_TRUE(first->Object().IsPersistent());
}

}  // namespace
}  // namespace foundationtest
