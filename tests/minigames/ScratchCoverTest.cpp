// The scratch cover on a manual clock: its check grid, the pixels a stroke clears (rows counted
// from the bottom, stored from the top) and the done and completed steps, with strokes posted
// through the event system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "minigames/EraseImage.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/services/LiveTextures.h"

namespace {

using engine::InputKind;
using engine::Vector2;

platform::Texture Opaque(int32_t width, int32_t height) {
    platform::Texture picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.assign(static_cast<size_t>(width) * height * 4, 200);
    return picture;
}

// A 500 x 100 cover centred on a 1280 x 720 screen, over a picture of the size given.
class ScratchCoverTest : public enginetest::EngineTest {
protected:
    ScratchCoverTest() { engine::Screen::SetResolution(1280, 720); }
    ~ScratchCoverTest() override { engine::Screen::Reset(); }

    krvo::EraseImage& MakeCover(int32_t width = 512, int32_t height = 128) {
        engine::RectTransform& canvas = engine::CreateUiObject("Canvas");
        canvas.Object().AddComponent<engine::Canvas>();
        engine::RectTransform& rect = engine::CreateUiObject("Cover", &canvas.Object());
        rect.SetSizeDelta({500, 100});
        auto& image = rect.Object().AddComponent<engine::RawImage>();
        auto& cover = rect.Object().AddComponent<krvo::EraseImage>();
        cover.SetCover(&image, Opaque(width, height));
        cover.OnNoiceCompletedHandler = [this] {
            ++done;
        };
        cover.OnCompletedHandler = [this] {
            ++completed;
        };
        core.Step();
        return cover;
    }

    // Screen point of a point of the cover's local space.
    static Vector2 At(Vector2 local) { return {640 + local.x, 360 + local.y}; }
    static Vector2 Cell(int32_t n) {
        return {-200 + 100.0f * static_cast<float>(n % 5), n < 5 ? -25.0f : 25.0f};
    }
    void Post(InputKind kind, Vector2 local) {
        const Vector2 s = At(local);
        engine::Input::Post(engine::InputEvent::Pointer(kind, s.x, s.y));
    }
    // Presses 15 units left of the point and moves onto it: the drag begins there.
    void BeginStroke(Vector2 local) {
        Post(InputKind::PointerDown, {local.x - 15, local.y});
        Post(InputKind::PointerMove, local);
        core.Step();
    }
    void MoveTo(Vector2 local) {
        Post(InputKind::PointerMove, local);
        core.Step();
    }
    void Lift(Vector2 local) {
        Post(InputKind::PointerUp, local);
        core.Step();
    }
    static int ActiveBoxes(const krvo::EraseImage& cover) {
        int active = 0;
        for (const auto& box : cover.Boxes()) {
            active += box && box->Object().ActiveSelf() ? 1 : 0;
        }
        return active;
    }

    int done = 0;
    int completed = 0;
};

TEST_F(ScratchCoverTest, TheDefaultGridIsTenCellsOfOneHundredByFiftyNamedRowByRowFromTheBottom) {
    krvo::EraseImage& cover = MakeCover();
    ASSERT_EQ(cover.Boxes().size(), 10u);
    for (int32_t n = 0; n < 10; ++n) {
        SCOPED_TRACE(n);
        krvo::CheckEraseImage* box = cover.Boxes()[static_cast<size_t>(n)].Get();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Object().Name(), "box" + std::to_string(n));
        EXPECT_EQ(box->Object().Parent(), &cover.Object());
        EXPECT_EQ(box->Size(), (Vector2{100, 50}));
        const engine::Vector3 p = box->GetTransform().LocalPosition();
        EXPECT_EQ(Vector2(p.x, p.y), Cell(n));
        EXPECT_TRUE(box->Contains(At(Cell(n)) + Vector2{49, 24}));
        EXPECT_FALSE(box->Contains(At(Cell(n)) + Vector2{51, 0}));
    }
    EXPECT_EQ(cover.TextureName().empty(), false);
    EXPECT_EQ(platform::LiveTextures::Find(cover.TextureName()), &cover.CoverTexture())
        << "the window draws the live copy";
}

