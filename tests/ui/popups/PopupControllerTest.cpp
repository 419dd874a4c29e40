/*
 * Checks the popup controller's stack and the life of a single popup, using probe popups that
 * write each hook call to a journal. Showing runs the init hook inside the call and the later
 * steps on the following frames, while hiding runs its hooks and close event inside the call and
 * leaves only the destruction for later. Tests empty the journal with Take before the part they
 * care about, then compare order as well as content. Several tests change the stack from within
 * close handlers to check that a hide-all copes with it.
 */
#include <gtest/gtest.h>

#include "PopupTestSupport.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"

namespace uitest {
namespace {

using enginetest::Journal;
using krvo::BasePopup;

class PopupController : public PopupTest {
protected:
    // Registers three templates: Probe with a scale effect, Plain without one and Closable with a
    // close button. The frame completes the controller's own setup, and Take drops what was
    // journaled so far, including the first frame mark; that is why the marks in the tests begin
    // at "--2".
    void SetUp() override {
        RegisterProbe("Probe", true);
        RegisterProbe("Plain", false);
        RegisterProbe("Closable", false, true);
        Controller();
        Frame();
        Take();
    }
};

// Entries such as "--2" mark the start of a frame. They pin the steps to frames: init inside the
// call, show and listeners on the next frame, active and the open event on the one after, then
// nothing more.
TEST_F(PopupController, ShowTimelineRunsInitShowAndOpenOnConsecutiveFrames) {
    ProbePopup& popup = Show("Probe");
    popup.OnOpenPopupHandler.Add([this] { journal.push_back("open event"); });
    EXPECT_EQ(Take(), (Journal{"Probe.OnInit"}));
    Frame();
    EXPECT_EQ(Take(), (Journal{"--2", "Probe.OnShow", "Probe.OnAddEvent"}));
    Frame();
    EXPECT_EQ(Take(), (Journal{"--3", "Probe.OnActive", "Probe.OnInitAfterEvent", "open event"}));
    Frames(3);
    EXPECT_EQ(Take(), (Journal{"--4", "--5", "--6"}));
}

TEST_F(PopupController, ShowPlacesTheNamedPopupStretchedOnTopAndRaisesTheEventOnce) {
    int updates = 0;
    Controller().OnUpdatePopupHandler.Add([&] { ++updates; });
    ProbePopup& first = Show("Plain");
    ProbePopup& second = Show("Probe");
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(second.PopupName, "Probe");
    EXPECT_EQ(second.Object().Name(), "Probe");
    EXPECT_EQ(second.Object().Parent(), &Controller().Object());
    EXPECT_EQ(second.Object().SiblingIndex(), first.Object().SiblingIndex() + 1);
    auto* rect = dynamic_cast<engine::RectTransform*>(&second.Object().GetTransform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->AnchorMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect->AnchorMax(), (engine::Vector2{1, 1}));
    EXPECT_EQ(rect->OffsetMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect->OffsetMax(), (engine::Vector2{0, 0}));
    EXPECT_EQ(Controller().GetLastPopup(), &second);
    // The 0.3 that Show passes by default must reach both the popup and its effect, since the hide
    // later waits for the effect's delay as well.
    EXPECT_FLOAT_EQ(second.Delay(), 0.3f);
    ASSERT_EQ(second.Effects().size(), 1u);
    EXPECT_FLOAT_EQ(second.Effects()[0]->Delay, 0.3f);
}

TEST_F(PopupController, TheControllerSetsUpItsCanvasOnItsFirstFrame) {
    engine::SceneObject& object = Controller().Object();
    auto* canvas = object.GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->SortingOrder(), 10);
    auto* scaler = object.GetComponent<engine::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->UiScaleMode(), engine::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->MatchMode(), engine::ScreenMatchMode::Expand);
    EXPECT_TRUE(object.IsPersistent());
}

