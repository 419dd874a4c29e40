// The table lottery panel as the card table places it, drawn in a real window: slid in at the
// right edge with its title, ticket count and toggle; slid out leaving only its tab; the small
// shop to its left; the winner box over it.
#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "minigames/LuckyTicketService.h"
#include "minigames/LuckyTicketWinnerBox.h"
#include "minigames/MiniLuckyTicketBox.h"
#include "minigames/MiniLuckyTicketTemplates.h"
#include "platform/TempFolder.h"
#include "platform/prefs/PreferenceStore.h"
#include "ui/popups/CommonPopupTemplates.h"

namespace windowtest {
namespace {

using engine::Vector2;

// Places the lottery panel alone on a canvas, steps the engine by hand and compares pixels with
// known colours or with other pixels of the same picture. Build sets the player's tickets, then
// places the panel and lets it slide in; tests may click or set data, step again, and must call
// Draw before reading. Positions are given relative to the open panel through InPanel, turned into
// window pixels by Screen, and read by AtCanvas for one point or Unlike for a box.
class LotteryPanelWindow : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        // Preferences go to a file in this fixture's own temporary folder. GoogleTest makes a new
        // fixture for each test, so what one test stores does not reach the next. This and both
        // template registrations come before Build places the panel.
        platform::PreferenceStore::UseFile(_folder.Path() / "prefs.sqlite");
        krvo::RegisterCommonPopupTemplates();
        krvo::RegisterMiniLuckyTicketTemplates();
    }

