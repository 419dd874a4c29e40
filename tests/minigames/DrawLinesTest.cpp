// The sprite brush and the pot counter's check, on a manual clock: strokes posted through the
// event system clear the copy along the stroke only while the pointer is held over the picture;
// the check shows its first amount at once and counts to the second over 60 s.
#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "minigames/DrawLines.h"
#include "minigames/LuckyTicketChipValue.h"
#include "minigames/TestLuckyTicket.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace {

using engine::InputKind;
using engine::Vector2;

// A 200 x 100 picture of 200 x 100 pixels centred on a 1280 x 720 screen: one unit, one pixel.
class DrawLinesTest : public enginetest::EngineTest {
protected:
    DrawLinesTest() { engine::Screen::SetResolution(1280, 720); }
    ~DrawLinesTest() override { engine::Screen::Reset(); }

    krvo::DrawLines& MakeBrush() {
        engine::RectTransform& canvas = engine::CreateUiObject("Canvas");
        canvas.Object().AddComponent<engine::Canvas>();
        engine::RectTransform& rect = engine::CreateUiObject("Picture", &canvas.Object());
        rect.SetSizeDelta({200, 100});
        auto& image = rect.Object().AddComponent<engine::RawImage>();
        auto& brush = rect.Object().AddComponent<krvo::DrawLines>();
        platform::Texture picture;
        picture.width = 200;
        picture.height = 100;
        picture.rgba.assign(200 * 100 * 4, 255);
        brush.SetPicture(&image, std::move(picture));
        core.Step();
        return brush;
    }
    void Post(InputKind kind, Vector2 local) {
        engine::Input::Post(engine::InputEvent::Pointer(kind, 640 + local.x, 360 + local.y));
        core.Step();
    }
    // Cleared pixels in the copy.
    static int Cleared(const krvo::DrawLines& brush) {
        int n = 0;
        for (int32_t y = 0; y < 100; ++y) {
            for (int32_t x = 0; x < 200; ++x) {
                n += brush.AlphaAt(x, y) == 0 ? 1 : 0;
            }
        }
        return n;
    }
};

TEST_F(DrawLinesTest, AHeldStrokeClearsAlongItsPathAndATapOrAStillPointerClearsNothing) {
    krvo::DrawLines& brush = MakeBrush();
    Post(InputKind::PointerDown, {-50, 0});
    Post(InputKind::PointerUp, {-50, 0});
    EXPECT_EQ(Cleared(brush), 0) << "a tap: no segment";

    Post(InputKind::PointerDown, {-50, 0});
    Post(InputKind::PointerMove, {-50, 0});
    EXPECT_EQ(Cleared(brush), 0) << "a pointer that stays on its pixel";
    Post(InputKind::PointerMove, {50, 0});
    // Rows counted from the bottom: the stroke runs along y = 50 from x = 50 to 150.
    EXPECT_EQ(brush.AlphaAt(100, 50), 0);
    EXPECT_EQ(brush.AlphaAt(50, 59), 0) << "within the radius of 10";
    EXPECT_EQ(brush.AlphaAt(100, 61), 255) << "beyond it";
    EXPECT_EQ(brush.AlphaAt(10, 50), 255) << "before the stroke's start";
    const int afterStroke = Cleared(brush);
    EXPECT_GT(afterStroke, 100 * 20);

    Post(InputKind::PointerUp, {50, 0});
    Post(InputKind::PointerMove, {50, -40});
    EXPECT_EQ(Cleared(brush), afterStroke) << "nothing once the pointer is lifted";
}

TEST_F(DrawLinesTest, AStrokeThatLeavesThePictureStartsAgainWhereItComesBack) {
    krvo::DrawLines& brush = MakeBrush();
    Post(InputKind::PointerDown, {-80, 30});
    Post(InputKind::PointerMove, {-80, 30});
    Post(InputKind::PointerMove, {-300, 30});  // off the picture
    Post(InputKind::PointerMove, {80, -30});   // back on it, far away
    EXPECT_EQ(brush.AlphaAt(100, 50), 255) << "no line across from where it left";
    Post(InputKind::PointerMove, {60, -30});
    EXPECT_EQ(brush.AlphaAt(170, 20), 0);
}

TEST_F(DrawLinesTest, ThePotCheckShowsItsFirstAmountAtOnceAndCountsToTheSecondOverAMinute) {
    engine::RectTransform& canvas = engine::CreateUiObject("Canvas");
    canvas.Object().AddComponent<engine::Canvas>();
    engine::RectTransform& rect = engine::CreateUiObject("Pot", &canvas.Object());
    auto& text = rect.Object().AddComponent<engine::Text>();
    auto& value = rect.Object().AddComponent<krvo::LuckyTicketChipValue>();
    value.SetText(&text);
    rect.Object().AddComponent<krvo::TestLuckyTicket>().SetChipValue(&value);
    core.Step(0);
    EXPECT_EQ(value.TargetValue(), krvo::TestLuckyTicket::TO);
    EXPECT_EQ(value.ShownValue(), krvo::TestLuckyTicket::FROM) << "at once";
    EXPECT_EQ(text.GetText(), "10,003,523,368");
    // Frames of 1/60 s: half a minute counts half the way, linearly.
    for (int i = 0; i < 30 * 60; ++i) {
        core.Step(1.0 / 60);
    }
    const int64_t half = (krvo::TestLuckyTicket::FROM + krvo::TestLuckyTicket::TO) / 2;
    EXPECT_NEAR(static_cast<double>(value.ShownValue()), static_cast<double>(half), 30);
    for (int i = 0; i < 30 * 60 + 5; ++i) {
        core.Step(1.0 / 60);
    }
    EXPECT_EQ(value.ShownValue(), krvo::TestLuckyTicket::TO);
    EXPECT_EQ(text.GetText(), "10,003,544,368");
}

}  // namespace