// The nearly square screens (1024x768, ratio 1.33, and 1000x1000) get 1000, while the elongated
// ones (1080x1920, ratio 1.78, and 2400x1080) get 750, whichever side is longer. A plain TEST is
// used because each case runs its own engine.
TEST(PopupCanvas, TheReferenceResolutionFollowsTheDeviceKind) {
    const struct {
        int width, height;
        float reference;
    } cases[] = {{1024, 768, 1000}, {1080, 1920, 750}, {1000, 1000, 1000}, {2400, 1080, 750}};
    engine::Log::SetEcho(false);
    for (const auto& c : cases) {
        engine::Engine core{engine::ClockKind::Manual};
        // The canvas is set up on the controller's first frame, so the resolution has to be in
        // place before the step.
        engine::Screen::SetResolution(c.width, c.height);
        krvo::PopupController& controller = *krvo::PopupController::Instance();
        core.Step();
        auto* scaler = controller.Object().GetComponent<engine::CanvasScaler>();
        ASSERT_NE(scaler, nullptr);
        EXPECT_EQ(scaler->ReferenceResolution(), (engine::Vector2{c.reference, c.reference}))
            << c.width << "x" << c.height;
        core.Quit();
    }
    // Resolution and log echo are global, so they are put back for the tests that follow.
    engine::Screen::Reset();
    engine::Log::SetEcho(true);
}

// The error leaves ShowPopup directly, not a later frame, so the caller can catch it. Nothing is
// pushed and no update is announced.
TEST_F(PopupController, AMissingTemplateThrowsNotFoundAndLeavesTheStackAlone) {
    int updates = 0;
    Controller().OnUpdatePopupHandler.Add([&] { ++updates; });
    try {
        Controller().ShowPopup("NoSuchPopup");
        FAIL() << "no error";
    } catch (const krvo::Error& e) {
        EXPECT_STREQ(e.what(), "not found: NoSuchPopup");
    }
    EXPECT_FALSE(Controller().HasActivePopup());
    EXPECT_EQ(updates, 0);
}

TEST_F(PopupController, ATemplateWithoutAPopupOrAnUnsafeNameIsNotFoundEither) {
    engine::Resources::Register("Popups/NotAPopup", [](engine::SceneObject& root) {
        root.AddComponent<enginetest::Plain>();
    });
    // Counted after registration. The first name does instantiate a copy before the missing popup
    // component is noticed, and that copy disappears only when a frame ends, hence the Frame
    // before the second count.
    const size_t objects = core.ObjectCount();
    for (const char* name : {"NotAPopup", "../Popups/Probe", ""}) {
        try {
            Controller().ShowPopup(name);
            ADD_FAILURE() << name;
        } catch (const krvo::Error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("not found: ") + name);
        }
    }
    EXPECT_FALSE(Controller().HasActivePopup());
    Frame();
    EXPECT_EQ(core.ObjectCount(), objects) << "the copy without a popup is gone";
}

TEST_F(PopupController, APopupDestroyedFromOutsideIsNoLongerOpen) {
    ProbePopup& lower = Show("Plain");
    // Lookups go by the object's current name. The rename lets IsActive("Plain") refer to the
    // upper popup alone, and hiding "Plain" must not fall through to this one.
    lower.Object().SetName("Lower");
    ProbePopup& upper = Show("Plain");
    engine::Destroy(upper.Object());
    EXPECT_EQ(Controller().GetLastPopup(), &lower);
    EXPECT_FALSE(Controller().IsActive("Plain"));
    Controller().HidePopup("Plain");  // skips the dead entry
    EXPECT_TRUE(Controller().IsActive("Lower"));
}

TEST_F(PopupController, AnEmptyStackHasNoLastPopup) {
    EXPECT_EQ(Controller().GetLastPopup(), nullptr);
    EXPECT_FALSE(Controller().HasActivePopup());
    EXPECT_FALSE(Controller().IsActive("Probe"));
}

// Hiding by name takes one popup per call, the newest first, so the older one with the same name
// is still open after the first call.
TEST_F(PopupController, TheSameNameStacksAndHidesNewestFirst) {
    ProbePopup& older = Show("Probe");
    ProbePopup& newer = Show("Probe");
    engine::Ref<BasePopup> olderRef(&older);
    Controller().HidePopup("Probe");
    EXPECT_EQ(Controller().GetLastPopup(), &older);
    EXPECT_TRUE(Controller().IsActive("Probe"));
    EXPECT_TRUE(newer.OnClosePopupHandler.Count() == 0);  // untouched by the test
    Controller().HidePopup("Probe");
    EXPECT_FALSE(Controller().IsActive("Probe"));
    EXPECT_FALSE(Controller().HasActivePopup());
    EXPECT_TRUE(olderRef);  // still on screen during its hide animation
}

