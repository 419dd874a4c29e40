// The border store scene and its detail popup drawn in the app's window on a private display:
// a few pixels show the items coloured by type, their prices and the popup's buy button.
#include <cstdlib>
#include <string>

#include "economy/AvatarBorderStoreBox.h"
#include "economy/BorderDetailPopup.h"
#include "platform/engine/SceneObject.h"
#include "platform/window/Window.h"
#include "shell/AppWorld.h"
#include "ui/popups/BasePopup.h"
#include "ui/popups/PopupController.h"
#include "window/AppWindowFixture.h"

namespace windowtest {
namespace {

class BorderShopWindow : public AppWindowFixture {
protected:
    // A positive dy moves up the screen, as it is subtracted from the flipped row: in a shot 720
    // high, a centre at y 500 with dy 20 reads row 200.
    static platform::Rgba At(const platform::Texture& shot, engine::SceneObject& object, int dx = 0,
                             int dy = 0) {
        const engine::Vector2 c = CenterOf(object);
        return shot.PixelAt(static_cast<int>(c.x) + dx, shot.height - static_cast<int>(c.y) - dy);
    }
    // Counts pixels with red below 120, so it finds dark writing on a lighter ground. The upper
    // bounds are left out: half sizes of 30 and 10 cover 60 by 20, or 1200 pixels.
    static int Ink(const platform::Texture& shot, engine::SceneObject& object, int halfWidth,
                   int halfHeight) {
        int ink = 0;
        for (int dy = -halfHeight; dy < halfHeight; ++dy) {
            for (int dx = -halfWidth; dx < halfWidth; ++dx) {
                ink += At(shot, object, dx, dy).r < 120 ? 1 : 0;
            }
        }
        return ink;
    }
    // Lets the app run for a while by a condition that turns true on poll count + 1. It returns
    // nothing because ASSERT_TRUE can only be used in a void function.
    void Frames(int count) {
        int n = 0;
        ASSERT_TRUE(RunUntil([&] { return ++n > count; }));
    }
};

TEST_F(BorderShopWindow, TheStoreAndTheDetailPopupAreDrawn) {
    ASSERT_TRUE(RunUntil(HomeAndConnected)) << "stuck on " << Scene();
    ASSERT_TRUE(CloseDailyBonus());
    Controller().GotoStore();
    ASSERT_TRUE(RunUntil([] { return Scene() == "BorderShop"; }));
    krvo::AvatarBorderStoreBox* box = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        // The search is repeated on each poll because the box may not be there when the scene's
        // name changes. Five items are awaited since Item(4) is read below.
        box = engine::FindObjectOfType<krvo::AvatarBorderStoreBox>();
        return box != nullptr && box->ItemCount() >= 5;
    }));
    Frames(60);
    platform::Texture shot = Shot("border_shop");
    engine::SceneObject& normal = box->Item(0)->Object();  // border_1, NORMAL: grey
    const platform::Rgba grey = At(shot, normal, -65, 0);
    EXPECT_GT(grey.r, 110) << "the normal item's grey";
    // Brightness alone would also pass for a reddish tint; red and blue lying close together is
    // what makes it grey.
    EXPECT_LT(std::abs(grey.r - grey.b), 40);
    engine::SceneObject& superRare = box->Item(4)->Object();  // border_5, SUPER_RARE: purple
    const platform::Rgba purple = At(shot, superRare, -65, 0);
    // Purple is judged by its distance from green rather than by exact values: (150, 60, 200)
    // would pass, as 200 is over 140 and 150 is over 110.
    EXPECT_GT(purple.b, purple.g + 80) << "the super-rare item's purple";
    EXPECT_GT(purple.r, purple.g + 50);
    EXPECT_GT(Ink(shot, *normal.FindChild("Gem"), 30, 10), 10) << "the price";
    const platform::Rgba back = shot.PixelAt(20, 20);
    EXPECT_LT(back.r, 70) << "the scene's dark background";

    // The popup gets the data of the same super-rare item whose colour was checked in the store.
    krvo::BorderDetailPopup::ShowPopup(box->Item(4)->BorderShopData(), {});
    krvo::PopupController* popups = krvo::PopupController::Instance();
    ASSERT_TRUE(
        RunUntil([&] { return popups->IsActive(krvo::BorderDetailPopup::BORDER_DETAIL_POPUP); }));
    // A popup counts as active while its show effect may still be moving it, so the shot waits
    // until it has come to rest.
    Frames(90);
    engine::SceneObject* view = popups->GetLastPopup()->Object().FindChild("PopupView");
    ASSERT_NE(view, nullptr);
    shot = Shot("border_detail");
    // Left of and above the button's centre, clear of the caption in its middle.
    const platform::Rgba buy = At(shot, *view->FindChild("BuyButton"), -70, 20);
    EXPECT_GT(buy.g, 130) << "the buy button";
    EXPECT_LT(buy.r, 90);
    EXPECT_GT(Ink(shot, *view->FindChild("TypeText"), 80, 14), 30) << "the type's title";
    EXPECT_GT(Ink(shot, *view->FindChild("GemObject/Gem"), 40, 10), 10) << "the price";
    const platform::Rgba shelf = At(shot, *view->FindChild("BorderBack"), -90, 0);
    EXPECT_LT(shelf.r, 80) << "the border's dark back";
}

}  // namespace
}  // namespace windowtest
