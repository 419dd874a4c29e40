/*
 * Runs the ready-made dialogs, the loading overlay, the popup sounds and the popup queue against
 * the real popup controller with a manual clock. A test shows a popup, lets a frame pass so its
 * arguments are read and its buttons get listeners, then clicks by path and checks answers, texts,
 * sounds or the open stack. Closing takes a popup off the stack at once, while its object may live
 * on for the hide animation. The queue tests add a queue object and measure time from its
 * creation, because its checks run at fixed moments.
 */
#include <gtest/gtest.h>

#include "PopupTestSupport.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/ui/Text.h"
#include "ui/popups/CommonPopupTemplates.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/popups/DemoPopups.h"
#include "ui/popups/KRVO_PopupQueue.h"
#include "ui/popups/LoadingPopup.h"
#include "ui/popups/MessagePopup.h"
#include "ui/popups/WorldChatPopup.h"
#include "ui/sound/PopupSoundEffect.h"
#include "ui/state/ServiceReadiness.h"

namespace uitest {
namespace {

using krvo::BasePopup;
using krvo::ConfirmPopup;
using krvo::LoadingPopup;
using krvo::MessagePopup;

class CommonDialogs : public PopupTest {
protected:
    // Templates are registered before any test shows a popup by name, and the frame lets the newly
    // created controller finish its first-frame setup.
    void SetUp() override {
        krvo::RegisterCommonPopupTemplates();
        Controller();
        Frame();
    }

