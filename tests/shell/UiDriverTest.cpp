/*
 * Checks the driver that taps and types by widget path, on a small canvas built by hand. A tap or
 * a text is first checked against the scene; if accepted it is logged and takes effect in the next
 * core.Step, if refused it comes back with an outcome and a failure text and leaves no log entry.
 * The tests therefore look at the result first, step once, and then look at clicks, field text and
 * the log. Widgets share one canvas, and those created later lie over earlier ones at the same
 * place.
 */
#include "shell/UiDriver.h"

#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {
namespace {

class UiDriverTest : public enginetest::EngineTest {
protected:
    // The resolution is fixed before the canvas is made, so the widgets' positions mean the same
    // on every machine.
    UiDriverTest() {
        engine::Screen::SetResolution(1280, 720);
        engine::RectTransform& root = engine::CreateUiObject("Canvas");
        root.Object().AddComponent<engine::Canvas>();
        canvas = &root;
    }
    // The resolution is global state, so it is handed back for the tests that follow.
    ~UiDriverTest() override { engine::Screen::Reset(); }

    // A 200x80 image at position in the canvas, under parent (the canvas when null).
    engine::RectTransform& Widget(const char* name, engine::Vector2 position,
                                  engine::RectTransform* parent = nullptr) {
        engine::RectTransform& rect =
            engine::CreateUiObject(name, &(parent ? *parent : *canvas).Object());
        // With both anchors on the parent's lower-left corner, the size delta is the full size and
        // the position counts from that corner, whatever the parent's size.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetSizeDelta({200, 80});
        rect.SetAnchoredPosition(position);
        // The image is what a raycast hits; the ghost below shows that a widget whose image takes
        // no raycasts can't be tapped.
        rect.Object().AddComponent<engine::Image>();
        return rect;
    }

    engine::RectTransform* canvas = nullptr;
    UiDriver driver;
};

TEST_F(UiDriverTest, TapClicksTheButtonOnceAndLogsIt) {
    engine::RectTransform& rect = Widget("Ok", {300, 300});
    auto& button = rect.Object().AddComponent<engine::Button>();
    // A label inside the button takes the hit: still the button's tap.
    engine::RectTransform& label = Widget("Label", {100, 40}, &rect);
    // 220x100 around the middle of a 200x80 button: the label covers it completely, so the hit
    // lands on the child and has to be traced up to the button.
    label.SetSizeDelta({220, 100});
    int clicks = 0;
    button.OnClick.Add([&] { ++clicks; });

    const UiTap tap = driver.Tap("Canvas/Ok");
    EXPECT_TRUE(tap.Ok()) << tap.failure;
    EXPECT_EQ(clicks, 0) << "the tap waits for the input step";
    core.Step();
    EXPECT_EQ(clicks, 1);
    // The log names the path that was asked for, not the label that took the hit.
    EXPECT_EQ(driver.Taps(), (std::vector<std::string>{"tap Canvas/Ok"}));
}

TEST_F(UiDriverTest, RefusesWhatCannotBeTappedAndSaysWhy) {
    engine::RectTransform& under = Widget("Under", {300, 300});
    int clicks = 0;
    under.Object().AddComponent<engine::Button>().OnClick.Add([&] { ++clicks; });
    // Same place as "Under" but created later, so it lies on top and is what the failure text must
    // name.
    Widget("Cover", {300, 300});
    Widget("Hidden", {800, 300}).Object().SetActive(false);
    // A zero scale leaves the widget active but without an area to aim at.
    Widget("Flat", {300, 600}).GetTransform().SetLocalScale({0, 0, 1});
    engine::RectTransform& ghost = Widget("Ghost", {800, 500});
    Widget("Locked", {1100, 300}).Object().AddComponent<engine::Button>().SetInteractable(false);
    ghost.Object().GetComponent<engine::Image>()->SetRaycastTarget(false);

    // The third member is a text the failure must contain. "Nowhere/Under" shows that a matching
    // last name isn't enough when the root is wrong.
    struct Case {
        const char* path;
        UiTap::Outcome outcome;
        const char* names;
    } cases[] = {
        {"Canvas/Under", UiTap::Outcome::Covered, "Canvas/Cover"},
        {"Canvas/Hidden", UiTap::Outcome::Inactive, "Canvas/Hidden"},
        {"Canvas/Ghost", UiTap::Outcome::NoHit, "Canvas/Ghost"},
        {"Canvas/Flat", UiTap::Outcome::NoHit, "no area"},
        {"Canvas/Locked", UiTap::Outcome::NotInteractable, "Canvas/Locked"},
        {"Canvas/Missing", UiTap::Outcome::NotFound, "Canvas/Missing"},
        {"Nowhere/Under", UiTap::Outcome::NotFound, "Nowhere/Under"},
        {"", UiTap::Outcome::NotFound, ""},
    };
    for (const Case& c : cases) {
        const UiTap tap = driver.Tap(c.path);
        EXPECT_EQ(tap.outcome, c.outcome) << c.path;
        // An empty text is found in any string, so the last case checks the outcome alone.
        EXPECT_NE(tap.failure.find(c.names), std::string::npos) << tap.failure;
    }
    // A wrongly posted tap would click only in a step, so without this one the count would be zero
    // in any case.
    core.Step();
    EXPECT_EQ(clicks, 0) << "nothing was posted";
    EXPECT_TRUE(driver.Taps().empty());
}

TEST_F(UiDriverTest, TypeReplacesTheFieldsTextAndRefusesOtherWidgets) {
    engine::RectTransform& rect = Widget("Name", {300, 300});
    auto& field = rect.Object().AddComponent<engine::InputField>();
    field.SetText("old text");
    Widget("Plain", {800, 300});

    EXPECT_TRUE(driver.Type("Canvas/Name", "Bảo Ngọc").Ok());
    core.Step();
    EXPECT_EQ(field.GetText(), "Bảo Ngọc");
    // Empty text is a valid input: it clears the field instead of being refused or ignored.
    EXPECT_TRUE(driver.Type("Canvas/Name", "").Ok());
    core.Step();
    EXPECT_EQ(field.GetText(), "");
    EXPECT_EQ(driver.Type("Canvas/Plain", "x").outcome, UiTap::Outcome::NotFound);
    // Three calls, two entries: the refused one on "Plain" isn't logged.
    EXPECT_EQ(driver.Taps().size(), 2u);
}

}  // namespace
}  // namespace krvo
