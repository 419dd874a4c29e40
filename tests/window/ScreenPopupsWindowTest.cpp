// The options hub, the registration popup and the check-in calendar drawn in the app's window
// on a private display: a few pixels of each show that the layout is really on screen.
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/ui/RectTransform.h"
#include "platform/window/Window.h"
#include "screens/NewDailyBonusPopup.h"
#include "screens/OptionPopup.h"
#include "screens/RegisterPopup.h"
#include "shell/AppWorld.h"
#include "ui/popups/BasePopup.h"
#include "ui/popups/PopupController.h"
#include "window/AppWindowFixture.h"

namespace windowtest {
namespace {

// Opens the options and registration popups through the controller, and waits for the check-in
// calendar that comes up by itself, then probes captured pixels for colours and text. The two
// tests want opposite starts: one closes the calendar first, the other needs it open, so SetUp
// leaves it alone. A popup counts as ready after it is active and a further run of polls has
// passed. Offsets are measured from widget centres with y going up.
class ScreenPopupsWindow : public AppWindowFixture {
protected:
    void SetUp() override {
        AppWindowFixture::SetUp();
        // The base SetUp may have skipped or failed, and that returns from the base function
        // alone. Going on would wait for an app that isn't running.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(RunUntil(HomeAndConnected)) << "stuck on " << Scene();
    }