    // Needs an open popup, since the controller returns null on an empty stack. Tests that show
    // several dialogs call it right after each show, before the next one becomes the last.
    BasePopup& Last() { return *Controller().GetLastPopup(); }
    std::string Label(BasePopup& popup, std::string_view path) {
        return popup.Object().FindChild(path)->GetComponent<engine::Text>()->GetText();
    }
};

// The handler must answer once although three clicks arrive, because hiding removes the listeners.
// The object outlives the stack entry by 0.3 s delay plus 0.3 s show time: at 0.55 s it still
// exists, at 0.65 s it is gone.
TEST_F(CommonDialogs, ConfirmShowsItsTextsAndOkCallsTheHandlerOnceWithTrue) {
    std::vector<bool> answers;
    ConfirmPopup::ShowPopup(
        "Title", "Body", [&](bool ok) { answers.push_back(ok); }, 0.3f);
    BasePopup& popup = Last();
    engine::Ref<engine::SceneObject> alive(&popup.Object());
    Frame();
    EXPECT_EQ(Label(popup, "PopupView/Title"), "Title");
    EXPECT_EQ(Label(popup, "PopupView/Content"), "Body");
    Click(popup.Object(), "PopupView/OkeButton");
    Click(popup.Object(), "PopupView/OkeButton");  // during the hide: no listener any more
    Click(popup.Object(), "PopupView/CancelButton");
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    EXPECT_FALSE(Controller().HasActivePopup());
    core.Advance(0.55);
    EXPECT_TRUE(alive);
    core.Advance(0.1);
    EXPECT_FALSE(alive) << "destroyed after delay 0.3 + show time 0.3";
}

// Follows one popup frame by frame: empty title on return, texts after one frame, open event after
// two. Adding the handler after ShowPopup is therefore early enough. The view stays at scale 0
// during the first five frames, because together they are shorter than the 0.3 s delay, and a
// further 0.6 s covers delay and animation.
TEST_F(CommonDialogs, ConfirmTimelineReadsItsTextsNextFrameAndOpensTheFrameAfter) {
    ConfirmPopup::ShowPopup("Title", "Body", {}, 0.3f);
    BasePopup& popup = Last();
    int opens = 0;
    popup.OnOpenPopupHandler.Add([&] { ++opens; });
    EXPECT_EQ(Label(popup, "PopupView/Title"), "") << "arguments are read a frame later";
    Frame();
    EXPECT_EQ(Label(popup, "PopupView/Title"), "Title");
    EXPECT_EQ(opens, 0);
    Frame();
    EXPECT_EQ(opens, 1);
    Frames(3);
    EXPECT_EQ(opens, 1);
    auto& view = *popup.Object().FindChild("PopupView");
    EXPECT_FLOAT_EQ(view.GetTransform().LocalScale().x, 0.0f) << "the show waits for the delay";
    core.Advance(0.6);
    EXPECT_FLOAT_EQ(view.GetTransform().LocalScale().x, 1.0f);
}

// Popups are children of the controller's persistent object, which is what carries them over a
// scene change.
TEST_F(CommonDialogs, OpenDialogsStayOpenAcrossSceneLoads) {
    engine::Scenes::Register("Table", [] {});
    MessagePopup::ShowPopup("T", "C");
    engine::Scenes::Load("Table");
    Frames(3);
    EXPECT_TRUE(Controller().IsActive("MessagePopup"));
}

TEST_F(CommonDialogs, ConfirmCancelAnswersFalse) {
    std::vector<bool> answers;
    ConfirmPopup::ShowPopup("T", "C", [&](bool ok) { answers.push_back(ok); });
    BasePopup& popup = Last();
    Frame();
    Click(popup.Object(), "PopupView/CancelButton");
    EXPECT_EQ(answers, (std::vector<bool>{false}));
}

// The handler opens a message while the confirm dialog is being closed. The rest of that close
// must take away only the confirm dialog, and the two extra frames let the new popup run its show
// and open steps.
TEST_F(CommonDialogs, APopupOpenedByTheHandlerStaysOpenAbove) {
    ConfirmPopup::ShowPopup(
        "Quit?", "Sure?", [](bool) { MessagePopup::ShowPopup("Next", "Shown from the handler"); });
    BasePopup& confirm = Last();
    Frame();
    Click(confirm.Object(), "PopupView/OkeButton");
    ASSERT_TRUE(Controller().HasActivePopup());
    EXPECT_EQ(Last().PopupName, "MessagePopup");
    Frames(2);
    EXPECT_TRUE(Controller().IsActive("MessagePopup"));
}

TEST_F(CommonDialogs, DialogsWithoutAHandlerOnlyClose) {
    ConfirmPopup::ShowPopup("T", "C");
    BasePopup& confirm = Last();
    MessagePopup::ShowPopup("T", "C", {});
    BasePopup& message = Last();
    Frame();
    Click(message.Object(), "PopupView/OkeButton");
    Click(confirm.Object(), "PopupView/OkeButton");
    EXPECT_FALSE(Controller().HasActivePopup());
}

TEST_F(CommonDialogs, MessageOkCallsItsHandlerBeforeClosing) {
    int calls = 0;
    bool openDuringCall = false;
    // The handler records whether the dialog is still on the stack, which tells calling before
    // closing apart from calling after it.
    MessagePopup::ShowPopup("T", "C", [&] {
        ++calls;
        openDuringCall = Controller().IsActive("MessagePopup");
    });
    BasePopup& message = Last();
    Frame();
    Click(message.Object(), "PopupView/OkeButton");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(openDuringCall);
}

TEST_F(CommonDialogs, AHandlerOfTheWrongKindIsAUsageError) {
    engine::Args data;
    // An int stands where a callable is expected. ShowPopup itself accepts it, because the
    // arguments are read a frame later, so the log capture only has to exist before that frame.
    data.Set("handler", 5);
    Controller().ShowPopup("ConfirmPopup", data);
    engine::LogCapture log;
    Frame();  // the show step fails inside its routine, which logs it
    EXPECT_TRUE(log.Contains("handler"));
}

// Text passed in by callers must not be treated as markup. DisplayedText gives what ends up on
// screen, so tags and the entity have to come back character for character.
TEST_F(CommonDialogs, OutsideTextsShowAsWritten) {
    ConfirmPopup::ShowPopup("<b>Ann</b>", "&lt;3 <color=red>x</color>");
    BasePopup& popup = Last();
    Frame();
    EXPECT_EQ(
        popup.Object().FindChild("PopupView/Title")->GetComponent<engine::Text>()->DisplayedText(),
        "<b>Ann</b>");
    EXPECT_EQ(popup.Object()
                  .FindChild("PopupView/Content")
                  ->GetComponent<engine::Text>()
                  ->DisplayedText(),
              "&lt;3 <color=red>x</color>");
}

// The second call at 5 s returns null and must not restart the countdown. At 9.9 s the overlay is
// still open and at 10.1 s it is closed; a restarted timer would have kept it until 15 s.
TEST_F(CommonDialogs, LoadingIsASingleOverlayThatClosesItselfTenSecondsAfterTheFirstCall) {
    LoadingPopup* first = LoadingPopup::ShowPopup(true);
    ASSERT_NE(first, nullptr);
    core.Advance(5.0);
    EXPECT_EQ(LoadingPopup::ShowPopup(true), nullptr);
    EXPECT_EQ(Controller().ActivePopups().size(), 1u);
    core.Advance(4.9);
    EXPECT_TRUE(Controller().IsActive("LoadingPopup"));
    core.Advance(0.2);
    EXPECT_FALSE(Controller().IsActive("LoadingPopup"));
    EXPECT_NE(LoadingPopup::ShowPopup(true), nullptr) << "a new one once the first is closed";
}

TEST_F(CommonDialogs, LoadingHiddenByNameClosesAtOnce) {
    ASSERT_NE(LoadingPopup::ShowPopup(true), nullptr);
    Frames(3);
    LoadingPopup::HidePopup();
    EXPECT_FALSE(Controller().IsActive("LoadingPopup"));
    LoadingPopup::HidePopup();  // none open: nothing
    // Runs past the 10 s auto-close moment, to show that the pending close copes with a popup that
    // is already gone.
    core.Advance(11.0);
}

TEST_F(CommonDialogs, LoadingWithoutAutoCloseStaysUntilHidden) {
    ASSERT_NE(LoadingPopup::ShowPopup(false), nullptr);
    // Three times the auto-close limit, so a timer started despite the false argument would show
    // up.
    core.Advance(30.0);
    EXPECT_TRUE(Controller().IsActive("LoadingPopup"));
    LoadingPopup::HidePopup();
    EXPECT_FALSE(Controller().IsActive("LoadingPopup"));
}

TEST_F(CommonDialogs, LoadingPlaysThePopupSoundOnShowAndOnHide) {
    ASSERT_NE(LoadingPopup::ShowPopup(false), nullptr);
    EXPECT_TRUE(sounds.empty()) << "the sound comes with OnShow, a frame later";
    Frame();
    EXPECT_EQ(sounds, (std::vector<std::string>{"game:9"}));
    LoadingPopup::HidePopup();
    // No frame passes between HidePopup and this check, so the hide sound has to play within the
    // call. The "game:" prefix comes from the fixture's sink and 9 is the sound id.
    EXPECT_EQ(sounds, (std::vector<std::string>{"game:9", "game:9"}));
}

TEST_F(CommonDialogs, PlainDialogsPlayNoPopupSound) {
    ConfirmPopup::ShowPopup("T", "C");
    Frames(2);
    Controller().HideAnyPopup();
    EXPECT_TRUE(sounds.empty());
}

TEST_F(CommonDialogs, WorldChatOpensWithoutArguments) {
    krvo::WorldChatPopup::ShowPopup();
    EXPECT_TRUE(Controller().IsActive("WorldChatPopup"));
    Frames(2);
}

TEST_F(CommonDialogs, TheSoundEffectPlaysItsCuesOnTheOpenAndCloseEvents) {
    engine::Resources::Register("Popups/Sounding", [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<ConfirmPopup>();
        root.AddComponent<krvo::PopupSoundEffect>();
    });
    Controller().ShowPopup("Sounding");
    // The open event comes two frames after the show, so three frames are enough for the open cue;
    // the close cue needs none. The "2d:" prefix marks sounds that went through the named sink.
    Frames(3);
    EXPECT_EQ(sounds, (std::vector<std::string>{"2d:PopupOpen"}));
    Controller().HidePopup("Sounding");
    EXPECT_EQ(sounds, (std::vector<std::string>{"2d:PopupOpen", "2d:PopupClose"}));
}

// The first dialog opens within the click and the second a second later: one popup at 0.9 s, two
// at 1.1 s. The frame before the click lets the second dialog read its handler, whose log line
// identifies it.
TEST_F(CommonDialogs, TheDemoPanelOpensTheSecondDialogOneSecondLater) {
    engine::SceneObject& panel = engine::CreateObject("Demo");
    auto& demo = panel.AddComponent<krvo::DemoPopup>();
    demo.OnClickButton2();
    EXPECT_EQ(Controller().ActivePopups().size(), 1u);
    core.Advance(0.9);
    EXPECT_EQ(Controller().ActivePopups().size(), 1u);
    core.Advance(0.2);
    ASSERT_EQ(Controller().ActivePopups().size(), 2u);
    BasePopup& second = Last();
    Frame();
    engine::LogCapture log;
    Click(second.Object(), "PopupView/OkeButton");
    EXPECT_TRUE(log.Contains("Clicked ok button on Message Popup 2"));
}

// The queue: checks at 1 s after start and every 2 s after that (1, 3, 5, ...).
class Queue : public CommonDialogs {
protected:
    void SetUp() override {
        CommonDialogs::SetUp();
        RegisterProbe("A", false);
        RegisterProbe("B", false);
        queue = &engine::CreateObject("Queue").AddComponent<krvo::PopupQueue>();
        // Taken right after the queue is created, so the check times count from here and not from
        // the frame spent in the base setup.
        start = engine::Time::GameTime();
    }
    // Runs until that much time after the queue's start.
    void At(double seconds) { core.Advance(start + seconds - engine::Time::GameTime()); }

