/*
 * Draws small UI trees in a real window and judges them by the captured pixels: colours, clipping,
 * text extent and sprites. A test places objects at canvas points, calls Draw to step the engine
 * and take a shot, then reads that shot through At, CountUnlike or Ink. Canvas points have their
 * origin in the middle and pass through Screen to become pixels, y up in both. Changes made after
 * Draw stay unseen until the next one. The background colour is read near the bottom left corner,
 * so that corner has to stay free.
 */
#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectMask.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/window/SpriteBook.h"
#include "platform/window/WindowError.h"
#include "ui/text/CutNameAuto.h"
#include "window/WindowFixture.h"

namespace windowtest {
namespace {

using engine::Vector2;
using platform::Rgba;

// The same colour as the button image below, which is given in fractions of 255.
constexpr Rgba RED{220, 30, 30, 255};

// Adds the text to the rectangle's own object and returns it, so a caller can go on to set
// alignment, wrapping or fitting.
engine::Text& AddLabel(engine::RectTransform& rect, const std::string& text, float size) {
    auto& label = rect.Object().AddComponent<engine::Text>();
    label.SetFontSize(size);
    label.SetText(text);
    return label;
}

// Bounding box of the pixels unlike the background in a screen rectangle: x0, y0, x1, y1.
struct Box {
    // The start values are inverted, so the first ink pixel replaces all four. The upper edges are
    // exclusive: a single pixel at (5, 7) gives 5, 7, 6, 8.
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    [[nodiscard]] bool Empty() const { return x1 < 0; }
};

// Adds a search for the extent of drawn ink to the fixture's pixel counting.
class WindowDraw : public WindowFixture {
protected:
    Box Ink(int x0, int y0, int x1, int y1) const {
        Box box;
        const Rgba background = Background();
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // The tolerance of 24 is wider than the default 8, so faint edge pixels do not
                // widen the box.
                if (!Near(At(x, y), background, 24)) {
                    box.x0 = std::min(box.x0, x);
                    box.y0 = std::min(box.y0, y);
                    box.x1 = std::max(box.x1, x + 1);
                    box.y1 = std::max(box.y1, y + 1);
                }
            }
        }
        return box;
    }
};

