/*
 * Checks which UI object a pointer event reaches, and what a scroll view makes of a drag. Events
 * are posted to the input queue and handed out by core.Step, on a screen fixed at 1000 by 1000.
 * Canvas order decides first and sibling order within a canvas next, while zero scale, the raycast
 * flag and canvas groups can take a graphic out of the hit test. The scroll fixture reuses these
 * helpers and reads the content's anchored y, which runs from 0 at the top to 600 at the bottom.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Selectable.h"

namespace engine {
namespace {

// Records the pointer events it receives.
class PointerProbe : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    // Must be set before the first event arrives, as the handlers use it without a check.
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void OnPointerDown(PointerEventData&) override { log->push_back(tag + ".down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(tag + ".up"); }
    void OnPointerClick(PointerEventData&) override { log->push_back(tag + ".click"); }
};

class UiInput : public enginetest::EngineTest {
protected:
    UiInput() { Screen::SetResolution(1000, 1000); }
    // The resolution is static, so it is put back for the tests that follow.
    ~UiInput() override { Screen::Reset(); }

    RectTransform& MakeCanvas(const char* name, int order) {
        RectTransform& root = CreateUiObject(name);
        root.Object().AddComponent<Canvas>().SetSortingOrder(order);
        return root;
    }
    // A full-screen image under parent.
    Image& Cover(RectTransform& parent, const char* name) {
        RectTransform& rect = CreateUiObject(name, &parent.Object());
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        return rect.Object().AddComponent<Image>();
    }
    void Tap(float x, float y) {
        Post(InputKind::PointerDown, x, y);
        Post(InputKind::PointerUp, x, y);
        // Both events go out in this one step, so a click must not need a frame between press and
        // release.
        core.Step();
    }
    void Post(InputKind kind, float x, float y) {
        InputEvent e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        Input::Post(e);
    }

    std::vector<std::string> events;
};

TEST_F(UiInput, TapOverAPopupCanvasHitsThePopupNotWhatLiesBelow) {
    RectTransform& screen = MakeCanvas("screen", 0);
    RectTransform& popups = MakeCanvas("popups", 10);
    Button& below = Cover(screen, "below").Object().AddComponent<Button>();
    Button& popup = Cover(popups, "popup").Object().AddComponent<Button>();
    int belowClicks = 0, popupClicks = 0;
    below.OnClick.Add([&] { ++belowClicks; });
    popup.OnClick.Add([&] { ++popupClicks; });
    Tap(500, 500);
    EXPECT_EQ(popupClicks, 1);
    EXPECT_EQ(belowClicks, 0);
    // Even when the screen's canvas comes later in the scene, the order decides.
    popups.Object().GetComponent<Canvas>()->SetSortingOrder(-1);
    Tap(500, 500);
    EXPECT_EQ(belowClicks, 1);
}

// A popup panel at the start of its scale-in covers nothing.
TEST_F(UiInput, AGraphicScaledToNothingTakesNoHit) {
    RectTransform& screen = MakeCanvas("screen", 0);
    Button& below = Cover(screen, "below").Object().AddComponent<Button>();
    Image& flat = Cover(screen, "flat");
    int clicks = 0;
    below.OnClick.Add([&] { ++clicks; });
    // One flat axis is enough to leave no area, so the three scales must each let the tap through
    // to the button below.
    for (Vector3 scale : {Vector3{0, 0, 1}, Vector3{0, 1, 1}, Vector3{1, 0, 1}}) {
        flat.GetTransform().SetLocalScale(scale);
        Tap(500, 500);
    }
    EXPECT_EQ(clicks, 3);
    // The counter-check: at normal scale the same image, a later sibling, takes the tap and the
    // count stays at 3.
    flat.GetTransform().SetLocalScale({1, 1, 1});
    Tap(500, 500);
    EXPECT_EQ(clicks, 3);
}

TEST_F(UiInput, LaterSiblingIsAboveAndTransparentImagesStillCatch) {
    RectTransform& canvas = MakeCanvas("canvas", 0);
    Button& first = Cover(canvas, "first").Object().AddComponent<Button>();
    Image& glass = Cover(canvas, "glass");
    // Being invisible does not matter to the hit test; the raycast flag cleared further down does.
    glass.SetAlpha(0.0f);
    Button& top = glass.Object().AddComponent<Button>();
    int firstClicks = 0, topClicks = 0;
    first.OnClick.Add([&] { ++firstClicks; });
    top.OnClick.Add([&] { ++topClicks; });
    Tap(10, 10);
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(firstClicks, 0);
    glass.SetRaycastTarget(false);
    Tap(10, 10);
    EXPECT_EQ(firstClicks, 1);
}

TEST_F(UiInput, CanvasGroupThatBlocksNothingLetsHitsThrough) {
    RectTransform& canvas = MakeCanvas("canvas", 0);
    Button& below = Cover(canvas, "below").Object().AddComponent<Button>();
    Image& overlay = Cover(canvas, "overlay");
    // The overlay covers the button and would catch the tap if its group did not let it through.
    overlay.Object().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    int clicks = 0;
    below.OnClick.Add([&] { ++clicks; });
    Tap(10, 10);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiInput, NonInteractableButtonRaisesNothing) {
    RectTransform& canvas = MakeCanvas("canvas", 0);
    Button& button = Cover(canvas, "button").Object().AddComponent<Button>();
    int clicks = 0;
    button.OnClick.Add([&] { ++clicks; });
    button.SetInteractable(false);
    Tap(10, 10);
    button.SetInteractable(true);
    // The button itself is enabled again by now, so this time the refusal has to come from the
    // group.
    button.Object().AddComponent<CanvasGroup>().SetInteractable(false);
    Tap(10, 10);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiInput, PointerUpComesBeforeClickAndReleaseElsewhereIsNoClick) {
    RectTransform& canvas = MakeCanvas("canvas", 0);
    RectTransform& left = CreateUiObject("left", &canvas.Object());
    left.SetAnchors({0, 0}, {0.5f, 1});
    left.SetSizeDelta({0, 0});
    left.Object().AddComponent<Image>();
    auto& probe = left.Object().AddComponent<PointerProbe>();
    probe.log = &events;
    probe.tag = "left";
    Tap(100, 500);
    EXPECT_EQ(events, (std::vector<std::string>{"left.down", "left.up", "left.click"}));
    events.clear();
    Post(InputKind::PointerDown, 100, 500);
    // x = 900 lies outside the left half. The object that was pressed still gets its up event, so
    // it can end its pressed state, but no click follows.
    Post(InputKind::PointerUp, 900, 500);
    core.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"left.down", "left.up"}));
}

class UiScroll : public UiInput {
protected:
    // A 400 x 400 viewport in the middle of the screen with 1000-tall content, top aligned.
    UiScroll() {
        RectTransform& canvas = MakeCanvas("canvas", 0);
        RectTransform& view = CreateUiObject("scroll", &canvas.Object());
        view.SetSizeDelta({400, 400});
        view.Object().AddComponent<Image>();
        RectTransform& content = CreateUiObject("content", &view.Object());
        // Stretched along the top edge with the pivot at the top, so an anchored y of 0 shows the
        // start of the content and a larger y moves it up. The range is 1000 - 400 = 600.
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0.5f, 1});
        content.SetSizeDelta({0, 1000});
        // The row fills the content, so a drag begins with a press on a button, and a click that
        // was wrongly kept would be counted.
        Button& row = Cover(content, "row").Object().AddComponent<Button>();
        row.OnClick.Add([this] { ++rowClicks; });
        scroll = &view.Object().AddComponent<ScrollView>();
        scroll->SetContent(&content);
        scroll->SetHorizontal(false);
        // The local reference hides the member of the same name, hence this->.
        this->content = &content;
    }
    void Drag(float fromY, float toY, int steps) {
        Post(InputKind::PointerDown, 500, fromY);
        core.Step();
        // One move per frame, so that the scroll view sees a movement over time and can work out a
        // speed. From 400 to 550 in 3 steps gives 450, 500 and 550.
        for (int i = 1; i <= steps; ++i) {
            Post(InputKind::PointerMove, 500,
                 fromY + (toY - fromY) * static_cast<float>(i) / steps);
            core.Step();
        }
        Post(InputKind::PointerUp, 500, toY);
        core.Step();
    }

    ScrollView* scroll = nullptr;
    RectTransform* content = nullptr;
    int rowClicks = 0;
};

TEST_F(UiScroll, DragMovesTheContentAndCancelsTheClickOnTheRow) {
    // Without inertia the content stays where it was released, so the position can be compared
    // with the finger's path.
    scroll->SetInertia(false);
    Drag(400, 550, 3);
    // The content follows the full 150; no part of the way may be lost before the drag is
    // recognised.
    EXPECT_NEAR(content->AnchoredPosition().y, 150.0f, 1e-3f);
    EXPECT_EQ(rowClicks, 0);
    EXPECT_FALSE(scroll->IsDragging());
}

TEST_F(UiScroll, FlingKeepsMovingAndDecays) {
    Drag(400, 600, 4);
    const float released = content->AnchoredPosition().y;
    const float speed = scroll->Velocity().y;
    EXPECT_GT(speed, 0.0f);
    core.Advance(0.2);
    EXPECT_GT(content->AnchoredPosition().y, released);
    EXPECT_LT(scroll->Velocity().y, speed);
    core.Advance(5.0);
    // Exactly zero: a speed that just keeps shrinking by a factor would not do, it has to be cut
    // off.
    EXPECT_EQ(scroll->Velocity().y, 0.0f);
}

TEST_F(UiScroll, OverScrollResistsAndReturnsElastically) {
    scroll->SetInertia(false);
    Drag(600, 400, 4);  // pull the content down past its top
    const float pulled = content->AnchoredPosition().y;
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -200.0f);  // rubber band: less than the finger moved
    // Inertia is off, yet the content must come back: the elastic return does not depend on it.
    core.Advance(1.0);
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 0.5f);
    // 1 is the top and 0 the bottom, the reverse of the anchored y.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-3f);
}

TEST_F(UiScroll, NormalisedPositionMapsTheContentRange) {
    scroll->SetVerticalNormalizedPosition(0.0f);
    // Position 0 is the bottom, where the full range of 1000 - 400 = 600 is scrolled; 0.5 gives
    // 300.
    EXPECT_NEAR(content->AnchoredPosition().y, 600.0f, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->AnchoredPosition().y, 300.0f, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-4f);
}

// A popup's panel starts scaled to nothing and grows: its scroll view keeps its place.
TEST_F(UiScroll, AViewScaledToNothingKeepsItsContentWhereItWas) {
    // Both modes bring the content back within its bounds, so both could shift it when those
    // bounds collapse.
    for (MovementType movement : {MovementType::Clamped, MovementType::Elastic}) {
        scroll->SetMovementType(movement);
        scroll->SetVerticalNormalizedPosition(1.0f);
        Transform& panel = scroll->Object().GetTransform();
        panel.SetLocalScale({0, 0, 1});
        // Many frames at zero scale, so that even a small shift in a frame would add up and show.
        core.Advance(0.5);
        panel.SetLocalScale({1, 1, 1});
        // One more frame at full size, in which the bounds are real again and must find nothing to
        // correct.
        core.Step();
        EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 1e-3f);
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-3f);
    }
}

}  // namespace
}  // namespace engine
