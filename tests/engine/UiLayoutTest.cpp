/*
 * Checks the numbers UI layout produces: canvas scale, rectangles derived from anchors and pivots,
 * row placement by a vertical group and the growth of a fitted container. The scaler table calls a
 * static function and needs no engine, while the other tests build small object trees on the
 * engine fixture. Sizes are read back straight after the setters with no frame in between, except
 * for the content fitter, which takes effect in core.Step(). The group test calls ApplyLayout()
 * itself once its children are in place.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiSystem.h"

namespace engine {
namespace {

class UiLayout : public enginetest::EngineTest {
protected:
    // The resolution is set through a static call, so 1080 x 1920 would carry over into the next
    // test without this.
    ~UiLayout() override { Screen::Reset(); }

    // The pivot stays at its centred default, so a 400 x 200 parent spans -200 to 200 across and
    // -100 to 100 up in its own space.
    RectTransform& Parent(float w, float h) {
        RectTransform& parent = CreateUiObject("parent");
        parent.SetSizeDelta({w, h});
        return parent;
    }
};

TEST(UiScaler, ExpandKeepsTheWholeReferenceAreaVisible) {
    struct Case {
        Vector2 screen, reference;
        ScreenMatchMode mode;
        float match, expected;
    };
    // Expand takes the smaller of the two screen-to-reference ratios and Shrink the larger: 1080 /
    // 750 = 1.44 against 1920 / 750 = 2.56. A match of 0.5 gives their geometric mean, so ratios
    // of 2 and 4 give sqrt(8) = 2.828 and not 3. A reference width of zero yields a scale of 1
    // instead of an infinite ratio.
    const Case cases[] = {
        {{1080, 1920}, {750, 750}, ScreenMatchMode::Expand, 0, 1.44f},
        {{1536, 2048}, {1000, 1000}, ScreenMatchMode::Expand, 0, 1.536f},
        {{1080, 1920}, {750, 750}, ScreenMatchMode::Shrink, 0, 2.56f},
        {{1080, 1920}, {540, 960}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 2.0f},
        {{1000, 1000}, {500, 250}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 2.8284271f},
        {{1080, 1920}, {0, 750}, ScreenMatchMode::Expand, 0, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(CanvasScaler::ComputeScaleFactor(c.screen, c.reference, c.mode, c.match),
                    c.expected, 1e-4f);
    }
}

TEST_F(UiLayout, ScaledCanvasCoversTheScreenInReferenceUnits) {
    Screen::SetResolution(1080, 1920);
    RectTransform& root = CreateUiObject("canvas");
    Canvas& canvas = root.Object().AddComponent<Canvas>();
    CanvasScaler& scaler = root.Object().AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler.SetScreenMatchMode(ScreenMatchMode::Expand);
    scaler.SetReferenceResolution({750, 750});
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.44f);
    // The root's size is in reference units, 1080 / 1.44 = 750 by 1920 / 1.44 = 1333.3, while its
    // world corners stay in screen pixels counted from the bottom left.
    EXPECT_NEAR(root.Width(), 750.0f, 1e-3f);
    EXPECT_NEAR(root.Height(), 1920.0f / 1.44f, 1e-3f);
    Vector3 corners[4];
    root.GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 0.0f, 1e-3f);
    EXPECT_NEAR(corners[2].y, 1920.0f, 1e-2f);
}

TEST_F(UiLayout, AnchorPivotAndStretchCases) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Rect expectedRect;      // in its own space
        Vector2 expectedLocal;  // local position in the 400 x 200 parent (pivot centred)
    };
    // For "top centre" the anchor lies on the parent's top edge at y = 100, and the anchored
    // offset of -10 puts the pivot at 90. Where the anchors are apart, sizeDelta is added to the
    // span between them: the inset case gives 400 - 20 = 380 by 200 - 20 = 180.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {-50, -25, 100, 50},
         {0, 0}},
        {"top centre",
         {0.5f, 1},
         {0.5f, 1},
         {0.5f, 1},
         {0, -10},
         {100, 50},
         {-50, -50, 100, 50},
         {0, 90}},
        {"bottom left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {5, 5},
         {10, 10},
         {0, 0, 10, 10},
         {-195, -95}},
        {"full stretch with inset",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {-190, -90, 380, 180},
         {0, 0}},
        {"horizontal stretch at top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 40},
         {-200, -40, 400, 40},
         {0, 100}},
    };
    RectTransform& parent = Parent(400, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& child = CreateUiObject(c.name, &parent.Object());
        child.SetAnchors(c.anchorMin, c.anchorMax);
        child.SetPivot(c.pivot);
        child.SetSizeDelta(c.sizeDelta);
        child.SetAnchoredPosition(c.anchored);
        EXPECT_EQ(child.GetRect(), c.expectedRect);
        EXPECT_FLOAT_EQ(child.LocalPosition().x, c.expectedLocal.x);
        EXPECT_FLOAT_EQ(child.LocalPosition().y, c.expectedLocal.y);
    }
}

TEST_F(UiLayout, StretchedChildFollowsItsParentsSize) {
    RectTransform& parent = Parent(400, 200);
    RectTransform& child = CreateUiObject("fill", &parent.Object());
    child.SetAnchors({0, 0}, {1, 1});
    child.SetSizeDelta({0, 0});
    // The parent changes after the child was set up and no frame runs, so the child's size must
    // follow from the parent's current size, not from the one it had when the anchors were set.
    parent.SetSizeDelta({600, 300});
    EXPECT_FLOAT_EQ(child.Width(), 600.0f);
    EXPECT_FLOAT_EQ(child.Height(), 300.0f);
}

TEST_F(UiLayout, OffsetsAndLocalPositionStayInStep) {
    RectTransform& parent = Parent(400, 200);
    RectTransform& child = CreateUiObject("c", &parent.Object());
    child.SetAnchors({0, 0}, {1, 1});
    child.SetOffsetMin({10, 20});
    child.SetOffsetMax({-30, -40});
    // The offsets are distances from the two anchor corners, so they shrink the stretched span:
    // 400 - 10 - 30 = 360 and 200 - 20 - 40 = 140.
    EXPECT_EQ(child.GetRect().Size(), (Vector2{360, 140}));
    EXPECT_EQ(child.OffsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(child.OffsetMax(), (Vector2{-30, -40}));
    child.SetLocalPosition({5, 5, 0});  // moved as a plain transform (a tween does this)
    // Where the offsets alone had put the child, (-10, -10). The anchored position must now report
    // the move and no longer this point.
    const Vector2 centre{(10 - 30) / 2.0f, (20 - 40) / 2.0f};
    EXPECT_EQ(child.AnchoredPosition(), (Vector2{5, 5}));
    EXPECT_NE(child.AnchoredPosition(), centre);
}

TEST_F(UiLayout, VerticalGroupPlacesChildrenWithPaddingAndSpacing) {
    RectTransform& list = Parent(300, 500);
    // With the pivot on the top edge the list's top lies at y = 0, so each row's distance from the
    // top is simply its negated world y.
    list.SetPivot({0.5f, 1.0f});
    auto& group = list.Object().AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom, as the checks below show: rows start 10 in from the
    // left, are 300 - 10 - 20 = 270 wide, and the first one begins 30 down.
    group.SetPadding({10, 20, 30, 40});
    group.SetSpacing(5);
    // The rows need 220 of the 500 available; with expansion off they keep their preferred heights
    // and the rest stays empty.
    group.SetChildForceExpandHeight(false);
    const float heights[] = {50, 70, 20};
    std::vector<RectTransform*> rows;
    for (float h : heights) {
        RectTransform& row = CreateUiObject("row", &list.Object());
        row.Object().AddComponent<LayoutElement>().SetPreferredHeight(h);
        rows.push_back(&row);
    }
    // Neither this child nor the inactive one below may take a slot or add spacing, and this one
    // must keep the size it was given.
    RectTransform& ignored = CreateUiObject("overlay", &list.Object());
    ignored.Object().AddComponent<LayoutElement>().SetIgnoreLayout(true);
    ignored.SetSizeDelta({7, 7});
    RectTransform& hidden = CreateUiObject("hidden", &list.Object());
    hidden.Object().SetActive(false);
    group.ApplyLayout();

    // Tops at 30, 30 + 50 + 5, then + 70 + 5, measured down from the list's top edge.
    const float tops[] = {30, 85, 160};
    for (size_t i = 0; i < rows.size(); ++i) {
        Vector3 corners[4];
        rows[i]->GetWorldCorners(corners);
        EXPECT_FLOAT_EQ(corners[1].y, -tops[i]) << i;
        EXPECT_FLOAT_EQ(corners[0].y, -tops[i] - heights[i]) << i;
        EXPECT_FLOAT_EQ(corners[0].x, -150 + 10) << i;
        EXPECT_FLOAT_EQ(rows[i]->Width(), 300 - 10 - 20) << i;
    }
    EXPECT_EQ(ignored.SizeDelta(), (Vector2{7, 7}));
    // Axis 1 is the vertical one. The sum is 220, with two gaps for three rows.
    EXPECT_FLOAT_EQ(group.PreferredSize(1), 30 + 50 + 5 + 70 + 5 + 20 + 40);
}

TEST_F(UiLayout, ContentSizeFitterGrowsWithTheGroupAtTheLayoutStep) {
    RectTransform& root = CreateUiObject("canvas");
    root.Object().AddComponent<Canvas>();
    RectTransform& content = CreateUiObject("content", &root.Object());
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.Object().AddComponent<VerticalLayoutGroup>().SetSpacing(10);
    content.Object().AddComponent<ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
    for (int i = 0; i < 4; ++i) {
        CreateUiObject("row", &content.Object())
            .Object()
            .AddComponent<LayoutElement>()
            .SetPreferredHeight(100);
    }
    // Nothing calls ApplyLayout() here: the step has to measure the group, with three gaps between
    // four rows, and then size the content to 430.
    core.Step();
    EXPECT_FLOAT_EQ(content.Height(), 4 * 100 + 3 * 10);
}

}  // namespace
}  // namespace engine
