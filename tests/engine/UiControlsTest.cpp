/*
 * Tests the UI controls by the path a player's input takes: helpers post pointer, text and key
 * events to the input queue, core.Step hands them out, and the tests read the control's state and
 * the change events it raised. The screen is fixed at 1000 by 1000, so (500, 500) is its centre. A
 * second fixture builds an Animator and advances it either by hand or with the engine's clock. The
 * touch keyboard is tested on its own, without an engine.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Animator.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TouchScreenKeyboard.h"

namespace engine {
namespace {

class UiControls : public enginetest::EngineTest {
protected:
    UiControls() {
        Screen::SetResolution(1000, 1000);
        canvas = &CreateUiObject("canvas");
        canvas->Object().AddComponent<Canvas>();
    }
    // The resolution is static state and would otherwise carry over into the next test.
    ~UiControls() override { Screen::Reset(); }

    template <class Control>
    Control& Make(const char* name) {
        RectTransform& rect = CreateUiObject(name, &canvas->Object());
        // Anchors at opposite corners with a zero size delta stretch the control over the whole
        // canvas, so Tap at the centre hits it.
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        // The hit test works on graphics, so the control needs an Image to receive the tap.
        rect.Object().AddComponent<Image>();
        return rect.Object().template AddComponent<Control>();
    }
    // Nothing reaches a control here; the event waits in the queue until the next core.Step.
    void Post(InputEvent e) { Input::Post(std::move(e)); }
    void Pointer(InputKind kind, float x, float y) {
        InputEvent e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        Post(e);
    }
    void Tap() {
        // Press and release are posted in the same frame, so one Step has to handle both, in
        // order.
        Pointer(InputKind::PointerDown, 500, 500);
        Pointer(InputKind::PointerUp, 500, 500);
        core.Step();
    }
    void Type(std::string text) {
        InputEvent e;
        e.kind = InputKind::Text;
        e.text = std::move(text);
        Post(e);
        core.Step();
    }
    void Press(Key key) {
        InputEvent e;
        e.kind = InputKind::KeyDown;
        e.key = key;
        Post(e);
        core.Step();
    }

    RectTransform* canvas = nullptr;
};

TEST_F(UiControls, ToggleGroupKeepsOneOn) {
    ToggleGroup& group = canvas->Object().AddComponent<ToggleGroup>();
    Toggle& a = Make<Toggle>("a");
    // Made without an Image or a stretched rect, so that Tap in this test lands on a.
    Toggle& b = CreateUiObject("b", &canvas->Object()).Object().AddComponent<Toggle>();
    a.SetGroup(&group);
    b.SetGroup(&group);
    std::vector<bool> aChanges;
    a.OnValueChanged.Add([&](bool on) { aChanges.push_back(on); });
    a.SetIsOn(true);
    // The group turns a off when b goes on, and a reports this as a normal change, which is why
    // aChanges ends with false.
    b.SetIsOn(true);
    EXPECT_FALSE(a.IsOn());
    EXPECT_EQ(aChanges, (std::vector<bool>{true, false}));
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{&b}));
    a.SetIsOn(true);
    Tap();  // clicking the one that is on does not switch it off
    EXPECT_TRUE(a.IsOn());
    // With switching off allowed, the same tap that was refused before may leave the group with
    // none on.
    group.SetAllowSwitchOff(true);
    Tap();
    EXPECT_FALSE(a.IsOn());
}

TEST_F(UiControls, SliderClampsAndRounds) {
    Slider& slider = Make<Slider>("slider");
    slider.SetRange(0, 10);
    std::vector<float> values;
    slider.OnValueChanged.Add([&](float v) { values.push_back(v); });
    // Expected events: 12 is clamped to 10, -3 to 0, and 4.6 rounds to 5. A normalised 0.25 of the
    // range 0..10 is 2.5, which rounds to 3.
    slider.SetValue(12);
    slider.SetValue(-3);
    slider.SetWholeNumbers(true);
    slider.SetValue(4.6f);
    slider.SetValue(4.6f);  // no change, no event
    slider.SetNormalizedValue(0.25f);
    EXPECT_EQ(values, (std::vector<float>{10, 0, 5, 3}));
    // Reports the stored, rounded value, 3 of 10, and not the 0.25 that was set.
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.3f);
}

TEST_F(UiControls, InputFieldTakesTypedTextWithinItsLimit) {
    InputField& field = Make<InputField>("name");
    Text& label = CreateUiObject("label", &field.Object()).Object().AddComponent<Text>();
    field.SetTextComponent(&label);
    field.SetCharacterLimit(5);
    std::vector<std::string> ended;
    field.OnEndEdit.Add([&](const std::string& t) { ended.push_back(t); });
    Type("ignored");  // not focused yet
    EXPECT_EQ(field.GetText(), "");
    Tap();
    EXPECT_TRUE(field.IsFocused());
    Type("Tiến");
    // Four of the five places are taken, so A fits and the rest is dropped. The limit cannot be
    // counted in bytes: the text so far is already six bytes long in UTF-8.
    Type("ABC");
    EXPECT_EQ(field.GetText(), "TiếnA");  // five code points, never a cut character
    Press(Key::Backspace);
    EXPECT_EQ(field.GetText(), "Tiến");
    field.SetContentType(InputContentType::Password);
    // The byte 0xFF cannot occur in UTF-8, so it is replaced by U+FFFD, whose encoding is EF BF
    // BD. The result is five code points, which just fits the limit.
    field.SetText("pa\xffss");
    EXPECT_EQ(field.GetText(), "pa\xEF\xBF\xBDss");
    // One star for each code point, five here, although the text takes seven bytes.
    EXPECT_EQ(field.DisplayText(), "*****");
    EXPECT_EQ(label.GetText(), "*****");
    Press(Key::Enter);
    EXPECT_FALSE(field.IsFocused());
    // Neither SetText nor the change of content type counts as an end of editing; Enter raises the
    // single event.
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(UiControls, NonInteractableControlsIgnoreInput) {
    InputField& field = Make<InputField>("field");
    // Activated first and disabled afterwards, so having had the focus must not let the text
    // through.
    field.ActivateInputField();
    field.SetInteractable(false);
    Type("x");
    EXPECT_EQ(field.GetText(), "");
    // Made after the field and covering it, so the tap below goes to the toggle.
    Toggle& toggle = Make<Toggle>("toggle");
    toggle.SetInteractable(false);
    Tap();
    EXPECT_FALSE(toggle.IsOn());
}

TEST_F(UiControls, DropdownClampsItsValueAndShowsTheOption) {
    Dropdown& dropdown = Make<Dropdown>("dropdown");
    Text& caption = CreateUiObject("caption", &dropdown.Object()).Object().AddComponent<Text>();
    dropdown.SetCaptionText(&caption);
    dropdown.SetOptions({"Vietnamese", "English"});
    // Setting the options is enough to show the first one; no SetValue is needed.
    EXPECT_EQ(caption.GetText(), "Vietnamese");
    std::vector<int> values;
    dropdown.OnValueChanged.Add([&](int v) { values.push_back(v); });
    // With two options the highest index is 1, so 7 becomes 1 and -1 becomes 0.
    dropdown.SetValue(7);
    dropdown.SetValue(-1);
    EXPECT_EQ(values, (std::vector<int>{1, 0}));
    dropdown.ClearOptions();
    EXPECT_EQ(caption.GetText(), "");
}

class HoverProbe : public Component, public IPointerEnterHandler, public IPointerExitHandler {
public:
    std::vector<std::string> log;
    void OnPointerEnter(PointerEventData&) override { log.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { log.push_back("exit"); }
};

TEST_F(UiControls, EnterAndExitFollowThePointer) {
    RectTransform& left = CreateUiObject("left", &canvas->Object());
    left.SetAnchors({0, 0}, {0.5f, 1});
    left.SetSizeDelta({0, 0});
    left.Object().AddComponent<Image>();
    HoverProbe& probe = left.Object().AddComponent<HoverProbe>();
    // The object covers x from 0 to 500. 100 enters, 200 stays inside without an event, 800 leaves
    // and 300 enters again; the release then ends the hover with a last exit. The moves share one
    // frame, so each has to be handled, not just the final position.
    Pointer(InputKind::PointerDown, 100, 100);
    Pointer(InputKind::PointerMove, 200, 100);
    Pointer(InputKind::PointerMove, 800, 100);
    Pointer(InputKind::PointerMove, 300, 100);
    Pointer(InputKind::PointerUp, 300, 100);
    core.Step();
    EXPECT_EQ(probe.log, (std::vector<std::string>{"enter", "exit", "enter", "exit"}));
}

TEST_F(UiControls, CountsThePointersThatAreDown) {
    EventSystem* events = EventSystem::Current();
    ASSERT_NE(events, nullptr);
    InputEvent second;
    second.kind = InputKind::PointerDown;
    // Pointers are told apart by this id; the events from the Pointer helper leave it at its
    // default, which the last check reads as 0.
    second.pointerId = 1;
    Pointer(InputKind::PointerDown, 100, 100);
    Post(second);
    core.Step();
    EXPECT_EQ(events->PressedPointerCount(), 2u);
    EXPECT_TRUE(events->IsPointerDown(1));
    Pointer(InputKind::PointerUp, 100, 100);
    core.Step();
    EXPECT_EQ(events->PressedPointerCount(), 1u);
    EXPECT_FALSE(events->IsPointerDown(0));
}

TEST_F(UiControls, KeysPressedThisFrameAreKnownForOneFrame) {
    EventSystem* events = EventSystem::Current();
    ASSERT_NE(events, nullptr);
    // Press also runs a Step, so the checks see the state after that frame. No key-up is posted:
    // the next Step alone must clear the key.
    Press(Key::Back);
    EXPECT_TRUE(events->KeyDown(Key::Back));
    EXPECT_TRUE(events->AnyKeyDown());
    core.Step();
    EXPECT_FALSE(events->KeyDown(Key::Back));
}

class UiAnimator : public enginetest::EngineTest {
protected:
    Animator& Make() {
        Animator& animator = CreateObject("wheel").AddComponent<Animator>();
        // A state has a name, a length, a loop flag, its timed events and the state that follows
        // when it ends. The first state added is the current one at the start.
        animator.AddState({"Idle", 1.0f, true, {}, ""});
        animator.AddState(
            {"Spin", 2.0f, false, {{0.0f, "start"}, {1.0f, "key1"}, {2.0f, "end"}}, "Idle"});
        animator.AddState({"Blink", 0.5f, true, {{0.25f, "blink"}}, ""});
        animator.AddTransition("Idle", "spin", "Spin");
        // An empty source name lets the trigger work from whichever state is current.
        animator.AddTransition("", "blink", "Blink");
        animator.OnClipEvent.Add([this](const std::string& name) { events.push_back(name); });
        return animator;
    }
    std::vector<std::string> events;
};

TEST_F(UiAnimator, TriggersMoveStatesAndClipsRaiseTheirEvents) {
    Animator& animator = Make();
    EXPECT_EQ(animator.CurrentState(), "Idle");
    animator.SetTrigger("spin");
    // The trigger is taken during this call, and the event at time 0 of the new clip must not be
    // missed.
    animator.Advance(0.5f);
    EXPECT_EQ(animator.CurrentState(), "Spin");
    EXPECT_EQ(events, (std::vector<std::string>{"start"}));
    animator.Advance(1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "key1"}));
    // The clip stands at 1.5 of 2, so this step runs far past its end. The event placed exactly at
    // the end still fires before the animator goes on to Idle.
    animator.Advance(5.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "key1", "end"}));
    EXPECT_EQ(animator.CurrentState(), "Idle");
}

TEST_F(UiAnimator, LoopingClipRaisesItsEventEveryPassAndUnknownStatesAreIgnored) {
    Animator& animator = Make();
    animator.SetTrigger("blink");  // from any state
    // A zero step takes the transition without using time, so the 1.3 below count from the start
    // of Blink.
    animator.Advance(0.0f);
    animator.Advance(1.3f);  // passes 0.25 and 0.75 and 1.25
    EXPECT_EQ(events.size(), 3u);
    // Has to exist before Play, which reports the unknown name to the log and leaves the state as
    // it is.
    LogCapture log;
    animator.Play("Missing");
    EXPECT_EQ(animator.CurrentState(), "Blink");
    EXPECT_TRUE(log.Contains("Missing"));
}

TEST_F(UiAnimator, RunsWithGameTimeWhileEnabled) {
    Animator& animator = Make();
    animator.Play("Spin");
    core.Advance(1.1);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "key1"}));
    animator.SetEnabled(false);
    // Had it kept running, the clip would have passed its end at 2 and returned to Idle.
    core.Advance(2.0);
    EXPECT_EQ(animator.CurrentState(), "Spin");
}

TEST(UiKeyboard, OneKeyboardAtATimeDrivenByThePlayer) {
    TouchScreenKeyboard& first = TouchScreenKeyboard::Open("", KeyboardType::Default);
    first.Type("abc");
    EXPECT_EQ(first.Text(), "abc");
    // Opening a second keyboard takes the place of the first, which the test does not touch again.
    TouchScreenKeyboard& second = TouchScreenKeyboard::Open("x");
    EXPECT_EQ(TouchScreenKeyboard::Current(), &second);
    // Done ends the input but keeps the object: text and status can still be read until Close
    // clears Current.
    second.Done();
    second.Type("ignored");
    EXPECT_EQ(second.Text(), "x");
    EXPECT_EQ(second.Status(), KeyboardStatus::Done);
    EXPECT_FALSE(TouchScreenKeyboard::IsVisible());
    second.Close();
    EXPECT_EQ(TouchScreenKeyboard::Current(), nullptr);
}

}  // namespace
}  // namespace engine
