/*
 * Checks small UI components that dim, follow, fit, rotate, shadow or size other objects. The
 * tests build scene objects, attach the component, step the simulated core, and read the result
 * back from transforms, colours or layout elements. Loops that create objects destroy them and
 * step once more at the end of each case, so that nothing from one case acts in the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/effects/KeepRotate.h"
#include "ui/effects/ObjectRotate.h"
#include "ui/layout/Common_FitPosition.h"
#include "ui/layout/Common_FitRectTransform.h"
#include "ui/layout/Common_FollowObject.h"
#include "ui/layout/FixElement.h"
#include "ui/layout/FollowObject.h"
#include "ui/layout/LimitLayoutElement.h"
#include "ui/skin/ColorGroup.h"
#include "ui/skin/ShadowImage.h"
#include "ui/text/UITextSize.h"

namespace krvo {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Compares with a tolerance because products such as 0.8 * 0.85 are not exact in float; the text
// names the failing case in the output.
void ExpectColor(Color actual, Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5) << what;
}

// ---- dimming a group

class ColorGroupTest : public enginetest::EngineTest {
protected:
    // Builds the group under an inactive root, so that the delay and both graphics are in place
    // before the component first becomes active. The child called hidden is active too until a
    // test switches it off. The scene owns the objects; the fixture only keeps pointers to the two
    // images.
    ColorGroup& Make(float delay) {
        engine::RectTransform& root = engine::CreateUiObject("Group");
        root.Object().SetActive(false);
        shown = &root.Object().AddComponent<engine::Image>();
        shown->SetColor(kOrange);
        engine::RectTransform& off = engine::CreateUiObject("Off", &root.Object());
        hidden = &off.Object().AddComponent<engine::Image>();
        hidden->SetColor(kOrange);
        auto& group = root.Object().AddComponent<ColorGroup>();
        group.SetDelay(delay);
        root.Object().SetActive(true);
        return group;
    }
    // With an alpha below 1, a dimming that also scaled or reset the alpha would show up in the
    // comparison.
    static constexpr Color kOrange{0.8f, 0.4f, 0.2f, 0.6f};
    engine::Image* shown = nullptr;
    engine::Image* hidden = nullptr;
};

// One brightness request: the value passed in, the value the group keeps after clamping to 0..1,
// and the colour expected on the active graphic.
struct DimCase {
    float asked;
    float stored;
    Color colour;
};

TEST_F(ColorGroupTest, TheBrightnessIsClampedAndScalesTheRecordedColour) {
    const DimCase cases[] = {
        {0.5f, 0.5f, {0.4f, 0.2f, 0.1f, 0.6f}},
        {1.4f, 1.0f, kOrange},
        {-0.2f, 0.0f, {0, 0, 0, 0.6f}},  // black, alpha kept
        {0.85f, 0.85f, {0.68f, 0.34f, 0.17f, 0.6f}},
        {1.0f, 1.0f, kOrange},  // back from black: from the recorded colour, not the shown one
    };
    ColorGroup& group = Make(0);
    // A group without delay starts in this step. Until a group has started, UpdateHSV stores the
    // ratio but leaves the graphics as they are.
    core.Step();
    for (const DimCase& c : cases) {
        group.UpdateHSV(c.asked);
        EXPECT_FLOAT_EQ(group.VRatio(), c.stored) << c.asked;
        ExpectColor(shown->GetColor(), c.colour, std::to_string(c.asked));
    }
}

TEST_F(ColorGroupTest, AnInactiveGraphicKeepsItsColour) {
    ColorGroup& group = Make(0);
    // Switched off before the first step, so the child is already inactive when the group starts
    // and stays so while it dims.
    hidden->Object().SetActive(false);
    core.Step();
    group.UpdateHSV(0.5f);
    ExpectColor(hidden->GetColor(), kOrange, "inactive");
    ExpectColor(shown->GetColor(), {0.4f, 0.2f, 0.1f, 0.6f}, "active");
}

TEST_F(ColorGroupTest, AValueSetBeforeTheDelayIsAppliedWhenTheGroupStarts) {
    ColorGroup& group = Make(1.0f);
    core.Step();
    group.UpdateHSV(0.5f);
    EXPECT_FALSE(group.Started());
    ExpectColor(shown->GetColor(), kOrange, "before the delay");
    // Carries time past the one-second delay. UpdateHSV is not called again, so the new colour can
    // come only from the ratio stored earlier.
    core.Advance(1.1);
    EXPECT_TRUE(group.Started());
    ExpectColor(shown->GetColor(), {0.4f, 0.2f, 0.1f, 0.6f}, "after the delay");
}

// ---- following and fitting

class Helpers : public enginetest::EngineTest {};

// A number of steps and the distance on x still left from an initial 10. Each step keeps 0.8 of
// the gap: 10 becomes 8, then 6.4, then 5.12.
struct FollowCase {
    int frames;
    float remaining;
};

TEST_F(Helpers, FollowObjectClosesAFifthOfTheGapEachFrame) {
    const FollowCase cases[] = {{1, 8}, {2, 6.4f}, {3, 5.12f}};
    for (const FollowCase& c : cases) {
        engine::SceneObject& target = engine::CreateObject("Target");
        target.GetTransform().SetPosition({10, 0, 0});
        engine::SceneObject& follower = engine::CreateObject("Follower");
        follower.AddComponent<FollowObject>().SetTarget(&target.GetTransform());
        for (int i = 0; i < c.frames; ++i) {
            core.Step(i == 0 ? 1.0 / 60 : 0.25);  // the frame time does not matter
        }
        EXPECT_NEAR(10 - follower.GetTransform().Position().x, c.remaining, 1e-4) << c.frames;
        engine::Destroy(target);
        engine::Destroy(follower);
        core.Step();
    }
}

TEST_F(Helpers, CommonFollowObjectGlidesToWhereTheTargetMoved) {
    engine::SceneObject& target = engine::CreateObject("Target");
    engine::SceneObject& follower = engine::CreateObject("Follower");
    follower.AddComponent<Common_FollowObject>().UpdateTarget(&target.GetTransform());
    // Runs while the target has not moved yet, so the glide measured below begins with the jump to
    // (100, 50).
    core.Step();
    target.GetTransform().SetPosition({100, 50, 0});
    core.Step();
    // Still short of the target after one step, so the follower does not jump. The match half a
    // second later shows that the glide arrives, unlike FollowObject, which closes only a share of
    // the gap in each frame.
    EXPECT_LT(follower.GetTransform().Position().x, 100);
    core.Advance(0.5);
    EXPECT_FLOAT_EQ(follower.GetTransform().Position().x, 100);
    EXPECT_FLOAT_EQ(follower.GetTransform().Position().y, 50);
}

TEST_F(Helpers, FitPositionTakesTheTargetsWorldPositionLateInTheFrame) {
    engine::SceneObject& parent = engine::CreateObject("Parent");
    parent.GetTransform().SetPosition({5, 5, 0});
    engine::SceneObject& target = engine::CreateObject("Target", &parent);
    // The parent's offset makes the world position (5 + 1, 5 + 2) = (6, 7). Copying the local
    // position would give (1, 2), so the two cannot be confused.
    target.GetTransform().SetLocalPosition({1, 2, 0});
    engine::SceneObject& element = engine::CreateObject("Element");
    element.AddComponent<Common_FitPosition>().SetTarget(&target.GetTransform());
    core.Step();
    EXPECT_EQ(element.GetTransform().Position(), (Vector3{6, 7, 0}));
}

TEST_F(Helpers, FitRectTransformCopiesTheChosenPartsOfTheTarget) {
    engine::RectTransform& target = engine::CreateUiObject("Target");
    target.SetSizeDelta({200, 80});
    target.SetAnchoredPosition({30, 40});
    engine::RectTransform& element = engine::CreateUiObject("Element");
    // Starts with stretched anchors, where the size delta is added to the parent's size instead of
    // being the size itself. The fit has to bring both anchors to one point before a copied size
    // can mean the same as on the target.
    element.SetAnchors({0, 0}, {1, 1});
    element.SetSizeDelta({50, 50});
    auto& fit = element.Object().AddComponent<Common_FitRectTransform>();
    fit.SetTarget(&target);
    fit.SetSyncPosition(true, true, false);
    // The third flag stands for the y axis and is off in both calls. The width becomes 200 + 10 =
    // 210, while the height stays 50 and its offset of 5 has no effect.
    fit.SetSyncSize(true, true, false, 10, 5);
    core.Step();
    EXPECT_EQ(element.AnchorMin(), (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(element.AnchorMax(), (Vector2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(element.Position().x, 30);
    EXPECT_FLOAT_EQ(element.Position().y, 0);  // y is not copied
    EXPECT_FLOAT_EQ(element.Width(), 210);
    EXPECT_FLOAT_EQ(element.Height(), 50);  // its own height, offset and all kept
    // With offsets the element never matches its target and fits again every frame; nothing
    // may pile up.
    core.Advance(1.0);
    EXPECT_FLOAT_EQ(element.Width(), 210);
    EXPECT_FLOAT_EQ(element.Height(), 50);
    // After many repeated fits the offset is still added just once to the target's current width:
    // 300 + 10 = 310.
    target.SetSizeDelta({300, 80});
    core.Step();
    EXPECT_FLOAT_EQ(element.Width(), 310);
}

TEST_F(Helpers, FixElementCopiesTheTargetsSizeIntoThePreferredSize) {
    engine::RectTransform& target = engine::CreateUiObject("Target");
    target.SetSizeDelta({120, 40});
    engine::RectTransform& element = engine::CreateUiObject("Element");
    auto& layout = element.Object().AddComponent<engine::LayoutElement>();
    auto& fix = element.Object().AddComponent<FixElement>();
    fix.SetLayoutElement(&layout);
    fix.SetTarget(&target);
    fix.SetSync(true, true, false, 8, 3);
    core.Step();
    // The width is 120 plus the offset of 8. The height is not synced, so it keeps -1, the value
    // the layout element has while no preferred size is set.
    EXPECT_FLOAT_EQ(layout.PreferredWidth(), 128);
    EXPECT_FLOAT_EQ(layout.PreferredHeight(), -1);
    // With the first flag off, the two axis flags no longer matter: the target shrinks to 10, but
    // the preferred width is not rewritten.
    fix.SetSync(false, true, true, 0, 0);
    target.SetSizeDelta({10, 10});
    core.Step();
    EXPECT_FLOAT_EQ(layout.PreferredWidth(), 128);  // switched off: left as it was
}

// ---- rotation and shadow

TEST_F(Helpers, KeepRotateHoldsTheWorldRotationAndObjectRotateSpinsPerFrame) {
    engine::SceneObject& parent = engine::CreateObject("Parent");
    parent.GetTransform().SetLocalEulerAngles({0, 0, 30});
    engine::SceneObject& kept = engine::CreateObject("Kept", &parent);
    // The parent is turned by 30 degrees, so holding 10 in the world means a local turn of -20
    // about z.
    kept.AddComponent<KeepRotate>().Rotate = {0, 0, 10};
    engine::SceneObject& spinner = engine::CreateObject("Spinner");
    spinner.AddComponent<ObjectRotate>();
    for (int i = 0; i < 3; ++i) {
        // The middle frame lasts far longer than the others, yet three steps turn the spinner by 3
        // degrees: one degree a frame, whatever the frame time.
        core.Step(i == 1 ? 0.3 : 1.0 / 60);
    }
    EXPECT_NEAR(kept.GetTransform().EulerAngles().z, 10, 1e-3);
    EXPECT_NEAR(spinner.GetTransform().LocalEulerAngles().z, 3, 1e-4);
}

// The angle is in degrees, counted anticlockwise from the positive x axis, and the offset is
// distance * (cos, sin). A distance of 4 at -90 gives (0, -4).
struct ShadowCase {
    float distance;
    float angle;
    Vector3 offset;
};

TEST_F(Helpers, TheShadowSitsAtItsDistanceAndAngle) {
    const ShadowCase cases[] = {
        {10, 90, {0, 10, 0}},  // straight above
        {10, 0, {10, 0, 0}},
        {20, 180, {-20, 0, 0}},
        {4, -90, {0, -4, 0}},
    };
    for (const ShadowCase& c : cases) {
        engine::SceneObject& element = engine::CreateObject("Element");
        element.GetTransform().SetPosition({3, 4, 7});
        engine::SceneObject& shadow = engine::CreateObject("Shadow");
        element.AddComponent<ShadowImage>().SetShadow(&shadow, c.distance, c.angle);
        core.Step();
        const Vector3 at = shadow.GetTransform().Position();
        EXPECT_NEAR(at.x, 3 + c.offset.x, 1e-4) << c.angle;
        EXPECT_NEAR(at.y, 4 + c.offset.y, 1e-4) << c.angle;
        // Only x and y come from the element, which lies at z 7; the shadow is placed at z 0.
        EXPECT_FLOAT_EQ(at.z, 0) << c.angle;
        engine::Destroy(element);
        engine::Destroy(shadow);
        core.Step();
    }
}

// ---- labels

struct LimitCase {
    const char* name;
    Vector2 grownTo;
    // Here -1 means that no width is pinned and the label may still grow.
    float preferred;
    // False once a limit has been passed; from then on the component ignores further size changes.
    bool stillRunning;
};

// Either limit is enough to pin the width. A width of 401 passes the maximum of 400, and a height
// of 46 passes 45 although the label is only 200 wide. In both cases the pinned value is the
// maximum, 400, not the label's own width.
TEST_F(Helpers, LimitLayoutElementPinsTheWidthOnceTheLabelWouldWrap) {
    const LimitCase cases[] = {
        {"still on one line", {300, 30}, -1, true},
        {"wider than the maximum", {401, 30}, 400, false},
        {"taller than one and a half lines", {200, 46}, 400, false},
    };
    for (const LimitCase& c : cases) {
        engine::RectTransform& label = engine::CreateUiObject("Label");
        label.SetSizeDelta({100, 30});
        auto& layout = label.Object().AddComponent<engine::LayoutElement>();
        auto& limit = label.Object().AddComponent<LimitLayoutElement>();
        core.Step();
        // The limit is 1.5 times the height found in the first step, 30 * 1.5 = 45, so the label
        // must have its one-line height before that step.
        EXPECT_FLOAT_EQ(limit.MinHeight(), 45) << c.name;
        label.SetSizeDelta(c.grownTo);
        core.Step();
        EXPECT_FLOAT_EQ(layout.PreferredWidth(), c.preferred) << c.name;
        EXPECT_EQ(limit.Running(), c.stillRunning) << c.name;
        // Shrinking the label does not undo a pinned width. The case that never passed a limit
        // stays at -1.
        label.SetSizeDelta({50, 30});
        core.Step();
        EXPECT_FLOAT_EQ(layout.PreferredWidth(), c.stillRunning ? -1 : 400) << c.name;
        engine::Destroy(label.Object());
        core.Step();
    }
}

TEST_F(Helpers, UITextSizeMakesTheLabelAsTallAsItsTextInCanvasUnits) {
    engine::RectTransform& canvasRect = engine::CreateUiObject("Canvas");
    auto& canvas = canvasRect.Object().AddComponent<engine::Canvas>();
    // With a factor of 2, a height in pixels and one in canvas units differ, so leaving out the
    // division would be noticed.
    canvas.SetScaleFactor(2);
    engine::RectTransform& rect = engine::CreateUiObject("Label", &canvasRect.Object());
    rect.SetSizeDelta({120, 10});
    auto& label = rect.Object().AddComponent<engine::Text>();
    label.SetText("một hai ba bốn năm sáu bảy tám chín mười");
    auto& size = rect.Object().AddComponent<UITextSize>();
    size.SetOffset(6);
    core.Step();
    // The text's height is divided by the canvas scale before the offset is added: a text 40 high
    // would give 40 / 2 + 6 = 26. The offset itself is not scaled.
    const float expected = label.PreferredHeight() / 2 + 6;
    EXPECT_FLOAT_EQ(rect.Height(), expected);
    EXPECT_FLOAT_EQ(rect.Width(), 120);
    label.SetText("một");
    core.Step();
    EXPECT_FLOAT_EQ(rect.Height(), label.PreferredHeight() / 2 + 6);
    EXPECT_LT(rect.Height(), expected);
    // Works at once, without a step, and must give the same height as when the label itself held
    // this text.
    size.CalculatorSize("một hai ba bốn năm sáu bảy tám chín mười");  // another text, measured
    EXPECT_FLOAT_EQ(rect.Height(), expected);
    EXPECT_EQ(label.GetText(), "một");  // the label keeps its own text
}

}  // namespace
}  // namespace krvo