    // Opens the popup and waits until its show effect has ended.
    krvo::BasePopup* ShowAndSettle(const std::function<void()>& open, std::string_view name) {
        open();
        krvo::PopupController* popups = krvo::PopupController::Instance();
        // A function with a return value can't use ASSERT, so a timeout is recorded here and the
        // callers check the returned pointer.
        EXPECT_TRUE(RunUntil([&] { return popups->IsActive(name); }));
        int settle = 0;
        // Becoming active comes before the show effect ends. The counter lets 90 polls pass and
        // stops on the 91st, so the picture shows the popup at rest.
        EXPECT_TRUE(RunUntil([&] { return ++settle > 90; }));
        return popups->GetLastPopup();
    }
    // The pixel at an offset from the widget's centre (screen y up).
    static platform::Rgba At(const platform::Texture& shot, engine::SceneObject& object, int dx = 0,
                             int dy = 0) {
        const engine::Vector2 c = CenterOf(object);
        // Subtracting from the height turns upward screen y into a row counted from the top: with
        // a height of 720, a centre at 360 and dy -150, row 510 is read.
        return shot.PixelAt(static_cast<int>(c.x) + dx, shot.height - static_cast<int>(c.y) - dy);
    }
    // Dark pixels in a box around the widget's centre: drawn text.
    static int Ink(const platform::Texture& shot, engine::SceneObject& object, int halfWidth,
                   int halfHeight) {
        int ink = 0;
        for (int dy = -halfHeight; dy < halfHeight; ++dy) {
            for (int dx = -halfWidth; dx < halfWidth; ++dx) {
                // Only red is looked at, so saturated green or blue counts as dark as well. Use it
                // where text stands on a light ground, as the titles here do.
                ink += At(shot, object, dx, dy).r < 120 ? 1 : 0;
            }
        }
        return ink;
    }
};

TEST_F(ScreenPopupsWindow, TheOptionsAndTheRegistrationPopupAreDrawn) {
    // The calendar has to go first, or it would still be open when the options are shown and
    // captured.
    ASSERT_TRUE(CloseDailyBonus());
    krvo::BasePopup* options =
        ShowAndSettle([] { krvo::OptionPopup::ShowPopup(); }, krvo::OptionPopup::OPTION_POPUP);
    ASSERT_NE(options, nullptr);
    const platform::Texture shot = Shot("options");
    engine::SceneObject& view = *options->Object().FindChild("PopupView");
    engine::SceneObject& logout = *view.FindChild("Scroll/List/LogoutButton");
    engine::SceneObject& gift = *view.FindChild("Scroll/List/GiftCodeButton");
    // Both list buttons are read at the same place, 120 left and 22 up, away from the label.
    // Logout must be red there and the gift code button green, which also shows that the two
    // aren't drawn alike.
    const platform::Rgba red = At(shot, logout, -120, 22);
    EXPECT_GT(red.r, 150);
    EXPECT_LT(red.g, 90);
    const platform::Rgba green = At(shot, gift, -120, 22);
    EXPECT_GT(green.g, 130);
    EXPECT_LT(green.r, 90);
    EXPECT_GT(Ink(shot, *view.FindChild("Title"), 80, 14), 40) << "the title is blank";
    const platform::Rgba panel = At(shot, view, 0, -290);
    EXPECT_GT(panel.r, 230) << "the light panel below the list";

    // Closes the options without a wait of its own. The settling time inside the next
    // ShowAndSettle covers the closing as well as the opening.
    krvo::PopupController::Instance()->HideAnyPopup();
    krvo::BasePopup* reg =
        ShowAndSettle([] { krvo::RegisterPopup::ShowPopup(); }, krvo::RegisterPopup::NAME_POPUP);
    ASSERT_NE(reg, nullptr);
    const platform::Texture form = Shot("register");
    engine::SceneObject& regView = *reg->Object().FindChild("PopupView");
    for (const char* field : {"UserNameInput", "PassInput", "ConfimPassInput"}) {
        // Read 150 right of the centre, in the empty part of the input. The limit of 245 is
        // stricter than the 230 used for the panel, so a merely light ground doesn't pass.
        const platform::Rgba white = At(form, *regView.FindChild(field), 150, 0);
        EXPECT_GT(white.r, 245) << field;
        EXPECT_GT(white.b, 245) << field;
    }
    const platform::Rgba button = At(form, *regView.FindChild("RegisterButton"), -70, 20);
    EXPECT_GT(button.g, 130);
    EXPECT_LT(button.r, 90);
    EXPECT_GT(Ink(form, *regView.FindChild("Title"), 80, 14), 40);
}

TEST_F(ScreenPopupsWindow, TheCheckInCalendarShowsTodayAndItsRewards) {
    krvo::PopupController* popups = krvo::PopupController::Instance();
    ASSERT_TRUE(RunUntil([&] { return popups->IsActive("NewDailyBonusPopup"); }));
    auto* calendar = dynamic_cast<krvo::NewDailyBonusPopup*>(popups->GetLastPopup());
    ASSERT_NE(calendar, nullptr);
    // The popup is active before its data has come. Until this object is switched on there may be
    // no day items to index below.
    ASSERT_TRUE(RunUntil([&] { return calendar->hasDataObject->ActiveSelf(); }));
    int settle = 0;
    ASSERT_TRUE(RunUntil([&] { return ++settle > 90; }));
    const platform::Texture shot = Shot("daily_bonus");
    engine::SceneObject& today = calendar->DailyItems()[0]->Object();
    const engine::Vector2 where = CenterOf(today);
    // An assertion, because the reads below make no sense for a card out of view. The lower limit
    // also leaves room for the -80 offset: a centre at 101 still reads column 21.
    ASSERT_TRUE(where.x > 100 && where.x < 1180) << "today is in view, at " << where.x;
    const platform::Rgba band = At(shot, *today.FindChild("Today"));
    EXPECT_GT(band.r, 200) << "today's gold band";
    EXPECT_GT(band.g, 120);
    EXPECT_LT(band.b, 80);
    const platform::Rgba face = At(shot, today, -80, -150);
    EXPECT_GT(face.r, 230) << "today's light gold face";
    EXPECT_LT(face.b, 200);
    // The same spot as on today's card. Blue must be under 200 there and over 230 here, so one
    // common face colour for both days can't pass.
    const platform::Rgba later = At(shot, calendar->DailyItems()[1]->Object(), -80, -150);
    EXPECT_GT(later.b, 230) << "a later day's light face";
    EXPECT_GT(Ink(shot, *today.FindChild("Title"), 40, 12), 20) << "the day's title";
    engine::SceneObject& claim = *calendar->Object().FindChild("PopupView/Content/ClaimButton");
    const platform::Rgba green = At(shot, claim, -70, 20);
    EXPECT_GT(green.g, 130);
    EXPECT_LT(green.r, 90);
}

}  // namespace
}  // namespace windowtest