TEST_F(ScratchCoverTest, AStrokeClearsTheBrushAroundItsSegmentCountingRowsFromTheBottom) {
    krvo::EraseImage& cover = MakeCover(20, 10);
    cover._erSize = 2;
    cover.ScratchPixels(2, 1, true);
    EXPECT_EQ(cover.AlphaAt(2, 1), 200) << "the stroke's first point has no segment yet";
    const uint64_t revision = cover.CoverTexture().revision;
    cover.ScratchPixels(8, 1, false);
    EXPECT_GT(cover.CoverTexture().revision, revision) << "the window uploads the change";
    struct Case {
        int32_t x, y;
        bool cleared;
    };
    for (Case c : std::vector<Case>{{5, 1, true},
                                    {0, 1, true},    // 2 before the start
                                    {9, 2, true},    // beyond the end, within the radius
                                    {5, 0, true},    // 1 below the segment
                                    {5, 2, true},    // 1 above
                                    {5, 3, false},   // 2 above, but the box stops before it
                                    {10, 1, false},  // the visited box stops before this column
                                    {0, 3, false},   // the corner is further than the radius
                                    {5, 8, false}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(cover.AlphaAt(c.x, c.y) == 0, c.cleared);
    }
    // Row 1 from the bottom is the texture's row 8 from the top.
    const platform::Texture& t = cover.CoverTexture();
    EXPECT_EQ(t.PixelAt(5, 8), (platform::Rgba{0, 0, 0, 0}));
    EXPECT_EQ(t.PixelAt(5, 1).a, 200);
}

TEST_F(ScratchCoverTest, APointerThatStaysOnItsPixelClearsNothing) {
    krvo::EraseImage& cover = MakeCover(20, 10);
    cover.ScratchPixels(5, 5, true);
    cover.ScratchPixels(5, 5, false);
    for (int32_t y = 0; y < 10; ++y) {
        for (int32_t x = 0; x < 20; ++x) {
            ASSERT_EQ(cover.AlphaAt(x, y), 200) << x << "," << y;
        }
    }
    // Far outside the picture: the box clamps to nothing.
    cover.ScratchPixels(-100, -100, true);
    cover.ScratchPixels(-90, -100, false);
    EXPECT_EQ(cover.AlphaAt(0, 0), 200);
}

TEST_F(ScratchCoverTest, ATapScratchesNothingAndChecksNoCell) {
    krvo::EraseImage& cover = MakeCover();
    // Pressed, dragged and lifted within one frame's input.
    Post(InputKind::PointerDown, Cell(0));
    Post(InputKind::PointerMove, Cell(1));
    Post(InputKind::PointerUp, Cell(1));
    core.Step();
    core.Step();
    EXPECT_EQ(ActiveBoxes(cover), 10);
    const platform::Texture& t = cover.CoverTexture();
    for (size_t i = 3; i < t.rgba.size(); i += 4) {
        ASSERT_EQ(t.rgba[i], 200) << "pixel " << i / 4;
    }
    EXPECT_EQ(done + completed, 0);
}

TEST_F(ScratchCoverTest, ScratchingEveryCellIsDoneOnceWhileHeldAndCompletedOnceWhenLifted) {
    krvo::EraseImage& cover = MakeCover();
    BeginStroke(Cell(0));
    for (int32_t n = 1; n < 10; ++n) {
        MoveTo(Cell(n));
    }
    EXPECT_EQ(ActiveBoxes(cover), 0);
    EXPECT_EQ(done, 0) << "the frame that cleared the last cell still found one active";
    core.Step();
    EXPECT_EQ(done, 1);
    MoveTo(Cell(3));
    core.Step();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(completed, 0) << "the finger is still down";
    // The stroke cleared the cover between the cells it went through (local x 0 is pixel 256;
    // the rows at local -25 and +25 are pixel rows 32 and 96 from the bottom).
    EXPECT_EQ(cover.AlphaAt(256, 32), 0);
    EXPECT_EQ(cover.AlphaAt(256, 96), 0);
    EXPECT_EQ(cover.AlphaAt(102, 64), 200) << "local (-150, 0) lies off every segment";
    Lift(Cell(3));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(cover.IsRunning());
    BeginStroke(Cell(8));
    MoveTo({-150, 0});
    Lift({-150, 0});
    EXPECT_EQ(done, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(cover.AlphaAt(102, 64), 200) << "an inert cover clears nothing";
}

TEST_F(ScratchCoverTest, TheLastCellClearedInAStrokesFinalFrameIsDoneOnlyOnTheNextStroke) {
    krvo::EraseImage& cover = MakeCover();
    BeginStroke(Cell(0));
    for (int32_t n = 1; n < 9; ++n) {
        MoveTo(Cell(n));
    }
    // The move onto the last cell and the lift reach the cover in the same frame: the frame's
    // test never runs with the finger up, so the last cell stays.
    Post(InputKind::PointerMove, Cell(9));
    Lift(Cell(9));
    EXPECT_EQ(ActiveBoxes(cover), 1);
    // Onto the last cell, then lifted after the frame that cleared it.
    BeginStroke(Cell(9));
    EXPECT_EQ(ActiveBoxes(cover), 0);
    EXPECT_EQ(done, 0);
    Lift(Cell(9));
    EXPECT_EQ(done + completed, 0) << "done needs a frame of the stroke that finds no cell";
    BeginStroke(Cell(4));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(completed, 0);
    Lift(Cell(4));
    EXPECT_EQ(completed, 1);
}

}  // namespace