    // The panel with the player's record holding count tickets, started and slid in.
    krvo::MiniLuckyTicketBox& Build(int32_t count) {
        krvo::LuckyTicketService::LuckyTicketUser user;
        user.numberTickets = count;
        // The service is shared by all tests in the process, so the whole record is replaced, and
        // this happens before the panel is placed so that it starts with the right count.
        krvo::LuckyTicketService::Instance().LuckyTicketUserData = user;
        krvo::PlaceMiniLuckyTicketBox(*canvas);
        // Sixty steps leave time for the slide; positions from InPanel hold only once the panel
        // has arrived.
        Steps(60);
        return *canvas->FindChild("MiniLuckyTicketBox")->GetComponent<krvo::MiniLuckyTicketBox>();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            engineLoop->Step();
        }
    }
    platform::Rgba AtCanvas(Vector2 p) const {
        const Vector2 s = Screen(p);
        return At(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    int Unlike(Vector2 centre, int halfWidth, int halfHeight, platform::Rgba like) const {
        const Vector2 s = Screen(centre);
        // Counts the pixels that do not match like, in a box twice halfWidth by twice halfHeight:
        // (60, 10) gives about 120 by 20. The caller picks like from the ground under the text.
        return CountUnlike(static_cast<int>(s.x) - halfWidth, static_cast<int>(s.y) - halfHeight,
                           static_cast<int>(s.x) + halfWidth, static_cast<int>(s.y) + halfHeight,
                           like);
    }
    // A point of the panel given in its own coordinates, while it is open.
    static Vector2 InPanel(Vector2 local) {
        // Adds the open position whatever the panel is doing. The closed test uses that to look at
        // the place the panel has left.
        return {krvo::MINI_LUCKY_TICKET_OPEN.x + local.x, krvo::MINI_LUCKY_TICKET_OPEN.y + local.y};
    }

    static constexpr platform::Rgba TICKET{250, 237, 189, 255};
    static constexpr platform::Rgba LIGHT{242, 242, 235, 255};

private:
    testing_support::TempFolder _folder;
};

TEST_F(LotteryPanelWindow, OpenItSitsAtTheRightEdgeWithTitleCountAndToggle) {
    Build(2);
    Draw();
    const platform::Rgba background = Background();
    EXPECT_TRUE(Near(AtCanvas(InPanel({-40, 62})), TICKET)) << "the ticket icon";
    EXPECT_TRUE(Near(AtCanvas(InPanel({-62, -80})), LIGHT)) << "the toggle's box";
    // A bare spot near the lower right corner; it serves as the ground colour for the three counts
    // below.
    const platform::Rgba panel = AtCanvas(InPanel({75, -110}));
    EXPECT_FALSE(Near(panel, background, 10)) << "the panel's face";
    EXPECT_GT(Unlike(InPanel({0, 96}), 60, 10, panel), 40) << "the title is written";
    EXPECT_GT(Unlike(InPanel({25, 62}), 12, 10, panel), 10) << "the count is written";
    // More than 600 of about 2400 pixels must differ, a quarter of the box, which calls for a
    // filled button and not just a caption.
    EXPECT_GT(Unlike(InPanel({40, -88}), 40, 15, panel), 600) << "the lottery button";
    EXPECT_TRUE(Near(AtCanvas({300, -20}), background)) << "the shop is hidden";
    // The first point is near (0, 12), where the winner box writes the win in the last test. If
    // the box were showing, the two points would not be expected to match.
    EXPECT_TRUE(Near(AtCanvas(InPanel({0, 10})), AtCanvas(InPanel({0, 40})), 10))
        << "no winner box";
}

TEST_F(LotteryPanelWindow, ClosedOnlyItsTabShowsAtTheEdge) {
    Build(2);
    Click(Screen(InPanel({-105, 0})));  // the close tab
    Steps(60);
    Draw();
    const platform::Rgba background = Background();
    EXPECT_TRUE(Near(AtCanvas(InPanel({0, 62})), background)) << "slid out";
    EXPECT_TRUE(Near(AtCanvas(InPanel({60, -100})), background));
    // The tab keeps its offset of 105 to the left when the panel moves, so its closed place comes
    // from the closed position and the same offset.
    const Vector2 tab{krvo::MINI_LUCKY_TICKET_CLOSED.x - 105, krvo::MINI_LUCKY_TICKET_CLOSED.y};
    EXPECT_GT(Unlike({tab.x - 5, tab.y}, 10, 35, background), 300) << "the open tab";
}

TEST_F(LotteryPanelWindow, WithoutTicketsTheLotteryButtonShowsTheShopBesideIt) {
    Build(0);
    // The same point that the first test checks for the lottery button. With no tickets the click
    // is expected to open the shop.
    Click(Screen(InPanel({40, -88})));
    Steps(5);
    Draw();
    const platform::Rgba background = Background();
    const Vector2 shop = InPanel({-245, 0});
    for (int row = 0; row < 4; ++row) {
        // The rows are 50 apart, from 78 above the shop's centre down: 78, 28, -22 and -72.
        const Vector2 at{shop.x - 100, shop.y + 78 - 50.0f * row};
        EXPECT_FALSE(Near(AtCanvas(at), background, 10)) << "row " << row;
    }
    // The count's box runs from 97 to 47 left of the shop's centre; the ground is taken at 104
    // left, just outside it, on the same row.
    EXPECT_GT(Unlike({shop.x - 72, shop.y + 78}, 25, 10, AtCanvas({shop.x - 104, shop.y + 78})), 10)
        << "the first pack's count";
}

TEST_F(LotteryPanelWindow, TheWinnerBoxShowsOverThePanel) {
    krvo::MiniLuckyTicketBox& panel = Build(1);
    engine::SceneObject* box = panel.Object().FindChild("ShowMiniPlace/Root/LuckyTicketWinnerBox");
    ASSERT_NE(box, nullptr);
    // The box is shown and filled directly, so the test needs no claim and no draw of a winning
    // ticket.
    box->SetActive(true);
    krvo::LuckyTicketService::LuckyClaimResult win;
    win.winRank = 1;
    win.chipWin = 100000;
    box->GetComponent<krvo::LuckyTicketWinnerBox>()->SetData(win, {});
    Steps(40);
    Draw();
    // A spot of the box free of text. It must differ from the panel's face, and then becomes the
    // ground for the two counts below, since the text and button lie on the box.
    const platform::Rgba face = AtCanvas(InPanel({-75, -45}));
    EXPECT_FALSE(Near(face, AtCanvas(InPanel({75, -110})), 6)) << "the box's own face";
    EXPECT_GT(Unlike(InPanel({0, 12}), 60, 12, face), 40) << "the win is written";
    EXPECT_GT(Unlike(InPanel({0, -32}), 36, 14, face), 400) << "its OK button";
}

}  // namespace
}  // namespace windowtest
