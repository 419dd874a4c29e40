// The house ad on home, its question, and the store buttons of the options, drawn in the app's
// window on a private display: a few pixels of each show that they are really on screen.
#include <cstdlib>
#include <functional>
#include <string>

#include "economy/AdsCenterView.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/services/Ads.h"
#include "platform/services/Services.h"
#include "platform/window/Window.h"
#include "screens/OptionPopup.h"
#include "shell/UiDriver.h"
#include "ui/popups/BasePopup.h"
#include "ui/popups/PopupController.h"
#include "window/AppWindowFixture.h"

namespace windowtest {
namespace {

class HouseAdsWindow : public AppWindowFixture {
protected:
    void SetUp() override {
        AppWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The network's banner lies over the bottom bar on home; kept unloaded, it leaves the
        // house ad to be seen.
        dynamic_cast<platform::LocalAds&>(platform::Services::Ads()).HoldLoads(true);
        ASSERT_TRUE(RunUntil(HomeAndConnected)) << "stuck on " << Scene();
        ASSERT_TRUE(CloseDailyBonus());
        Settle();
    }
    void Settle(int frames = 90) {
        int n = 0;
        ASSERT_TRUE(RunUntil([&] { return ++n > frames; }));
    }
    static platform::Rgba At(const platform::Texture& shot, engine::SceneObject& object, int dx = 0,
                             int dy = 0) {
        const engine::Vector2 c = CenterOf(object);
        return shot.PixelAt(static_cast<int>(c.x) + dx, shot.height - static_cast<int>(c.y) - dy);
    }
    // Pixels around the centre that differ from the one at the box's left edge: drawn text.
    static int Ink(const platform::Texture& shot, engine::SceneObject& object, int halfWidth,
                   int halfHeight) {
        const platform::Rgba ground = At(shot, object, -halfWidth, 0);
        int ink = 0;
        for (int dy = -halfHeight; dy < halfHeight; ++dy)
            for (int dx = -halfWidth; dx < halfWidth; ++dx) {
                const platform::Rgba p = At(shot, object, dx, dy);
                ink += std::abs(p.r - ground.r) + std::abs(p.g - ground.g) > 60 ? 1 : 0;
            }
        return ink;
    }
    krvo::BasePopup* Popup(std::string_view name, const std::function<void()>& open) {
        open();
        krvo::PopupController* popups = krvo::PopupController::Instance();
        EXPECT_TRUE(RunUntil([&] { return popups->IsActive(name); }));
        Settle();
        return popups->GetLastPopup();
    }
};

TEST_F(HouseAdsWindow, TheHouseAdSitsInTheBottomBarAndAsksBeforeOpening) {
    engine::SceneObject* found = krvo::UiDriver::Find("Home/AdsCenterView");
    ASSERT_NE(found, nullptr);
    auto* view = found->GetComponent<krvo::AdsCenterView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(RunUntil([&] { return view->GetImage()->Object().ActiveSelf(); }));
    Settle(10);
    const platform::Texture shot = Shot("house-ad");
    // The seeded pictures are not reachable here, so the built-in picture shows: orange.
    for (int dx : {-120, 0, 120}) {
        const platform::Rgba picture = At(shot, *found, dx, 0);
        EXPECT_GT(picture.r, 200) << dx;
        EXPECT_GT(picture.g, 110) << dx;
        EXPECT_LT(picture.g, 170) << dx;
        EXPECT_LT(picture.b, 80) << dx;
    }
    const platform::Rgba bar = At(shot, *found, 0, 40);
    EXPECT_LT(bar.r + bar.g + bar.b, 150) << "the dark bottom bar above the ad";

    ClickAt(CenterOf(*found));
    krvo::PopupController* popups = krvo::PopupController::Instance();
    ASSERT_TRUE(RunUntil([&] { return popups->IsActive("ConfirmPopup"); }));
    Settle();
    const platform::Texture question = Shot("house-ad-question");
    engine::SceneObject& popupView = *popups->GetLastPopup()->Object().FindChild("PopupView");
    EXPECT_GT(Ink(question, *popupView.FindChild("OkeButton"), 60, 14), 20);
    const platform::Rgba panel = At(question, popupView, 0, 0);
    EXPECT_GT(panel.r + panel.g + panel.b, 600) << "the light panel of the question";
}

TEST_F(HouseAdsWindow, TheOptionsEndWithTheRatingAndPublisherButtons) {
    krvo::BasePopup* options =
        Popup(krvo::OptionPopup::OPTION_POPUP, [] { krvo::OptionPopup::ShowPopup(); });
    ASSERT_NE(options, nullptr);
    engine::SceneObject& list = *options->Object().FindChild("PopupView/Scroll/List");
    // Scrolled to the end of the list.
    dynamic_cast<engine::RectTransform&>(list.GetTransform()).SetAnchoredPosition({0, 80});
    Settle(10);
    const platform::Texture shot = Shot("options-end");
    for (const char* name : {"RatingButton", "PublisherButton"}) {
        SCOPED_TRACE(name);
        engine::SceneObject& button = *list.FindChild(name);
        const platform::Rgba face = At(shot, button, -120, 22);
        EXPECT_GT(face.g, 130);
        EXPECT_LT(face.r, 90);
        EXPECT_GT(Ink(shot, *button.FindChild("Text"), 100, 14), 20) << "a blank caption";
    }
}

}  // namespace
}  // namespace windowtest