TEST_F(WindowDraw, ImagesLabelsGroupsAndMasksShowWhatAPersonWouldSee) {
    // A red button, a label on it, a half-faded white panel.
    engine::RectTransform& button = Place("Button", {-400, 200}, {200, 80});
    button.Object().AddComponent<engine::Image>().SetColor(
        {220 / 255.0f, 30 / 255.0f, 30 / 255.0f, 1});
    button.Object().AddComponent<engine::Button>();
    // The caption is a child of the button, so its centre (0, 0) is the button's centre and not
    // the canvas's.
    engine::RectTransform& caption = Place("Caption", {0, 0}, {200, 80}, &button.Object());
    AddLabel(caption, "Chơi ngay", 30).SetAlignment(engine::TextAlignment::MiddleCenter);
    engine::RectTransform& faded = Place("Faded", {0, 200}, {100, 100});
    faded.Object().AddComponent<engine::Image>();
    faded.Object().AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    // A filled bar at a quarter.
    engine::RectTransform& bar = Place("Bar", {400, 200}, {200, 20});
    auto& fill = bar.Object().AddComponent<engine::Image>();
    fill.SetType(engine::ImageType::Filled);
    // A quarter of 200 is 50 pixels, so the fill should run from 100 to 50 left of the bar's
    // centre. The samples at -95 and -40 lie on either side of its end.
    fill.SetFillAmount(0.25f);
    // A list of rows in a viewport of 100 high: the third row lies below the viewport.
    engine::RectTransform& view = Place("View", {0, -150}, {300, 100});
    auto& scroll = view.Object().AddComponent<engine::ScrollView>();
    engine::RectTransform& content = Place("Content", {0, 0}, {300, 100}, &view.Object());
    scroll.SetContent(&content);
    // The row centres are 25, -25 and -75. At 48 high, row 2 spans -99 to -51, just under the
    // viewport's lower edge at -50.
    for (int i = 0; i < 3; ++i) {
        engine::RectTransform& row =
            Place("Row" + std::to_string(i), {0, 25.0f - 50.0f * i}, {300, 48}, &content.Object());
        row.Object().AddComponent<engine::Image>().SetColor({0.2f, 0.4f, 1, 1});
    }
    Draw();

    const Rgba background = Background();
    const Vector2 b = Screen({-400, 200});
    // The sample lies 10 pixels inside the button's top left corner, clear of the centred caption.
    EXPECT_TRUE(Near(At(static_cast<int>(b.x) - 90, static_cast<int>(b.y) + 30), RED));
    EXPECT_GT(CountUnlike(static_cast<int>(b.x) - 90, static_cast<int>(b.y) - 30,
                          static_cast<int>(b.x) + 90, static_cast<int>(b.y) + 30, RED),
              200)
        << "the caption is drawn on the button";
    // This is the centre of the faded panel, canvas point (0, 200). White at alpha 0.5 averages
    // with what lies behind: a background red of 55 would give 155.
    const Rgba half = At(640, 560);
    EXPECT_NEAR(half.r, (255 + background.r) / 2, 6) << "half of the white panel shows";
    const Vector2 bar0 = Screen({400, 200});
    EXPECT_TRUE(
        Near(At(static_cast<int>(bar0.x) - 95, static_cast<int>(bar0.y)), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(At(static_cast<int>(bar0.x) - 40, static_cast<int>(bar0.y)), background))
        << "a quarter of the bar is filled";
    // Rows 0 and 1 fill the viewport; row 2 (y -125 .. -75 below the view's centre) is cut.
    const Vector2 v = Screen({0, -150});
    // Row 0 is centred 25 above the view's centre. Its colour 0.2, 0.4, 1 becomes 51, 102, 255.
    const Rgba blue = At(static_cast<int>(v.x), static_cast<int>(v.y) + 25);
    EXPECT_TRUE(Near(blue, {51, 102, 255, 255}));
    // The strip from 110 to 52 below the centre covers the place where row 2 would show if it were
    // not clipped.
    EXPECT_EQ(CountUnlike(static_cast<int>(v.x) - 150, static_cast<int>(v.y) - 110,
                          static_cast<int>(v.x) + 150, static_cast<int>(v.y) - 51, background),
              0)
        << "a clipped row spills outside its viewport";
}

// The same words with and without marks are drawn at equal size, exactly 200 pixels apart, so
// subtracting 200 from a height in the upper label makes it comparable with the lower one.
TEST_F(WindowDraw, VietnameseMarksAreDrawnAboveTheirLetters) {
    engine::RectTransform& marked = Place("Marked", {0, 100}, {600, 100});
    AddLabel(marked, "Tiến Lên", 60);
    engine::RectTransform& plain = Place("Plain", {0, -100}, {600, 100});
    AddLabel(plain, "Tien Len", 60);
    Draw();
    const Box a = Ink(340, 410, 940, 510);
    const Box b = Ink(340, 210, 940, 310);
    ASSERT_FALSE(a.Empty());
    ASSERT_FALSE(b.Empty());
    // Same letters, same left edge; the marks reach higher than the plain letters.
    EXPECT_EQ(a.x0, b.x0);
    EXPECT_GT(a.y1 - 200, b.y1) << "no mark above 'ê'";
    // Below the cap height the two differ only where the letters do: the marks are extra ink.
    int differing = 0;
    // Takes the 20 rows starting at the plain label's top edge, where that label has no ink, and
    // looks at the same rows 200 higher in the marked label. Ink found there belongs to the marks.
    for (int y = b.y1; y < b.y1 + 20; ++y) {
        for (int x = a.x0; x < a.x1; ++x) {
            differing += Near(At(x, y + 200), Background(), 24) ? 0 : 1;
        }
    }
    EXPECT_GT(differing, 10);
}

TEST_F(WindowDraw, CutNamesAndBestFitTextStayInsideTheirRectangles) {
    const std::string name = "Tôn Nữ Thị Phương Thảo Nguyễn 2024vn";
    // With cut set, the name is shortened by CutNameAuto; otherwise best fit changes the font
    // size.
    struct Case {
        Vector2 center;
        Vector2 size;
        bool cut;
    };
    const Case cases[] = {
        {{-300, 200}, {160, 40}, true},
        {{200, 200}, {260, 40}, true},
        {{-300, -100}, {200, 90}, false},
        {{200, -100}, {300, 60}, false},
    };
    int index = 0;
    for (const Case& c : cases) {
        // Built as a template, as the app builds its labels: the cutter finds its label then.
        const std::string path = "WindowTest/Label" + std::to_string(index++);
        // The builder captures the case and the name by reference. The template is loaded and
        // instantiated in the same pass, while both are alive.
        engine::Resources::Register(path, [&](engine::SceneObject& root) {
            auto& rect = root.AddComponent<engine::RectTransform>();
            rect.SetAnchoredPosition(c.center);
            rect.SetSizeDelta(c.size);
            engine::Text& label = AddLabel(rect, name, 28);
            if (c.cut) {
                // Without wrapping the name stays on one line, so a second line cannot make it fit
                // the width.
                label.SetWordWrapping(false);
                root.AddComponent<krvo::CutNameAuto>();
            } else {
                label.SetBestFit(true, 6, 60);
            }
        });
        (void)engine::Instantiate(*engine::Resources::Load(path), canvas);
    }
    // With the step inside Draw, the labels get two frames before they are captured.
    engineLoop->Step();
    Draw();
    for (const Case& c : cases) {
        const Vector2 s = Screen(c.center);
        // The first case, centred at (-300, 200) and 160x40 in size, covers x 260 to 420 and y 540
        // to 580 on the screen.
        const int x0 = static_cast<int>(s.x - c.size.x / 2);
        const int x1 = static_cast<int>(s.x + c.size.x / 2);
        const int y0 = static_cast<int>(s.y - c.size.y / 2);
        const int y1 = static_cast<int>(s.y + c.size.y / 2);
        const Box inside = Ink(x0, y0, x1, y1);
        // This check has to stand beside the bounds below: an empty box has huge lower and
        // negative upper edges and would pass all four of them.
        EXPECT_FALSE(inside.Empty()) << "label at " << c.center.x << "," << c.center.y;
        // A band of 30 pixels around the rectangle stays empty.
        const Box around = Ink(x0 - 30, y0 - 30, x1 + 30, y1 + 30);
        // One pixel of overhang is allowed on each side. The cases lie far enough apart that no
        // neighbour reaches into the band.
        EXPECT_GE(around.x0, x0 - 1) << "label at " << c.center.x << "," << c.center.y;
        EXPECT_LE(around.x1, x1 + 1) << "label at " << c.center.x << "," << c.center.y;
        EXPECT_GE(around.y0, y0 - 1) << "label at " << c.center.x << "," << c.center.y;
        EXPECT_LE(around.y1, y1 + 1) << "label at " << c.center.x << "," << c.center.y;
    }
}

TEST_F(WindowDraw, SpritesResolveByNameAndAnUnknownNameIsAPlaceholderLoggedOnce) {
    const char* names[] = {"Cards/3S",      "Cards/1H",         "Cards/2D",      "CardHide",
                           "CardHideVip",   "UI/Panel",         "Icons/Chip",    "Icons/Gem",
                           "Avatar/body/1", "Borders/border_7", "Avatar/default"};
    // Sprites 90 wide at steps of 105 leave gaps of 15, and the whole row fits the 1280 wide
    // screen.
    float x = -560;
    for (const char* name : names) {
        engine::RectTransform& rect = Place(name, {x, 0}, {90, 126});
        rect.Object().AddComponent<engine::Image>().SetSprite(name);
        x += 105;
    }
    engine::RectTransform& unknown = Place("Unknown", {0, -250}, {64, 64});
    unknown.Object().AddComponent<engine::Image>().SetSprite("Nowhere/nothing");
    // The capture starts before the first frame that draws the unknown name. The second Draw shows
    // whether the message would be repeated.
    engine::LogCapture log;
    Draw();
    Draw();
    // Starts again at the left so that each name meets the position it was placed at.
    x = -560;
    for (const char* name : names) {
        // Visible pixels alone would not do, since a placeholder also differs from the background;
        // the name must be known as well.
        EXPECT_TRUE(window->Sprites().Knows(name)) << name;
        const Vector2 s = Screen({x, 0});
        EXPECT_GT(CountUnlike(static_cast<int>(s.x) - 45, static_cast<int>(s.y) - 63,
                              static_cast<int>(s.x) + 45, static_cast<int>(s.y) + 63, Background()),
                  500)
            << name << " is not visible";
        x += 105;
    }
    const Vector2 u = Screen({0, -250});
    // Samples 60x60 pixels inside the 64x64 image. More than 600 of the 3600 must be magenta, so
    // the placeholder need not be one plain colour.
    int magenta = 0;
    for (int dy = -30; dy < 30; ++dy) {
        for (int dx = -30; dx < 30; ++dx) {
            magenta +=
                Near(At(static_cast<int>(u.x) + dx, static_cast<int>(u.y) + dy), {255, 0, 255, 255})
                    ? 1
                    : 0;
        }
    }
    EXPECT_GT(magenta, 600);
    EXPECT_EQ(log.Count("Nowhere/nothing"), 1u);
}

}  // namespace
}  // namespace windowtest
