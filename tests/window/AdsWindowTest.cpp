// The local network's banner as the player sees it: a plain rectangle at the bottom of home,
// moved to the bottom left under the options.
#include <cstdlib>

#include "platform/services/Ads.h"
#include "platform/services/Services.h"
#include "screens/OptionPopup.h"
#include "ui/popups/PopupController.h"
#include "window/AppWindowFixture.h"

namespace windowtest {
namespace {

class AdsWindow : public AppWindowFixture {
protected:
    static bool BannerAt(int32_t position) {
        const auto& ads = dynamic_cast<const platform::LocalAds&>(platform::Services::Ads());
        return ads.BannerShown() && ads.BannerPosition() == position;
    }
    // The banner's face (light) inside its dark edge, x and y from the shot's top left.
    static void ExpectBanner(const platform::Texture& shot, int left, const char* where) {
        const int top = shot.height - static_cast<int>(platform::LocalAds::BANNER_HEIGHT);
        const platform::Rgba face = shot.PixelAt(left + 160, top + 25);
        EXPECT_GT(face.r, 225) << where;
        EXPECT_GT(face.g, 225) << where;
        EXPECT_LT(std::abs(face.b - 224), 8) << where;
        const platform::Rgba edge = shot.PixelAt(left + 1, top + 25);
        EXPECT_LT(edge.r, 110) << where;
        EXPECT_GT(edge.b, edge.r) << where;
    }
};

TEST_F(AdsWindow, HomeShowsTheBannerAtTheBottomAndTheOptionsMoveItLeft) {
    ASSERT_TRUE(RunUntil(HomeAndConnected)) << "stuck on " << Scene();
    krvo::PopupController* popups = krvo::PopupController::Instance();
    ASSERT_NE(popups, nullptr);
    popups->HideAnyPopup();
    ASSERT_TRUE(RunUntil([] { return BannerAt(platform::AD_POSITION_BOTTOM); }));
    int settle = 0;
    ASSERT_TRUE(RunUntil([&] { return ++settle > 60; }));  // the closed popups have faded
    ASSERT_TRUE(BannerAt(platform::AD_POSITION_BOTTOM));
    const platform::Texture home = Shot("home_banner");
    ExpectBanner(home, 480, "bottom");
    // Left of the banner, home's own bottom bar shows through.
    const platform::Rgba beside = home.PixelAt(400, home.height - 25);
    EXPECT_FALSE(beside.r > 225 && beside.g > 225) << "the banner is wider than the standard";

    krvo::OptionPopup::ShowPopup();
    ASSERT_TRUE(RunUntil([] { return BannerAt(platform::AD_POSITION_BOTTOM_LEFT); }));
    settle = 0;
    ASSERT_TRUE(RunUntil([&] { return ++settle > 60; }));  // the popup's show effect has ended
    const platform::Texture options = Shot("options_banner");
    ExpectBanner(options, 0, "bottom left");
    popups->HideAnyPopup();
    ASSERT_TRUE(RunUntil([] { return BannerAt(platform::AD_POSITION_BOTTOM); }));
}

}  // namespace
}  // namespace windowtest
