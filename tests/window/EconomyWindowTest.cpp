// The shop, the first-purchase offer, the piggy bank and the VIP scene of the whole app, drawn
// in a window on a private display: a few pixels show that each layout is really drawn.
#include <SDL.h>

#include <cstdlib>

#include "economy/FirstPurchasePopup.h"
#include "economy/SaveMoneyPopup.h"
#include "economy/ShopPopup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/window/Window.h"
#include "shell/AppWorld.h"
#include "ui/popups/BasePopup.h"
#include "ui/popups/PopupController.h"
#include "window/AppWindowFixture.h"

namespace windowtest {
namespace {

// Walks one running app through three popups and then the VIP scene, in a single test. Each popup
// is opened, given time by Settled, captured with Shot and judged at offsets from the centres of
// its named objects; CloseAll then empties the popup controller, so that Last finds the next popup
// and not the one before. At reads one pixel for a colour check, while Ink counts dark pixels to
// show that text is drawn. The VIP scene's pixels are read at fixed window positions instead.
class EconomyWindow : public AppWindowFixture {
protected:
    // The y of p counts upwards and the shot's rows run down from the top, so y is turned over
    // here. dy is added after that and moves down the picture: (-60, 15) is 60 pixels left of p
    // and 15 below it.
    static platform::Rgba At(const platform::Texture& shot, engine::Vector2 p, int dx = 0,
                             int dy = 0) {
        return shot.PixelAt(static_cast<int>(p.x) + dx, shot.height - static_cast<int>(p.y) + dy);
    }
    // Dark pixels (ink) in a box around the object's centre.
    static int Ink(const platform::Texture& shot, engine::SceneObject& object, int w, int h) {
        const engine::Vector2 c = CenterOf(object);
        int ink = 0;
        // Both loops leave out their upper end, so w = 60 and h = 12 cover 120 by 24 pixels, 2880
        // in all. Only red is tested: dark text counts, but white or bright red text would not.
        for (int dy = -h; dy < h; ++dy)
            for (int dx = -w; dx < w; ++dx)
                ink += At(shot, c, dx, dy).r < 120 ? 1 : 0;
        return ink;
    }
    bool Settled() {
        int frames = 0;
        // The condition turns true on its 91st call, so this is a plain wait that gives an opening
        // popup time to reach its resting place.
        return RunUntil([&] { return ++frames > 90; });
    }
    krvo::BasePopup* Last() { return krvo::PopupController::Instance()->GetLastPopup(); }
    void CloseAll() {
        krvo::PopupController::Instance()->HideAnyPopup();
        ASSERT_TRUE(RunUntil([] { return !krvo::PopupController::Instance()->HasActivePopup(); }));
    }
};

TEST_F(EconomyWindow, TheShopPiggyBankOfferAndVipSceneAreDrawn) {
    ASSERT_TRUE(RunUntil(HomeAndConnected)) << "stuck on " << Scene();
    ASSERT_TRUE(CloseDailyBonus());

    krvo::ShopPopup::ShowPopup(krvo::ShopPopup::CHIP_INDEX);
    ASSERT_TRUE(Settled());
    platform::Texture shop = Shot("shop");
    engine::SceneObject* row = Last()->Object().FindChild("PopupView/Tabs/ChipContent/Contain");
    ASSERT_NE(row, nullptr);
    ASSERT_GE(row->Children().size(), 5u);
    engine::SceneObject& item = *row->Children()[0];
    const platform::Rgba buy = At(shop, CenterOf(*item.FindChild("BuyButton")), -60, 15);
    EXPECT_GT(buy.g, 150) << "the buy button's colour";
    EXPECT_LT(buy.r, 80);
    EXPECT_GT(Ink(shop, *item.FindChild("ChipText"), 60, 12), 30) << "the pack's amount";
    CloseAll();

    krvo::FirstPurchasePopup::ShowPopup();
    ASSERT_TRUE(Settled());
    platform::Texture offer = Shot("first_purchase");
    const platform::Rgba banner =
        At(offer, CenterOf(*Last()->Object().FindChild("PopupView/Banner")), -250, 0);
    EXPECT_GT(banner.r, 180) << "the offer's gold banner";
    EXPECT_LT(banner.b, 90);
    EXPECT_GT(Ink(offer, *Last()->Object().FindChild("PopupView/ChipBox"), 150, 20), 30);
    CloseAll();

    krvo::SaveMoneyPopup::ShowPopup();
    ASSERT_TRUE(Settled());
    platform::Texture piggy = Shot("piggy");
    const platform::Rgba pig = At(piggy, CenterOf(*Last()->Object().FindChild("PopupView/Pig")));
    EXPECT_GT(pig.r, 200) << "the pig";
    EXPECT_GT(pig.b, 120);
    const platform::Rgba bar =
        At(piggy, CenterOf(*Last()->Object().FindChild("PopupView/SaveMoneyPercentBox")), 200, 10);
    EXPECT_LT(bar.r, 90) << "the bar's dark back";
    EXPECT_GT(Ink(piggy, *Last()->Object().FindChild("PopupView/LevelText"), 100, 14), 20);
    CloseAll();

    Controller().GotoVip();
    ASSERT_TRUE(RunUntil([] { return Scene() == "VIP"; })) << "stuck on " << Scene();
    ASSERT_TRUE(Settled());
    platform::Texture vip = Shot("vip");
    // Counted from the top left, for a window of 1280 by 720 with its centre at (640, 360): this
    // is pixel (240, 510). Another window size would need new numbers here and in the two reads
    // below.
    const platform::Rgba card = vip.PixelAt(640 - 400, 360 + 150);
    EXPECT_GT(card.r, 220) << "the level's card";
    EXPECT_GT(card.g, 200);
    const platform::Rgba back = vip.PixelAt(20, 700);
    EXPECT_LT(back.r, 80) << "the scene's background";
    const platform::Rgba progress = vip.PixelAt(640 - 330, 720 - 50);
    EXPECT_GT(progress.r + progress.g, 60) << "the progress bar";
}

}  // namespace
}  // namespace windowtest
