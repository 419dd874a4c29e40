// The daily wheel and leaderboard scenes, the shop's free-rewards tab and the reward and
// referral popups drawn in the app's window on a private display: a few pixels of each show
// that the layout is really on screen.
#include <functional>
#include <string>

#include "backend/WebserviceManager.h"
#include "economy/ShopPopup.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/window/Window.h"
#include "screens/BonusFacebookLoginPopup.h"
#include "screens/DailyWheelPopup.h"
#include "screens/GiftAdsPopup.h"
#include "screens/LeaderboardView.h"
#include "screens/NoMoneyPopup.h"
#include "screens/ReferralSetupView.h"
#include "screens/ReferralsPopup.h"
#include "screens/SetupView.h"
#include "shell/AppWorld.h"
#include "shell/UiDriver.h"
#include "ui/popups/BasePopup.h"
#include "ui/popups/PopupController.h"
#include "window/AppWindowFixture.h"

namespace windowtest {
namespace {

// Opens reward screens in three ways, as whole scenes, as popups through the popup controller and
// as a view instantiated by hand, then captures the window and probes a few pixels. Each route
// ends in a fixed wait, because a screen that is already active may still be moving or fading.
// Colours are checked as loose channel limits at offsets from a widget's centre, and text as a
// count of dark pixels. The probes depend on the layout, so moving a widget's parts can fail a
// test although the screen still works.
class RewardScreensWindow : public AppWindowFixture {
protected:
    void SetUp() override {
        AppWindowFixture::SetUp();
        // Assertions and skips in the base SetUp leave that function but not this one, so the
        // state is checked before the app is used.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(RunUntil(HomeAndConnected)) << "stuck on " << Scene();
        ASSERT_TRUE(CloseDailyBonus());
        // Points the REST calls at the fixture's own server on this machine, before a test opens a
        // screen that may load data.
        krvo::WebserviceManager::SetRestfulHost("127.0.0.1", httpPort);
    }
    // The lambda counts polls, and the wait ends on the first one past the given number: Wait(90)
    // on the 91st.
    void Wait(int frames) {
        int n = 0;
        ASSERT_TRUE(RunUntil([&] { return ++n > frames; }));
    }
    krvo::BasePopup* ShowAndSettle(const std::function<void()>& open, std::string_view name) {
        open();
        krvo::PopupController* popups = krvo::PopupController::Instance();
        // EXPECT rather than ASSERT, since an ASSERT can't be used in a function that returns a
        // value. A popup that never opens is recorded here, and the callers then test the pointer
        // for null.
        EXPECT_TRUE(RunUntil([&] { return popups->IsActive(name); }));
        Wait(90);
        return popups->GetLastPopup();
    }
    static platform::Rgba At(const platform::Texture& shot, engine::SceneObject& object, int dx = 0,
                             int dy = 0) {
        const engine::Vector2 c = CenterOf(object);
        // The y axis is turned over for the picture's rows. With a height of 720 and a centre at
        // 360, dy 20 reads row 340 and dy -60 reads row 420.
        return shot.PixelAt(static_cast<int>(c.x) + dx, shot.height - static_cast<int>(c.y) - dy);
    }
    // Pixels in a box around the widget's centre far from the given background: drawn text.
    static int Ink(const platform::Texture& shot, engine::SceneObject& object, int halfWidth,
                   int halfHeight, bool darkInk = true) {
        int ink = 0;
        for (int dy = -halfHeight; dy < halfHeight; ++dy) {
            for (int dx = -halfWidth; dx < halfWidth; ++dx) {
                const platform::Rgba p = At(shot, object, dx, dy);
                // Red alone decides, whatever the other channels hold: dark ink is below 120,
                // light ink above 200. A green button face with red under 90 would count as dark
                // ink too, so the box has to stay on a light ground.
                ink += (darkInk ? p.r < 120 : p.r > 200) ? 1 : 0;
            }
        }
        return ink;
    }
    static engine::SceneObject& InScene(std::string_view path) {
        // The current scene's name is put in front at the time of the call, so "Wheel/Pointer"
        // becomes "DailyWheel/Wheel/Pointer". Call it after the scene has changed.
        engine::SceneObject* found = krvo::UiDriver::Find(Scene() + "/" + std::string(path));
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
};

TEST_F(RewardScreensWindow, TheDailyWheelIsDrawn) {
    Controller().GotoDailyWheel();
    ASSERT_TRUE(RunUntil([] { return Scene() == "DailyWheel"; }));
    Wait(60);
    const platform::Texture shot = Shot("daily_wheel");
    // Read 60 below the axis, on the face of the disc. High red and green with low blue is what
    // separates gold from white.
    const platform::Rgba disc = At(shot, InScene("Wheel/RotateAxis"), 0, -60);
    EXPECT_GT(disc.r, 220) << "the gold disc";
    EXPECT_GT(disc.g, 170);
    EXPECT_LT(disc.b, 120);
    // The box is 40 x 28, or 1120 pixels, and more than 10 dark ones are enough: the test wants to
    // know that a value is written, not which one.
    EXPECT_GT(Ink(shot, InScene("Wheel/RotateAxis/ChipItemText0"), 20, 14), 10)
        << "a segment's value";
    const platform::Rgba pointer = At(shot, InScene("Wheel/Pointer"));
    EXPECT_GT(pointer.r, 180);
    EXPECT_LT(pointer.g, 80);
    // Left of and above the button's centre, to hit its green face and not the label.
    const platform::Rgba spin = At(shot, InScene("SpinningButton"), -100, 30);
    EXPECT_GT(spin.g, 130) << "the spin button";
    EXPECT_LT(spin.r, 90);
}

TEST_F(RewardScreensWindow, TheLeaderboardShowsItsRowsAndTabs) {
    Controller().GotoLeaderboard();
    ASSERT_TRUE(RunUntil([] { return Scene() == "Leaderboard"; }));
    auto* view = engine::FindObjectOfType<krvo::LeaderboardView>();
    ASSERT_NE(view, nullptr);
    // The rows arrive after the scene has loaded. Taking Items()[0] below before this wait could
    // index an empty list.
    ASSERT_TRUE(RunUntil([&] { return !view->Box(0)->Items().empty(); }));
    Wait(90);
    const platform::Texture shot = Shot("leaderboard");
    engine::SceneObject& row = view->Box(0)->Items()[0]->Object();
    const platform::Rgba face = At(shot, row, -200, 25);
    // The player's own row (the only one here) is light gold.
    EXPECT_GT(face.r, 220) << "the row's light face";
    EXPECT_GT(face.g, 200);
    EXPECT_GT(Ink(shot, *row.FindChild("ChipText"), 60, 14), 10) << "the chips of the row";
    // The blue limit matters most here: the row's face is light as well, and a missing icon would
    // have to be told from it by its blue.
    const platform::Rgba gold = At(shot, *row.FindChild("PositionBox/RankIcon"));
    EXPECT_GT(gold.r, 200) << "the first place's mark";
    EXPECT_LT(gold.b, 80);
    const platform::Rgba tab = At(shot, InScene("Tabs/EloTab"), -70, 20);
    EXPECT_GT(tab.g, 130) << "a tab button";
}

TEST_F(RewardScreensWindow, TheFreeRewardsTabHoldsItsBoxes) {
    // Opens the shop directly on its free tab, so no tab button has to be tapped before
    // FreeContent is drawn.
    krvo::BasePopup* shop =
        ShowAndSettle([] { krvo::ShopPopup::ShowPopup(krvo::ShopPopup::FREE_INDEX); }, "ShopPopup");
    ASSERT_NE(shop, nullptr);
    const platform::Texture shot = Shot("shop_free");
    engine::SceneObject& content = *shop->Object().FindChild("PopupView/Tabs/FreeContent");
    for (const char* name : {"RewardBox", "HelperBox", "ShareBox"}) {
        engine::SceneObject& box = *content.FindChild(name);
        // The same offset, 90 left and 140 up, is used for the three cards, so they have to share
        // a size and keep that corner bare.
        const platform::Rgba face = At(shot, box, -90, 140);
        EXPECT_GT(face.r, 220) << name << "'s light card";
        EXPECT_GT(Ink(shot, *box.FindChild("Title"), 60, 12), 10) << name << "'s title";
    }
    const platform::Rgba button = At(shot, *content.FindChild("RewardBox/RewardButton"), -70, 20);
    EXPECT_GT(button.g, 130);
    EXPECT_LT(button.r, 90);
}

TEST_F(RewardScreensWindow, TheRewardAndReferralPopupsAreDrawn) {
    // One row for each popup: the name waits for it and names its picture, the function opens it,
    // and the last field is the child whose green face is probed. A new popup needs a green button
    // with bare face at (-60, 20).
    const struct {
        const char* name;
        std::function<void()> open;
        const char* button;
    } popups[] = {
        {krvo::GiftAdsPopup::NAME, [] { krvo::GiftAdsPopup::ShowPopup(); }, "ClaimButton"},
        {krvo::DailyWheelPopup::NAME,
         [] { krvo::PopupController::Instance()->ShowPopup(krvo::DailyWheelPopup::NAME); },
         "SpinningButton"},
        {krvo::ReferralsPopup::NAME, [] { krvo::ReferralsPopup::ShowPopup({}); }, "Skip"},
        {krvo::BonusFacebookLoginPopup::NAME,
         [] { krvo::PopupController::Instance()->ShowPopup(krvo::BonusFacebookLoginPopup::NAME); },
         "LoginFacebookButton"},
        {krvo::NoMoneyPopup::NAME,
         [] { krvo::PopupController::Instance()->ShowPopup(krvo::NoMoneyPopup::NAME); },
         "ShopButton"},
    };
    for (const auto& p : popups) {
        // Adds the popup's name to failures inside the loop, which would otherwise all point to
        // the same lines.
        SCOPED_TRACE(p.name);
        krvo::BasePopup* popup = ShowAndSettle(p.open, p.name);
        ASSERT_NE(popup, nullptr);
        const platform::Texture shot = Shot(p.name);
        engine::SceneObject& view = *popup->Object().FindChild("PopupView");
        engine::SceneObject* title = view.FindChild("Title");
        // A popup without a Title child is accepted and goes on to the button check, while one
        // that has a title must show more than 20 dark pixels in it.
        if (title != nullptr) {
            EXPECT_GT(Ink(shot, *title, 80, 14), 20) << "the title";
        }
        const platform::Rgba button = At(shot, *view.FindChild(p.button), -60, 20);
        EXPECT_GT(button.g, 130) << "the button " << p.button;
        EXPECT_LT(button.r, 90);
        // The popup is closed and given time to go, so that the next round's capture and
        // GetLastPopup() deal with the next popup alone.
        krvo::PopupController::Instance()->HideAnyPopup();
        Wait(60);
    }
}

TEST_F(RewardScreensWindow, TheReferralStepIsDrawn) {
    // This step is no popup, so the controller can't open it. The prefab is loaded by its resource
    // path and placed under the current scene's root, where it is drawn with the scene.
    engine::SceneObject& step =
        engine::Instantiate(*engine::Resources::Load(std::string(krvo::SetupView::RESOURCE_FOLDER) +
                                                     krvo::ReferralSetupView::REFERRALS_SETUP_VIEW),
                            krvo::UiDriver::Find(Scene()));
    step.GetComponent<krvo::ReferralSetupView>()->Show({});
    // There is no active state to ask for on this route, so a fixed number of polls stands in for
    // it before the capture.
    Wait(90);
    const platform::Texture shot = Shot("referral_step");
    engine::SceneObject& panel = *step.FindChild("Panel");
    // Far below the centre, at 260 down, to read the panel itself and not the widgets on it.
    EXPECT_GT(At(shot, panel, 0, -260).r, 220) << "the light panel";
    EXPECT_GT(Ink(shot, *panel.FindChild("Title"), 80, 14), 20);
    const platform::Rgba skip = At(shot, *panel.FindChild("Skip"), -60, 20);
    EXPECT_GT(skip.g, 130);
}

}  // namespace
}  // namespace windowtest
