/*
 * Drives button widgets through the engine's click path and checks what comes out: click counts,
 * sounds, scale, popups, the stored setting and the quit flag. The fixture puts an engine button
 * and the widget on one object, a frame lets the widget start listening, and the press helper then
 * delivers the click. Time moves only when a test advances it, so locks and tweens can be sampled
 * at chosen moments. The back-key tests build on the same fixture, but post key events and run a
 * frame so that the screens can poll them.
 */
#include <gtest/gtest.h>

#include "foundation/Model.h"
#include "platform/engine/Input.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSystem.h"
#include "ui/buttons/BackKey.h"
#include "ui/buttons/Common_OpenOptionBackKey.h"
#include "ui/buttons/Common_QuitApplication.h"
#include "ui/buttons/ControlNotificationButton.h"
#include "ui/buttons/KButton.h"
#include "ui/buttons/KRVO_Button.h"
#include "ui/buttons/OneClickButton.h"
#include "ui/buttons/OpenOptionPopupButton.h"
#include "ui/buttons/OpenShopButtonControl.h"
#include "ui/buttons/QuitAppButton.h"
#include "ui/buttons/SameButton.h"
#include "ui/buttons/SwitchButton.h"
#include "ui/buttons/TapButton.h"
#include "ui/popups/CommonPopupTemplates.h"
#include "ui/popups/PopupTestSupport.h"

namespace uitest {
namespace {

class Buttons : public PopupTest {
protected:
    // The engine button goes on before the control, so the control finds it on its own object when
    // it starts. The scene object owns both; the reference is good as long as the object lives.
    template <class Control>
    Control& Place(std::string name = "Button") {
        engine::SceneObject& object = Ui(std::move(name));
        engine::Button& button = object.AddComponent<engine::Button>();
        // Counts the clicks the engine button lets through, whatever the control does with them. A
        // click refused by a lock shows up as a count that does not rise.
        button.OnClick.Add([this] { ++clicks; });
        return object.AddComponent<Control>();
    }
    // Goes to the engine button alone. A control with pointer handlers of its own needs those
    // called separately, and the object must carry an engine button because the lookup is not
    // checked.
    static void Press(engine::Component& control) {
        engine::PointerEventData event;
        control.Object().GetComponent<engine::Button>()->OnPointerClick(event);
    }

