// The lottery scene and its winner popup drawn in the app's window on a private display: the
// ticket area with its silver cover centre left (and the cover's scratched pixels redrawn),
// the latest draw top right, the feed on the right, the shop along the bottom, and the popup's
// jackpot mark and numbers.
#include <string>
#include "platform/engine/Time.h"

#include "backend/AccountManager.h"
#include "devserver/webservice/LotteryBook.h"
#include "minigames/EraseImage.h"
#include "minigames/LuckyTicket.h"
#include "minigames/LuckyTicketScenes.h"
#include "minigames/LuckyTicketService.h"
#include "minigames/LuckyTicketWinnerPopup.h"
#include "minigames/MyLuckyTicketBox.h"
#include "platform/engine/Clock.h"
#include "platform/engine/SceneObject.h"
#include "shell/AppWorld.h"
#include "shell/UiDriver.h"
#include "ui/popups/PopupController.h"
#include "window/AppWindowFixture.h"

namespace windowtest {
namespace {

// Seeds lottery tickets and a claimed jackpot in the local web server, opens the lottery scene or
// its winner popup, and checks single pixels and small boxes of a captured window picture. Widgets
// are found by path, their centres taken in screen coordinates with y going up, and the probes
// placed at fixed offsets from there, so a layout or colour change moves what they hit. The data
// has to be on the server before the scene opens, and the scene has to settle before the capture.
// Some samples serve twice, as a colour check and as the background against which drawn text is
// counted.
class LuckyTicketWindow : public AppWindowFixture {
protected:
    void SetUp() override {
        AppWindowFixture::SetUp();
        // A skip or a failed assertion in the base SetUp returns from that function alone, so
        // without this check the waits below would run on a fixture that never came up.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(RunUntil(HomeAndConnected)) << "stuck on " << Scene();
        // The daily bonus popup opens by itself on the home screen and would otherwise lie over
        // what the tests capture.
        ASSERT_TRUE(CloseDailyBonus());
    }
    // The condition counts its own calls, so Wait(60) ends on the 61st poll. A failure in here
    // ends the helper and marks the test failed, but the caller carries on.
    void Wait(int frames) {
        int n = 0;
        ASSERT_TRUE(RunUntil([&] { return ++n > frames; }));
    }
    // Screen y grows upwards while picture rows count from the top, hence the flip. With a height
    // of 720 and a y of 360, dy 0 reads row 359 and dy 18 reads row 341, so a positive dy looks
    // higher up.
    static platform::Rgba At(const platform::Texture& shot, engine::Vector2 screen, int dx = 0,
                             int dy = 0) {
        return shot.PixelAt(static_cast<int>(screen.x) + dx,
                            shot.height - 1 - static_cast<int>(screen.y) - dy);
    }
    static platform::Rgba At(const platform::Texture& shot, engine::SceneObject& object, int dx = 0,
                             int dy = 0) {
        return At(shot, CenterOf(object), dx, dy);
    }
    // Pixels in a box around a screen point unlike the colour there first: drawn text or art.
    static int Ink(const platform::Texture& shot, engine::Vector2 at, int halfWidth, int halfHeight,
                   platform::Rgba background) {
        // The box is half open: a half size of 100 by 16 covers 200 x 32 = 6400 pixels, with the
        // last column at +99 and the last row at +15.
        int ink = 0;
        for (int dy = -halfHeight; dy < halfHeight; ++dy) {
            for (int dx = -halfWidth; dx < halfWidth; ++dx) {
                const platform::Rgba p = At(shot, at, dx, dy);
                // The three channel differences are added before the comparison. Differences of
                // 20, 20 and 20 make 60 and still count as background, while 21, 20 and 20 make 61
                // and count as ink.
                ink += std::abs(p.r - background.r) + std::abs(p.g - background.g) +
                                   std::abs(p.b - background.b) >
                               60
                           ? 1
                           : 0;
            }
        }
        return ink;
    }
    // A mid grey: red from 151 to 204, green within 9 of it and blue within 24. Cream or white
    // fails on red, and gold fails on the gap between red and blue.
    static bool Silver(platform::Rgba p) {
        return p.r > 150 && p.r < 205 && std::abs(p.r - p.b) < 25 && std::abs(p.r - p.g) < 10;
    }
    static bool Gold(platform::Rgba p) { return p.r > 220 && p.g > 170 && p.b < 110; }
    static engine::SceneObject& InScene(std::string_view path) {
        engine::SceneObject* found = krvo::UiDriver::Find("LuckyTicket/" + std::string(path));
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
};

TEST_F(LuckyTicketWindow, TheSceneShowsTheTicketDrawFeedAndShopWhereTheyBelong) {
    devserver::LotteryBook& lottery = web->Lottery();
    // One clock reading serves the issued tickets, the draw and the claim, so they all carry the
    // same moment.
    const int64_t now = engine::Clock::NowUtcMs();
    lottery.Issue(krvo::AccountManager::Instance().MyAccount.Id(), 3, now);
    // Another player's jackpot: the best row of the feed.
    const std::string other = web->Store().CreateAccount(std::nullopt, std::nullopt, "", "Lan").id;
    lottery.Issue(other, 1, now);
    const int64_t draw = lottery.Current(now, 1'000'000).id;
    // The claim needs the ticket issued to the other account above and the id of the current draw.
    // Rank 0 is the jackpot, the same rank the popup test passes.
    ASSERT_TRUE(lottery.MarkClaimed(lottery.NextUnused(other)->id, other, 0, 1'000'000, draw, now));
    Controller().GotoLuckyTicket();
    ASSERT_TRUE(RunUntil([] { return Scene() == "LuckyTicket"; }));
    auto* box = engine::FindObjectOfType<krvo::MyLuckyTicketBox>();
    ASSERT_NE(box, nullptr);
    // The scene name changes before the ticket is there, and Cover() below is reached through this
    // pointer.
    ASSERT_TRUE(RunUntil([&] { return box->CurrentTicket() != nullptr; }));
    Wait(60);
    krvo::EraseImage& cover = *box->CurrentTicket()->Cover();
    const engine::Vector2 coverCentre = CenterOf(cover.Object());
    EXPECT_LT(coverCentre.x, 640) << "the ticket sits left of centre";
    EXPECT_GT(coverCentre.x, 200);

    platform::Texture shot = Shot("lucky_ticket");
    EXPECT_TRUE(Silver(At(shot, coverCentre, 120, 30))) << "the cover over the numbers";
    EXPECT_TRUE(Silver(At(shot, coverCentre, -200, -40)));
    const engine::Vector2 result = CenterOf(InScene("LuckyTicketResultBox"));
    EXPECT_GT(result.x, 640);
    EXPECT_GT(result.y, 360) << "the latest draw top right";
    EXPECT_TRUE(Gold(At(shot, InScene("LuckyTicketResultBox/HasData/Number0"), 0, 18)))
        << "a drawn number";
    // A bare spot of the result box. It is the background for the pot's ink count and, further
    // down, the exact colour the feed's panel has to match.
    const platform::Rgba panel = At(shot, InScene("LuckyTicketResultBox"), 190, -80);
    EXPECT_GT(Ink(shot, CenterOf(InScene("LuckyTicketResultBox/HasData/Pot")), 100, 16, panel), 40)
        << "the pot is written";
    const engine::Vector2 feed = CenterOf(InScene("LuckyTicketWons"));
    EXPECT_GT(feed.x, 900) << "the feed on the right";
    EXPECT_EQ(At(shot, feed, 0, -150), panel) << "its panel";
    engine::SceneObject& best = InScene("LuckyTicketWons/BestPlace");
    const platform::Rgba win = At(shot, best, -190, 0);
    EXPECT_GT(win.r, 130) << "the best row's win background";
    EXPECT_LT(win.g, 80);
    // The box is centred 100 left of the row's middle and spans x from -190 to -11, so it covers
    // the left part of the row where the text stands.
    EXPECT_GT(Ink(shot, CenterOf(best) + engine::Vector2{-100, 0}, 90, 24, win), 40)
        << "its name and numbers";
    for (const char* item : {"Shop/ShopLuckyTicketFreeItem", "Shop/ShopLuckyTicketitem0",
                             "Shop/ShopLuckyTicketitem1", "Shop/ShopLuckyTicketitem2"}) {
        SCOPED_TRACE(item);
        engine::SceneObject& object = InScene(item);
        EXPECT_LT(CenterOf(object).y, 120) << "along the bottom";
        // Sampled at (-130, 45), just outside the ink box below, which spans x from -120 to -1 and
        // y from -40 to 39. The count's own pixels therefore can't become the background.
        const platform::Rgba row = At(shot, object, -130, 45);
        EXPECT_GT(Ink(shot, CenterOf(object) + engine::Vector2{-60, 0}, 60, 40, row), 40)
            << "its count";
    }
    const platform::Rgba buy = At(shot, InScene("Shop/ShopLuckyTicketitem1/BuyButton"), -40, 20);
    EXPECT_GT(buy.g, buy.r) << "the buy button";

    // A stroke across the cover's left half: the window draws the cleared pixels again, and
    // the ticket shows through.
    cover.ScratchPixels(20, 64, true);
    // Both points share the height 64 and run from 20 to 240, which clears the probe at -150 and
    // leaves the one at +150 covered.
    cover.ScratchPixels(240, 64, false);
    // The scratch changes the cover's pixels at once, but the capture shows them after the window
    // has drawn again.
    Wait(1);
    shot = Shot("lucky_ticket_scratched");
    const platform::Rgba under = At(shot, coverCentre, -150, 0);
    EXPECT_FALSE(Silver(under)) << "scratched away";
    // Not being silver would also hold for a black hole in the picture, so the spot must be light
    // as well.
    EXPECT_GT(under.r, 200) << "the cream ticket or a number under it";
    EXPECT_TRUE(Silver(At(shot, coverCentre, 150, 0))) << "the other half is still covered";
}

TEST_F(LuckyTicketWindow, TheWinnerPopupShowsTheJackpotMarkTheWinAndTheNumbers) {
    krvo::LuckyTicketService::LuckyClaimResult result;
    result.winRank = 0;
    result.chipWin = 1'234'567;
    result.ticketNumbers = {1, 2, 3, 4, 5, 6};
    // Read before the popup is shown, so the wait can't start late. Stopping just past 0.85 leaves
    // about 0.15 seconds for the capture before the win flies off.
    const double opened = engine::Time::GameTime();
    krvo::LuckyTicketWinnerPopup::ShowPopup(result);
    krvo::PopupController* popups = krvo::PopupController::Instance();
    // Shown, and still before the win flies off a second after the show.
    ASSERT_TRUE(RunUntil([&] { return engine::Time::GameTime() - opened > 0.85; }));
    ASSERT_TRUE(popups->IsActive(krvo::LuckyTicketWinnerPopup::NAME_POPUP));
    krvo::BasePopup* popup = popups->GetLastPopup();
    ASSERT_NE(popup, nullptr);
    const platform::Texture shot = Shot("lucky_ticket_winner");
    engine::SceneObject& view = *popup->Object().FindChild("PopupView");
    EXPECT_TRUE(Gold(At(shot, *view.FindChild("Special"), -200, 20))) << "the jackpot mark";
    // The background is the gold pixel checked above. It lies 200 left of the centre, well outside
    // the ink box that ends at -80, so what is counted is the word on the gold.
    EXPECT_GT(Ink(shot, CenterOf(*view.FindChild("Special")), 80, 16,
                  At(shot, *view.FindChild("Special"), -200, 20)),
              40)
        << "its word";
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(Gold(At(shot, *view.FindChild("Number" + std::to_string(i)), 0, 24))) << i;
    }
    // Taken 230 right of the centre, beyond the ink box that ends at +149, so the digits of the
    // win don't reach it.
    const platform::Rgba frame = At(shot, *view.FindChild("Chip"), 230, 0);
    EXPECT_GT(Ink(shot, CenterOf(*view.FindChild("Chip")), 150, 22, frame), 80)
        << "the win is written";
}

}  // namespace
}  // namespace windowtest