TEST_F(PopupController, HidingANameThatIsNotOpenRaisesNothing) {
    Show("Probe");
    int updates = 0;
    Controller().OnUpdatePopupHandler.Add([&] { ++updates; });
    Controller().HidePopup("Plain");
    EXPECT_EQ(updates, 0);
    EXPECT_TRUE(Controller().IsActive("Probe"));
}

// The hooks and the close event happen within HidePopup; only the object remains, for 0.3 s delay
// plus 0.3 s scaling. It must still exist at 0.58 s.
TEST_F(PopupController, HideRunsTheCloseStepsAndDestroysAfterTheLongestEffect) {
    ProbePopup& popup = Show("Probe");
    Frames(2);
    Take();
    engine::Ref<BasePopup> alive(&popup);
    int closes = 0;
    popup.OnClosePopupHandler.Add([&] { ++closes; });
    const double hiddenAt = engine::Time::GameTime();
    Controller().HidePopup(popup);
    EXPECT_EQ(Take(), (Journal{"Probe.OnHide", "Probe.OnRemoveEvent"}));
    EXPECT_EQ(closes, 1);
    core.Advance(0.58);
    EXPECT_TRUE(alive) << "destroyed before delay + show time";
    core.RunUntil([&] { return !alive; }, 1.0);
    EXPECT_FALSE(alive);
    // RunUntil can stop only at a frame boundary, so the measured time may differ from 0.6 s by
    // one frame of 1/60 s plus rounding.
    EXPECT_NEAR(engine::Time::GameTime() - hiddenAt, 0.6, 1.0 / 60 + 1e-6);
}

// Destruction has two stages: the reference reads as dead immediately, while the object is still
// counted until the frame ends.
TEST_F(PopupController, APopupWithoutEffectsIsDestroyedAtTheEndOfTheHideFrame) {
    ProbePopup& popup = Show("Plain");
    Frames(2);
    engine::Ref<engine::SceneObject> object(&popup.Object());
    Controller().HidePopup(popup);
    EXPECT_FALSE(object) << "reads destroyed at once";
    const size_t before = core.ObjectCount();
    Frame();
    EXPECT_LT(core.ObjectCount(), before);
}

TEST_F(PopupController, HidingAPopupTwiceIsHarmless) {
    ProbePopup& popup = Show("Probe");
    Frames(2);
    int closes = 0;
    int updates = 0;
    popup.OnClosePopupHandler.Add([&] { ++closes; });
    Controller().OnUpdatePopupHandler.Add([&] { ++updates; });
    Take();
    Controller().HidePopup(popup);
    Controller().HidePopup(popup);
    // The two repeated hides add neither a close nor an update. HideAnyPopup raises its update
    // even with nothing to close, which makes two in total.
    popup.HidePopupSelf();
    Controller().HideAnyPopup();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(updates, 2);  // the hide and the hide-all
    EXPECT_EQ(Take(), (Journal{"Probe.OnHide", "Probe.OnRemoveEvent"}));
    // Runs past the end of the hide animation at 0.6 s, so the delayed destruction also takes
    // place after the repeated hides.
    core.Advance(1.0);
}

TEST_F(PopupController, HideAnyOnAnEmptyStackStillRaisesTheEventOnce) {
    int updates = 0;
    Controller().OnUpdatePopupHandler.Add([&] { ++updates; });
    Controller().HideAnyPopup();
    EXPECT_EQ(updates, 1);
}

TEST_F(PopupController, HideAnyClosesNewestFirstAndRaisesOnce) {
    Show("Plain").Object().SetName("A");
    Show("Plain").Object().SetName("B");
    Show("Plain").Object().SetName("C");
    Frames(2);
    Take();
    int updates = 0;
    Controller().OnUpdatePopupHandler.Add([&] { ++updates; });
    Controller().HideAnyPopup();
    EXPECT_EQ(Take(), (Journal{"C.OnHide", "C.OnRemoveEvent", "B.OnHide", "B.OnRemoveEvent",
                               "A.OnHide", "A.OnRemoveEvent"}));
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(Controller().HasActivePopup());
}

