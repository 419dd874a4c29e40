// The staff console's home with its tools, and a few of the tools' popups, drawn in a window on
// a private display after a staff login against the local web service: a few pixels show that
// each layout is really drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "admin/BO_TemplateParts.h"
#include "admin/ConsoleToolsWorld.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/window/Window.h"
#include "window/XvfbDisplay.h"

namespace windowtest {
namespace {

class ConsoleToolsWindow : public consoletest::ConsoleToolsWorld {
protected:
    void SetUp() override {
        // Skipping returns from here before the world and the window are made, yet TearDown still
        // runs and has to cope with both missing.
        if (!display.Running()) {
            GTEST_SKIP() << display.WhyNot();
        }
        ConsoleToolsWorld::SetUp();
        platform::WindowOptions options;
        options.software = true;
        // The window is built on the engine loop, so the world that sets the loop up has to come
        // first.
        window = std::make_unique<platform::Window>(*engineLoop, options);
    }
    void TearDown() override {
        // The window goes before the world whose loop it was built on; resetting it is harmless
        // when none was made.
        window.reset();
        // After a skipped SetUp there is no web service, and so no world to take down.
        if (web) {
            ConsoleToolsWorld::TearDown();
        }
    }

    platform::Texture Shot(const std::string& name) {
        // The wait is part of each shot, so a popup just opened has ended its show effect when the
        // pixels are taken.
        Settle(60);
        platform::Texture shot = window->Capture();
        EXPECT_TRUE(platform::WritePng(shot, folder.Path() / (name + ".png")));
        if (const char* keep = std::getenv("KRVO_WINDOW_SHOTS")) {
            (void)platform::WritePng(shot, std::filesystem::path(keep) / (name + ".png"));
        }
        return shot;
    }
    // Corners 0 and 2 lie opposite each other, so their mean is the centre wherever the pivot is.
    // The cast to a reference throws when the object has no RectTransform.
    static engine::Vector2 CenterOf(engine::SceneObject& object) {
        auto& rect = dynamic_cast<engine::RectTransform&>(object.GetTransform());
        engine::Vector3 c[4];
        rect.GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    // A positive dy moves down the image, as it is added to the flipped row: in a shot 720 high, a
    // centre at y 500 with dy -30 reads row 190, above the centre.
    static platform::Rgba At(const platform::Texture& shot, engine::Vector2 p, int dx = 0,
                             int dy = 0) {
        return shot.PixelAt(static_cast<int>(p.x) + dx, shot.height - static_cast<int>(p.y) + dy);
    }
    // Compares a byte pixel with a colour in the range 0 to 1, ignoring alpha. Each channel must
    // be less than 12 off: 0.2 stands for 51 and takes 40 to 62.
    static bool Near(platform::Rgba pixel, engine::Color color) {
        const auto close = [](uint8_t a, float b) {
            return std::abs(a - b * 255.0f) < 12.0f;
        };
        return close(pixel.r, color.r) && close(pixel.g, color.g) && close(pixel.b, color.b);
    }
    // Pixels unlike the colour of the box's corner, in a box around the object's centre.
    static int Ink(const platform::Texture& shot, engine::SceneObject& object, int w, int h) {
        const engine::Vector2 c = CenterOf(object);
        // This is the box's upper left corner. It must fall on plain ground, because every other
        // pixel is measured against it.
        const platform::Rgba back = At(shot, c, -w, -h);
        int ink = 0;
        for (int dy = -h; dy < h; ++dy) {
            for (int dx = -w; dx < w; ++dx) {
                const platform::Rgba p = At(shot, c, dx, dy);
                // The red and green differences are added up, so 40 in red and 30 in green make 70
                // and count. A change in blue alone does not.
                ink += std::abs(p.r - back.r) + std::abs(p.g - back.g) > 60 ? 1 : 0;
            }
        }
        return ink;
    }
    static engine::SceneObject& Find(const std::string& path) {
        engine::SceneObject* found = krvo::UiDriver::Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }

    // Members are destroyed in reverse order, so declaring the display first keeps it alive for as
    // long as the window.
    XvfbDisplay display;
    std::unique_ptr<platform::Window> window;
};

TEST_F(ConsoleToolsWindow, TheHomeToolsAndTheirPopupsAreDrawn) {
    const std::string rich = MakeAccount("Rich Player");
    // The balance is set before the sort is tapped, so that the sorted list can put this account
    // on top.
    SetBalances(rich, 750'000, 12);
    ASSERT_TRUE(Tap("BO_Home/AccountTool/SortChipButton"));
    ASSERT_TRUE(RunUntil([] {
        engine::SceneObject* content =
            krvo::UiDriver::Find("BO_Home/AccountTool/Scroll/Viewport/Content");
        return content != nullptr && content->Children().size() >= 3;
    }));
    const platform::Texture home = Shot("console_home");
    // The account tool on the left: its buttons, fields and the first rows.
    engine::SceneObject& sort = Find("BO_Home/AccountTool/SortGemButton");
    EXPECT_TRUE(Near(At(home, CenterOf(sort), -70, 0), krvo::bo_template::TOOL))
        << "a sort button's colour";
    EXPECT_GT(Ink(home, sort, 60, 12), 20) << "its caption";
    engine::SceneObject& id = Find("BO_Home/AccountTool/IdInputField");
    EXPECT_TRUE(Near(At(home, CenterOf(id), 0, 0), krvo::bo_template::ROW)) << "the id field";
    // The account tool takes the left two thirds of the 1280 wide window, so its field must lie
    // left of about 853.
    EXPECT_LT(CenterOf(id).x, 1280.0f * 2 / 3);
    // The first row is the richest account, white with its name in ink.
    engine::SceneObject& content = Find("BO_Home/AccountTool/Scroll/Viewport/Content");
    engine::SceneObject* first = nullptr;
    // The content can hold rows that are switched off; the first active one is the topmost row on
    // screen.
    for (engine::SceneObject* row : content.Children()) {
        if (row->ActiveSelf()) {
            first = row;
            break;
        }
    }
    ASSERT_NE(first, nullptr);
    // Left of and above the row's centre, away from the name that the next check looks for.
    EXPECT_TRUE(Near(At(home, CenterOf(*first), -200, -30), krvo::bo_template::ROW));
    EXPECT_GT(Ink(home, *first->FindChild("NameText"), 100, 10), 30) << "the row's name";
    // The right column: the house-ad list and the broadcast buttons.
    engine::SceneObject& saleOff = Find("BO_Home/RightColumn/SaleOffTool/OpenButton");
    // The opposite of the id field's check: the right column begins beyond two thirds of the
    // width.
    EXPECT_GT(CenterOf(saleOff).x, 1280.0f * 2 / 3);
    EXPECT_TRUE(Near(At(home, CenterOf(saleOff), -80, 0), krvo::bo_template::TOOL));
    engine::SceneObject& lock = Find("BO_Home/RightColumn/BauCuaTool/LockBauCuaButton");
    // The lock button is expected in the alert colour, unlike the plain tool buttons around it.
    EXPECT_TRUE(Near(At(home, CenterOf(lock), -55, 0), krvo::bo_template::ALERT));
    engine::SceneObject& ads = Find("BO_Home/RightColumn/AdsTool/Scroll/Viewport/Content");
    ASSERT_FALSE(ads.Children().empty()) << "the seeded house ads";

    // The account detail with its action buttons.
    ASSERT_TRUE(Type("BO_Home/AccountTool/IdInputField", rich));
    ASSERT_TRUE(Tap("BO_Home/AccountTool/SearchIdButton"));
    ASSERT_TRUE(RunUntil([&] { return content.Children().size() >= 2; }));
    Settle(5);
    for (engine::SceneObject* row : content.Children()) {
        // Destroyed rows may still be among the children after the list is refilled, so they are
        // passed over as well as the inactive ones.
        if (row->ActiveSelf() && !row->IsDestroyed()) {
            // The click event is raised on the button itself, so the row opens without a tap at a
            // screen position.
            row->FindChild("OpenButton")->GetComponent<engine::Button>()->OnClick.Raise();
        }
    }
    krvo::BasePopup* detail = Shown("BO_AccountDetailPopup");
    ASSERT_NE(detail, nullptr);
    const platform::Texture detailShot = Shot("console_account_detail");
    engine::SceneObject& ban = *Part(*detail, "BanButton");
    EXPECT_TRUE(Near(At(detailShot, CenterOf(ban), -75, 0), krvo::bo_template::TOOL));
    // The box is large, 300 by 200 pixels, to take in all the lines at once.
    EXPECT_GT(Ink(detailShot, *Part(*detail, "MoreText"), 150, 100), 100) << "the six lines";
    EXPECT_GT(Ink(detailShot, *Part(*detail, "NameText"), 150, 12), 30);
    // Each popup is closed before the next is opened, so none lies over the button tapped next or
    // in the following shot.
    CloseAll();

    // The sale-off and gift-code popups.
    ASSERT_TRUE(Tap("BO_Home/RightColumn/SaleOffTool/OpenButton"));
    krvo::BasePopup* sale = Shown("BO_SaleOffPopup");
    ASSERT_NE(sale, nullptr);
    const platform::Texture saleShot = Shot("console_sale_off");
    engine::SceneObject& saleButton = *Part(*sale, "SaleButton");
    EXPECT_TRUE(Near(At(saleShot, CenterOf(saleButton), -90, 0), krvo::bo_template::ADD));
    // The label is one short word, so ten differing pixels are enough here where longer texts need
    // more.
    EXPECT_GT(Ink(saleShot, *Part(*sale, "ShopIdDropdown/Label"), 180, 12), 10) << "\"All\"";
    CloseAll();

    ASSERT_TRUE(Tap("BO_Home/RightColumn/GiftCodeTool/OpenButton"));
    krvo::BasePopup* gift = Shown("BO_AddGiftCodePopup");
    ASSERT_NE(gift, nullptr);
    const platform::Texture giftShot = Shot("console_gift_codes");
    engine::SceneObject& create = *Part(*gift, "CreateButton");
    EXPECT_TRUE(Near(At(giftShot, CenterOf(create), -90, 0), krvo::bo_template::ADD));
    engine::SceneObject& rows = *Part(*gift, "PackageBox/Scroll/Viewport/Content");
    // The rows are counted because the loop's own check would pass without looking at anything if
    // no row were active.
    int drawnRows = 0;
    for (engine::SceneObject* row : rows.Children()) {
        if (row->ActiveSelf()) {
            ++drawnRows;
            EXPECT_GT(Ink(giftShot, *row->FindChild("ValueInputField"), 100, 12), 10)
                << "the package's amount";
        }
    }
    EXPECT_EQ(drawnRows, 2) << "the two default packages";
}

}  // namespace
}  // namespace windowtest