    int clicks = 0;
};

TEST_F(Buttons, OneClickButtonRefusesASecondClickUntilItsTimeHasPassed) {
    auto& control = Place<krvo::OneClickButton>();
    Frame();
    Press(control);
    core.Advance(1.0);
    Press(control);
    EXPECT_EQ(clicks, 1) << "locked";
    // This press comes 3.05 s after the accepted click and the one before it came after 1.0 s, so
    // the default lock ends somewhere between the two.
    core.Advance(2.05);
    Press(control);
    EXPECT_EQ(clicks, 2);
    core.Advance(1.0);
    Press(control);
    EXPECT_EQ(clicks, 2) << "locked again by the second click";
}

TEST_F(Buttons, OneClickButtonWithAShorterTimeUnlocksSooner) {
    auto& control = Place<krvo::OneClickButton>();
    control.SetTimeEnable(0.5f);
    Frame();
    Press(control);
    // Just past the 0.5 s set above; under the default time this press would still be refused, as
    // the 1.0 s press in the test before shows.
    core.Advance(0.55);
    Press(control);
    EXPECT_EQ(clicks, 2);
}

TEST_F(Buttons, OneClickButtonOnAnObjectSwitchedOffStaysLocked) {
    auto& control = Place<krvo::OneClickButton>();
    Frame();
    Press(control);
    control.Object().SetActive(false);  // the unlock routine ends with the object
    // Longer than the 3.05 s that was enough to unlock in the first test, so a button still locked
    // here was not merely given too little time.
    core.Advance(4.0);
    control.Object().SetActive(true);
    Frame();
    EXPECT_FALSE(control.GetButton()->Interactable());
}

TEST_F(Buttons, ClicksReachTheHandlerOnlyWhileTheViewListens) {
    auto& control = Place<krvo::QuitAppButton>();
    Press(control);
    EXPECT_FALSE(core.IsQuitting()) << "no listener before the first frame";
    Frame();
    // Off and on again makes the view drop its listener and take it up anew; the press after the
    // next frame must still get through.
    control.Object().SetActive(false);
    control.Object().SetActive(true);
    Frame();
    Press(control);
    EXPECT_TRUE(core.IsQuitting());
}

TEST_F(Buttons, KrvoButtonSwellsOnClickReturnsOnReleaseAndPlaysItsSound) {
    auto& control = Place<krvo::KRVO_Button>();
    Frame();
    engine::PointerEventData event;
    control.OnPointerUp(event);  // the engine sends up before click
    Press(control);
    // Press reaches only the engine button, so the control's own click handler, which swells and
    // sounds, is called by hand.
    control.OnPointerClick(event);
    EXPECT_EQ(sounds, (std::vector<std::string>{"game:6"}));
    // The scale peaks at 1.1 after 0.1 s and is back at 1.0 by 0.45 s, even though the release
    // arrived before the click.
    core.Advance(0.1);
    EXPECT_NEAR(control.GetTransform().LocalScale().x, 1.1f, 1e-4f);
    core.Advance(0.35);
    EXPECT_NEAR(control.GetTransform().LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(Buttons, ALockedKrvoButtonNeitherSwellsNorSounds) {
    auto& control = Place<krvo::KRVO_Button>();
    Frame();
    control.GetButton()->SetInteractable(false);
    engine::PointerEventData event;
    Press(control);
    control.OnPointerClick(event);
    // The exit is sent too, since leaving the button could also start a scale tween.
    control.OnPointerExit(event);
    core.Advance(0.5);
    EXPECT_FLOAT_EQ(control.GetTransform().LocalScale().x, 1.0f);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(Buttons, SameButtonForwardsOnlyToAnActiveTarget) {
    engine::SceneObject& target = Ui("Target");
    int targetClicks = 0;
    target.AddComponent<engine::Button>().OnClick.Add([&] { ++targetClicks; });
    auto& control = Place<krvo::SameButton>();
    control.SetTargetButton(target.GetComponent<engine::Button>());
    Frame();
    Press(control);
    EXPECT_EQ(targetClicks, 1);
    // The control itself stays clickable; only the forwarding depends on the target being active.
    target.SetActive(false);
    Press(control);
    EXPECT_EQ(targetClicks, 1);
}

TEST_F(Buttons, KButtonRaisesOnEverySetAndShowsItsObjects) {
    engine::SceneObject& on = Ui("On");
    engine::SceneObject& off = Ui("Off");
    auto& control = Place<krvo::KButton>();
    // The null stands for an object the button may lack, so switching must cope with having only
    // one to show.
    control.SetParts(control.Object().GetComponent<engine::Button>(), &on, nullptr);
    std::vector<bool> seen;
    control.ValueChangeHandler.Add([&](bool v) { seen.push_back(v); });
    Frame();
    EXPECT_FALSE(on.ActiveSelf());
    // The value is already false, yet setting it raises; the click then flips it, which gives
    // false, true.
    control.SetData(false);
    Press(control);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(on.ActiveSelf());
    EXPECT_TRUE(off.ActiveSelf()) << "not the button's: untouched";
}

TEST_F(Buttons, SwitchButtonSetValueIsSilentAndAClickRaises) {
    engine::SceneObject& active = Ui("Active");
    engine::SceneObject& inactive = Ui("Inactive");
    auto& control = Place<krvo::SwitchButton>();
    control.SetParts(control.Object().GetComponent<engine::Button>(), &active, &inactive, true);
    std::vector<bool> seen;
    control.UpdateSelectButtonHandler.Add([&](bool v) { seen.push_back(v); });
    Frame();
    EXPECT_TRUE(active.ActiveSelf());
    EXPECT_FALSE(inactive.ActiveSelf());
    // Silent, but it does change the value: from the starting true to false, so the first click
    // raises true and the second false.
    control.SetValue(false);
    EXPECT_TRUE(seen.empty());
    Press(control);
    EXPECT_EQ(seen, (std::vector<bool>{true}));
    Press(control);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(active.ActiveSelf());
    EXPECT_TRUE(inactive.ActiveSelf());
}

TEST_F(Buttons, TapButtonReactsOnThePress) {
    auto& tap = Add<krvo::TapButton>("Tap");
    int taps = 0;
    tap.TapHandler.Add([&](engine::PointerEventData&) { ++taps; });
    engine::PointerEventData event;
    // No release or click follows, so the count can only come from the press itself.
    tap.OnPointerDown(event);
    EXPECT_EQ(taps, 1);
}

TEST_F(Buttons, TheNotificationSwitchFlipsTheStoredSetting) {
    engine::SceneObject& offMark = Ui("Off");
    engine::SceneObject& onMark = Ui("On");
    auto& control = Place<krvo::ControlNotificationButton>();
    control.SetObjects(&offMark, &onMark);
    // The setting lives in a singleton, so the test works from whatever value it finds; the second
    // press puts that value back.
    const bool before = krvo::Model::Instance().IsNotification;
    Frame();
    EXPECT_EQ(onMark.ActiveSelf(), before);
    EXPECT_EQ(offMark.ActiveSelf(), !before);
    Press(control);
    EXPECT_EQ(krvo::Model::Instance().IsNotification, !before);
    EXPECT_EQ(onMark.ActiveSelf(), !before);
    EXPECT_EQ(offMark.ActiveSelf(), before);
    Press(control);
    EXPECT_EQ(krvo::Model::Instance().IsNotification, before);
}

TEST_F(Buttons, TheShopOpensOnItsTabOneFrameAfterTheClick) {
    RegisterProbe("ShopPopup", false);
    auto& control = Place<krvo::OpenShopButtonControl>();
    control.SetIndexShop(2);
    Frame();
    Press(control);
    // The click only schedules the opening, so the popup is not active until the next frame has
    // run.
    EXPECT_FALSE(Controller().IsActive("ShopPopup"));
    Frame();
    EXPECT_TRUE(Controller().IsActive("ShopPopup"));
}

TEST_F(Buttons, TheOptionButtonOpensTheOptionsPopup) {
    RegisterProbe("OptionPopup", false);
    auto& control = Place<krvo::OpenOptionPopupButton>();
    Frame();
    Press(control);
    // Checked without a frame in between: unlike the shop, this popup opens within the click.
    EXPECT_TRUE(Controller().IsActive("OptionPopup"));
}

class BackKeys : public Buttons {
protected:
    void SetUp() override {
        engine::UiSystem::Ensure();
        krvo::RegisterCommonPopupTemplates();
        RegisterProbe("OptionPopup", false);
        Controller();
        Frame();
    }
    // Posts the key and runs the one frame in which polling code can see it.
    void PressBack() {
        engine::Input::Post(
            engine::InputEvent::OfKey(engine::InputKind::KeyDown, engine::Key::Back));
        Frame();
    }
};

TEST_F(BackKeys, TheBackKeyCountsOnlyInTheFrameItWentDown) {
    EXPECT_FALSE(krvo::BackKey::IsPressBackKey());
    engine::Input::Post(engine::InputEvent::OfKey(engine::InputKind::KeyDown, engine::Key::Back));
    bool seen = false;
    bool any = false;
    auto& probe = Ui("Watcher").AddComponent<enginetest::Probe>(journal, "w");
    // Sampled from inside the frame, where screens poll the key. The flags accumulate, so seen has
    // to be cleared before the second frame.
    probe.onFrame = [&](enginetest::Probe&) {
        seen = seen || krvo::BackKey::IsPressBackKey();
        any = any || krvo::BackKey::IsPressAnyKey();
    };
    Frame();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(any);
    seen = false;
    Frame();
    EXPECT_FALSE(seen);
}

TEST_F(BackKeys, WithoutPopupsTheQuitScreenAsksAndConfirmingQuits) {
    Add<krvo::Common_QuitApplication>("Quit");
    Frame();
    PressBack();
    ASSERT_TRUE(Controller().IsActive("ConfirmPopup"));
    krvo::BasePopup& confirm = *Controller().GetLastPopup();
    EXPECT_FLOAT_EQ(confirm.Delay(), 0.0f);
    PressBack();
    EXPECT_EQ(Controller().ActivePopups().size(), 1u) << "a popup is open: the key does nothing";
    EXPECT_EQ(
        confirm.Object().FindChild("PopupView/Content")->GetComponent<engine::Text>()->GetText(),
        "Do you want to quit game?");
    // The reference taken before the second key press is still the open popup, because that press
    // added none.
    Click(confirm.Object(), "PopupView/OkeButton");
    EXPECT_TRUE(core.IsQuitting());
}

TEST_F(BackKeys, CancellingTheQuitQuestionKeepsTheApp) {
    Add<krvo::Common_QuitApplication>("Quit");
    PressBack();
    krvo::BasePopup& confirm = *Controller().GetLastPopup();
    Frame();
    Click(confirm.Object(), "PopupView/CancelButton");
    EXPECT_FALSE(core.IsQuitting());
    // No frame runs after the click, so cancelling has to close the popup at once.
    EXPECT_FALSE(Controller().HasActivePopup());
}

TEST_F(BackKeys, TheOptionScreenOpensTheOptionsOnlyWithoutOpenPopups) {
    Add<krvo::Common_OpenOptionBackKey>("Options");
    PressBack();
    EXPECT_TRUE(Controller().IsActive("OptionPopup"));
    // The options popup now counts as open, so this second press must not stack another one on it.
    PressBack();
    EXPECT_EQ(Controller().ActivePopups().size(), 1u);
}

}  // namespace
}  // namespace uitest