// Probe closes first, then Plain, whose handler opens Closable in the middle of the hide-all. Only
// popups that were open when the call began may be closed; looping until the stack is empty would
// take the new one too.
TEST_F(PopupController, HideAnyKeepsAPopupThatACloseHandlerOpens) {
    ProbePopup& first = Show("Plain");
    Show("Probe");
    Frames(2);
    first.OnClosePopupHandler.Add([this] { Controller().ShowPopup("Closable"); });
    Controller().HideAnyPopup();
    ASSERT_TRUE(Controller().HasActivePopup());
    EXPECT_EQ(Controller().GetLastPopup()->PopupName, "Closable");
    EXPECT_EQ(Controller().ActivePopups().size(), 1u);
    Frames(2);
    EXPECT_TRUE(Controller().IsActive("Closable"));
}

// The upper popup's handler closes the lower one before the hide-all reaches it. The hide-all must
// then pass over it, so each hook appears once in the journal.
TEST_F(PopupController, ACloseHandlerThatClosesALowerPopupDuringHideAnyIsHarmless) {
    ProbePopup& lower = Show("Plain");
    lower.Object().SetName("Lower");
    ProbePopup& upper = Show("Plain");
    upper.Object().SetName("Upper");
    Frames(2);
    Take();
    upper.OnClosePopupHandler.Add([&] { Controller().HidePopup(lower); });
    Controller().HideAnyPopup();
    // The probe notes after the base hook, so the lower popup's steps come first.
    EXPECT_EQ(Take(), (Journal{"Lower.OnHide", "Lower.OnRemoveEvent", "Upper.OnHide",
                               "Upper.OnRemoveEvent"}));
}

// The popup is hidden before the frame that would show it. Its pending show step must not run
// afterwards, or it would attach listeners to a closed popup.
TEST_F(PopupController, AHideBeforeTheFirstShowStepKeepsTheListenersOff) {
    ProbePopup& popup = Show("Closable");
    Controller().HidePopup(popup);
    Frames(3);
    const Journal seen = Take();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Closable.OnShow"), 0);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Closable.OnAddEvent"), 0);
}

TEST_F(PopupController, TheCloseButtonClosesThePopupUntilItsHideStarts) {
    ProbePopup& popup = Show("Closable");
    EXPECT_TRUE(popup.HasSupportBackKey());
    // This popup now lies above the closable one, so the button has to close its own popup and not
    // simply the top of the stack.
    EXPECT_FALSE(Show("Plain").HasSupportBackKey());
    Frames(2);
    int closes = 0;
    popup.OnClosePopupHandler.Add([&] { ++closes; });
    auto* close = popup.Object().FindChild("CloseButton")->GetComponent<engine::Button>();
    engine::PointerEventData event;
    close->OnPointerClick(event);
    close->OnPointerClick(event);  // the object is still in memory until the frame ends
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(Controller().IsActive("Closable"));
}

// The probe reads its object's name when it notes a hook. OnInit therefore carries the template
// name, and the later hooks carry the name set between the call and the next frame.
TEST_F(PopupController, TheCallerConfiguresTheReturnedPopupBeforeItsArgumentsAreRead) {
    engine::Args data;
    data.Set("n", 1);
    ProbePopup& popup = Show("Probe", data);
    EXPECT_EQ(Take(), (Journal{"Probe.OnInit"}));
    popup.Object().SetName("Renamed");
    Frame();
    EXPECT_EQ(Take(), (Journal{"--2", "Renamed.OnShow", "Renamed.OnAddEvent"}));
}

TEST_F(PopupController, PopupDataOfAnotherKindIsRefusedByTableReaders) {
    // Missing data is allowed and gives null, a table gives a pointer to it, and data of another
    // type throws, so readers can tell "no arguments" from wrong ones.
    EXPECT_EQ(BasePopup::Table({}), nullptr);
    EXPECT_NE(BasePopup::Table(engine::Args{}), nullptr);
    EXPECT_THROW((void)BasePopup::Table(3), krvo::Error);
}

}  // namespace
}  // namespace uitest