    krvo::PopupQueue* queue = nullptr;
    double start = 0;
};

// The check at 1 s finds the message open and leaves both entries waiting. Once it is hidden, the
// check at 3 s opens A alone and B stays queued; after A is hidden at 4 s, B has to wait for the
// check at 5 s.
TEST_F(Queue, TwoEntriesWaitForTheOpenPopupThenOpenAtSeparateChecks) {
    MessagePopup::ShowPopup("Busy", "");
    queue->AddPopup("A");
    queue->AddPopup("B");
    EXPECT_EQ(krvo::PopupQueue::Instance(), queue);
    At(2.0);
    EXPECT_EQ(queue->Count(), 2u) << "nothing opens over an open popup";
    Controller().HidePopup("MessagePopup");
    At(2.9);
    EXPECT_FALSE(Controller().HasActivePopup());
    At(3.1);
    EXPECT_TRUE(Controller().IsActive("A"));
    EXPECT_EQ(queue->QueuedNames(), (std::vector<std::string>{"B"}));
    At(4.0);
    Controller().HidePopup("A");
    At(4.9);
    EXPECT_FALSE(Controller().IsActive("B"));
    At(5.1);
    EXPECT_TRUE(Controller().IsActive("B"));
    EXPECT_EQ(queue->Count(), 0u);
}

TEST_F(Queue, TheFirstCheckComesOneSecondAfterStart) {
    queue->AddPopup("A");
    At(0.95);
    EXPECT_FALSE(Controller().HasActivePopup());
    At(1.05);
    EXPECT_TRUE(Controller().IsActive("A"));
}

TEST_F(Queue, QueuedDataReachesThePopup) {
    queue->AddPopup("MessagePopup", MessagePopup::MakeData("Waiting", "for calm", {}));
    // The check at 1 s opens the popup, and the remaining 0.1 s covers the frame after which the
    // title is read.
    At(1.1);
    BasePopup& popup = Last();
    EXPECT_EQ(Label(popup, "PopupView/Title"), "Waiting");
}

// The failing entry uses up the check at 1 s and leaves the queue, so it cannot block the ones
// behind it; A opens at the next check, at 3 s.
TEST_F(Queue, AMissingTemplateIsLoggedAndTheQueueGoesOn) {
    queue->AddPopup("Missing");
    queue->AddPopup("A");
    engine::LogCapture log;
    At(1.1);
    EXPECT_TRUE(log.Contains("not found: Missing"));
    EXPECT_FALSE(Controller().HasActivePopup());
    At(3.1);
    EXPECT_TRUE(Controller().IsActive("A"));
}

TEST_F(Queue, RemoveShowPopupDropsEveryEntryOfThatNameAndKeepsTheOrder) {
    queue->AddPopup("MessagePopup", MessagePopup::MakeData("1", "", {}));
    queue->AddPopup("A");
    queue->AddPopup("MessagePopup", MessagePopup::MakeData("2", "", {}));
    queue->AddPopup("B");
    // Entries are matched by name alone, so both go although their data differ.
    queue->RemoveShowPopup("MessagePopup");
    EXPECT_EQ(queue->QueuedNames(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(Queue, RemoveAllDropsWaitingEntriesAndLeavesOpenPopups) {
    queue->AddPopup("A");
    At(1.1);
    queue->AddPopup("B");
    queue->RemoveAll();
    Controller().HidePopup("A");
    // Checks at 3 s and 5 s pass with nothing open, so B would have appeared by now had it stayed
    // queued.
    At(7.0);
    EXPECT_FALSE(Controller().HasActivePopup());
}

// Two conditions are lifted one after the other. The checks at 1 s and 3 s find the services not
// ready, the one at 5 s finds the wrong scene, and the one at 7 s opens the popup. The fixture's
// own queue is destroyed first so that it plays no part.
TEST_F(Queue, TheAppQueueWaitsForTheServicesAndTheHomeScreen) {
    engine::Destroy(queue->Object());
    engine::Scenes::Register("Home", [] {});
    engine::Scenes::Register("Lobby", [] {});
    engine::Scenes::Load("Lobby");
    Frame();
    auto& appQueue = engine::CreateObject("AppQueue").AddComponent<krvo::KRVO_PopupQueue>();
    // At() measures from this value, so it has to be reset for the new queue.
    start = engine::Time::GameTime();
    bool ready = false;
    krvo::ServiceReadiness::SetSource([&] { return ready; });
    appQueue.AddPopup("A");
    At(3.1);
    EXPECT_FALSE(Controller().HasActivePopup()) << "services not ready";
    ready = true;
    At(5.1);
    EXPECT_FALSE(Controller().HasActivePopup()) << "not on Home";
    engine::Scenes::Load("Home");
    At(7.1);
    EXPECT_TRUE(Controller().IsActive("A"));
    // The readiness source outlives the test and captures a local variable by reference, so it
    // must be cleared before that variable goes out of scope.
    krvo::ServiceReadiness::SetSource({});
}

}  // namespace
}  // namespace uitest
