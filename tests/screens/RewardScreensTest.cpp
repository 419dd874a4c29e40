// The daily wheel, the reward boxes of the shop's free tab and the leaderboard, tapped against
// the local backends with the whole app at home as a guest.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ScreenWorld.h"
#include "backend/ConfigManager.h"
#include "backend/DailyWheelManager.h"
#include "backend/LeaderboardManager.h"
#include "backend/RewardManager.h"
#include "backend/WebserviceManager.h"
#include "devserver/webservice/ChipLedger.h"
#include "devserver/webservice/RestfulService.h"
#include "economy/ShopPopup.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/Animator.h"
#include "platform/services/Services.h"
#include "screens/DailyWheelView.h"
#include "screens/GiftAdsPopup.h"
#include "screens/HelperBox.h"
#include "screens/LeaderboardView.h"
#include "screens/MiniProfilePopup.h"
#include "screens/RewardBox.h"
#include "screens/RewardCheckerBox.h"
#include "screens/RewardTemplates.h"
#include "screens/ShareBox.h"

namespace {

using krvo::BasePopup;
using screentest::ScreenWorld;

// Tests set up the backend by writing its rows directly, tap paths in the current scene, then wait
// with RunUntil, since replies and pushes arrive some frames later. Two balances are compared:
// ServerChips() reads the backend's account and MyChips() the app's copy, which lags behind until
// the server's push has landed. Helpers with a return value use EXPECT, because a fatal ASSERT
// needs a void function, so callers check what they get back.
class RewardScreens : public ScreenWorld {
protected:
    void SetUp() override {
        ScreenWorld::SetUp();
        // The plain-HTTP side of this run's backend listens on a free port.
        krvo::WebserviceManager::SetRestfulHost("127.0.0.1", httpPort);
    }
    // The direct statements in these tests hold Db().Lock() while they run, because the backend
    // works on the same database.
    devserver::Database& Db() { return web->Store().Db(); }
    // The backend's wheel for me.
    void SetWheel(int64_t tokens, int64_t remainMs, std::optional<int64_t> pending = {}) {
        // Declared before the statement, so the statement is destroyed first and the lock is
        // released last.
        auto lock = Db().Lock();
        // Replaces the whole row, so a test can call this again for the same account: an earlier
        // result goes back to 0 and an old pending prize is overwritten.
        devserver::Statement s(Db(),
                               "INSERT OR REPLACE INTO daily_wheel (account_id, tokens, "
                               "next_free_at, chip_result, pending) VALUES (?1, ?2, ?3, 0, ?4)");
        // The column holds an absolute UTC time in milliseconds while remainMs counts from now:
        // 1999 means just under two seconds ahead.
        s.Bind(1, MyId()).Bind(2, tokens).Bind(3, engine::Clock::NowUtcMs() + remainMs);
        // A pending value fixes the prize of the next spin; without one the column is NULL.
        if (pending) {
            s.Bind(4, *pending);
        } else {
            s.BindNull(4);
        }
        s.Run();
    }
    // Gives -1 when the account has no wheel row, which keeps that case apart from a wheel with 0
    // tokens.
    int64_t Tokens() {
        auto lock = Db().Lock();
        devserver::Statement s(Db(), "SELECT tokens FROM daily_wheel WHERE account_id = ?1");
        s.Bind(1, MyId());
        return s.Step() ? s.Int(0) : -1;
    }
    // The lookup is dereferenced directly, so the guest's account must already exist in the store.
    int64_t ServerChips() { return web->Store().AccountById(MyId())->chips; }
    static int64_t MyChips() { return krvo::AccountManager::Instance().MyAccount.chip; }

    krvo::DailyWheelView* OpenWheel() {
        Controller().GotoDailyWheel();
        EXPECT_TRUE(RunUntil([] { return Scene() == "DailyWheel"; }));
        Settle();
        return engine::FindObjectOfType<krvo::DailyWheelView>();
    }
    // The path is relative to the scene showing at the time of the call: at home,
    // "TopBar/RewardAdsBox/Box" becomes "Home/TopBar/RewardAdsBox/Box". Wait for the scene change
    // before using it.
    static engine::SceneObject* InScene(std::string_view path) {
        return krvo::UiDriver::Find(Scene() + "/" + std::string(path));
    }
    engine::Button* SpinButton() {
        return InScene("SpinningButton")->GetComponent<engine::Button>();
    }
    // The turn of the scene object itself, read apart from view->Angle() so that a test can
    // compare both.
    float WheelAngle() { return InScene("Wheel/RotateAxis")->GetTransform().LocalEulerAngles().z; }
    // A tap that fails is reported here as a test failure, except on a disabled button: that
    // outcome is handed back quietly, since the double tap test expects it.
    krvo::UiTap TapInScene(std::string_view path) {
        krvo::UiTap tap = driver.Tap(Scene() + "/" + std::string(path));
        // Lets the tap be handled before the caller looks; the no-token test expects the button to
        // be off as soon as this returns.
        Settle(1);
        if (!tap && tap.outcome != krvo::UiTap::Outcome::NotInteractable) {
            ADD_FAILURE() << tap.failure;
        }
        return tap;
    }
};

TEST_F(RewardScreens, ASpinStopsAtItsPrizesSegmentPaysThroughTheServerAndIsAcceptedOnce) {
    krvo::DailyWheelView* view = OpenWheel();
    ASSERT_NE(view, nullptr);
    // The prize texts are filled in after the scene opens, so the first spin waits until they are
    // there.
    ASSERT_TRUE(RunUntil([&] {
        return InScene("Wheel/RotateAxis/ChipItemText4")->GetComponent<engine::Text>()->GetText() ==
               "5";
    }));
    // The angles are multiples of 20 degrees: prize 5 is the text of segment 4 and stops at 4 *
    // -20 = -80, prize 3 stops at -60, and prize 4 at the resting position 0.
    const struct {
        int64_t prize;
        float angle;
    } cases[] = {{3, -60}, {5, -80}, {4, 0}};
    // The spins follow one another in the same scene, so the later ones start from a turned wheel:
    // from -60 to -80, then from -80 back to 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prize);
        // The next free time lies an hour ahead, so the single token given here is the one the
        // spin uses up, and Tokens() must read 0 afterwards.
        SetWheel(1, 3'600'000, c.prize);
        const int64_t before = MyChips();
        ASSERT_TRUE(TapInScene("SpinningButton"));
        // The second tap of a double tap finds the button off: one request.
        EXPECT_EQ(TapInScene("SpinningButton").outcome, krvo::UiTap::Outcome::NotInteractable);
        // The floats are compared with ==, so the turn has to end on exactly this value, signed as
        // in the table (-60, not 300). A near miss keeps waiting until RunUntil gives up.
        ASSERT_TRUE(RunUntil([&] { return view->Angle() == c.angle && WheelAngle() == c.angle; }));
        // The header follows the balance the server pushes once the spin is accepted.
        ASSERT_TRUE(RunUntil([&] { return MyChips() == before + c.prize; }));
        EXPECT_EQ(ServerChips(), before + c.prize);
        // The button has to be back before the next case can tap it.
        ASSERT_TRUE(RunUntil([&] { return SpinButton()->Interactable(); }));
        EXPECT_EQ(Tokens(), 0);
        // The balance alone would not show how the chips were booked; the last ledger entry of the
        // wheel kind must carry the same amount.
        auto entry =
            devserver::ChipLedger(Db()).Last(MyId(), devserver::RestfulService::WHEEL_ENTRY);
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->change, c.prize);
    }
    // Stays empty until the callback runs, so the wait can tell a missing reply from a reply with
    // any code.
    std::optional<int32_t> again;
    krvo::DailyWheelManager::Instance().Accept(
        [&](const krvo::ServiceResponse<krvo::DailyWheel>& r) { again = r.Code; });
    ASSERT_TRUE(RunUntil([&] { return again.has_value(); }));
    EXPECT_NE(*again, 200) << "a second accept of the same spin is refused";
    // Leaves time for a push still on its way before the two balances are compared.
    Settle(60);
    EXPECT_EQ(ServerChips(), MyChips());
}

// The button goes off with the tap and returns later, while the wheel's angle, its animator and
// the balance stay as they were.
TEST_F(RewardScreens, WithoutATokenTheButtonComesBackAndNothingTurns) {
    SetWheel(0, 1999);
    krvo::DailyWheelView* view = OpenWheel();
    ASSERT_NE(view, nullptr);
    // The countdown of 1999 ms shows whole seconds.
    auto* countdown = InScene("TimeBox")->GetComponent<krvo::TimeBox>();
    ASSERT_TRUE(RunUntil([&] { return countdown->Object().ActiveSelf(); }));
    // 1999 / 1000 is cut to 1, where rounding would give 2. Any remainder from 1000 to 1999 gives
    // the same second, so the time spent opening the scene does not matter up to 999 ms.
    EXPECT_EQ(countdown->Duration(), 1);

    const int64_t before = ServerChips();
    ASSERT_TRUE(TapInScene("SpinningButton"));
    EXPECT_FALSE(SpinButton()->Interactable());
    ASSERT_TRUE(RunUntil([&] { return SpinButton()->Interactable(); }));
    // There is no event to wait for when nothing should happen, so frames are run in which a turn
    // would have shown.
    Settle(240);
    EXPECT_EQ(WheelAngle(), 0);
    EXPECT_EQ(InScene("Wheel")->GetComponent<engine::Animator>()->Speed(), 0);
    EXPECT_EQ(ServerChips(), before);
}

TEST_F(RewardScreens, ARepliesAfterTheirScreenIsGoneTouchNothing) {
    SetWheel(1, 3'600'000, 2);
    ASSERT_NE(OpenWheel(), nullptr);
    ASSERT_TRUE(TapInScene("SpinningButton"));
    Controller().GotoHome();
    ASSERT_TRUE(RunUntil([] { return Scene() == "Home"; }));
    Settle(240);
    // The token goes with the accept, not with the tap, so 1 here shows that no accept reached the
    // backend.
    EXPECT_EQ(Tokens(), 1) << "the spin was never accepted";

    // The same for the leaderboard, left as soon as it opens. No expectation follows the last
    // wait: the test passes if late replies do not bring the run down during those frames.
    Controller().GotoLeaderboard();
    ASSERT_TRUE(RunUntil([] { return Scene() == "Leaderboard"; }));
    Controller().GotoHome();
    ASSERT_TRUE(RunUntil([] { return Scene() == "Home"; }));
    Settle(120);
}

TEST_F(RewardScreens, TheVideoBoxCountsTheCycleAndAClaimFliesItsSlot) {
    krvo::RewardManager& rewards = *krvo::RewardManager::Instance();
    // NumberReward is what is left of the cycle, not what was used. It is set straight on the
    // manager, so HasRewardHander is raised by hand below to make the open box redraw.
    rewards.NumberReward = 3;
    krvo::ShopPopup::ShowPopup(krvo::ShopPopup::FREE_INDEX);
    BasePopup* shop = Shown("ShopPopup");
    ASSERT_NE(shop, nullptr);
    engine::SceneObject* box = Widget(*shop, "Tabs/FreeContent/RewardBox");
    ASSERT_NE(box, nullptr);
    rewards.HasRewardHander.Raise();
    auto checkers = box->GetComponentsInChildren<krvo::RewardCheckerBox>();
    ASSERT_EQ(checkers.size(), 5u);
    // Three left of five means two used: checkers 0 and 1 are ticked, 2 to 4 are not.
    for (size_t i = 0; i < checkers.size(); ++i) {
        EXPECT_EQ(checkers[i]->Checked(), i < 2) << i;
    }
    EXPECT_EQ(box->FindChild("RewardNotiBox/Text")->GetComponent<engine::Text>()->GetText(), "3");
    // No countdown shows while rewards are left to take.
    EXPECT_FALSE(box->FindChild("TimeBox")->ActiveSelf());

    ASSERT_TRUE(Tap(*shop, "Tabs/FreeContent/RewardBox/RewardButton"));
    // A dynamic_cast of null is null, so the one check below covers both a popup that did not open
    // and one of another type.
    auto* gifts = dynamic_cast<krvo::GiftAdsPopup*>(Shown(krvo::GiftAdsPopup::NAME));
    ASSERT_NE(gifts, nullptr);
    auto items = gifts->Items();
    ASSERT_EQ(items.size(), 5u);
    for (size_t i = 0; i < items.size(); ++i) {
        ASSERT_TRUE(items[i]->AdsData().has_value()) << "the shipped table has a fifth video";
        EXPECT_EQ(items[i]->Received(), i < 2) << i;
    }
    const int64_t before = MyChips();
    // The claim goes through a confirmation and the count drops some frames later, hence the wait.
    ASSERT_TRUE(Tap(*gifts, "ClaimButton"));
    Confirm(true);
    ASSERT_TRUE(RunUntil([&] { return rewards.NumberReward == 2; }));
    EXPECT_TRUE(items[2]->Received()) << "the third video's slot is the one claimed";
    EXPECT_FALSE(items[3]->Received());
    // Checks for a rise and not an exact sum, because the amount comes from the shipped table and
    // is not set by this test.
    ASSERT_TRUE(RunUntil([&] { return MyChips() > before; }));
    // The shop's box behind the popup follows the claim without the event being raised by hand
    // this time.
    EXPECT_TRUE(checkers[2]->Checked());
}

TEST_F(RewardScreens, AVideoOfTheTableWithoutAnItemIsSkipped) {
    // Six videos configured for a popup of five items: the sixth is left out (and logged).
    web->Store().SetConfig("bonusConfig", R"({"inviteFriendBonusChip":1,"freeAds":[
        {"times":1,"packages":[{"value":1,"type":"CHIP"}]},
        {"times":2,"packages":[{"value":2,"type":"CHIP"}]},
        {"times":3,"packages":[{"value":3,"type":"CHIP"}]},
        {"times":4,"packages":[{"value":4,"type":"CHIP"}]},
        {"times":5,"packages":[{"value":5,"type":"CHIP"}]},
        {"times":6,"packages":[{"value":6,"type":"CHIP"}]}]})");
    // The app takes up the new table through the restart and must be home and connected again
    // before the popup is opened.
    RestartApp();
    ASSERT_TRUE(RunUntil(HomeAndConnected)) << "stuck on " << Scene();
    // The shipped table also fills five items, so without this check the test would pass even if
    // the six-video table had never arrived.
    ASSERT_EQ(krvo::ConfigManager::Instance().BonusConfig()->freeAds.size(), 6u);
    krvo::GiftAdsPopup::ShowPopup();
    auto* gifts = dynamic_cast<krvo::GiftAdsPopup*>(Shown(krvo::GiftAdsPopup::NAME));
    ASSERT_NE(gifts, nullptr);
    auto items = gifts->Items();
    ASSERT_EQ(items.size(), 5u);
    // Videos are assigned in table order: the fifth item holds times 5, so the one dropped is the
    // last and not the first.
    EXPECT_EQ(items[4]->AdsData()->times, 5);
}

TEST_F(RewardScreens, TheTopBarsVideoBadgeCountsTheRewardsLeftAndOpensTheFreeTab) {
    krvo::RewardManager& rewards = *krvo::RewardManager::Instance();
    ASSERT_EQ(Scene(), "Home");
    engine::SceneObject* badge = InScene("TopBar/RewardAdsBox/Box");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->FindChild("Root")->ActiveSelf());
    EXPECT_EQ(badge->FindChild("Root/RewardNotiBox/Text")->GetComponent<engine::Text>()->GetText(),
              std::to_string(rewards.NumberReward));
    // At 0 the badge hides its Root child; the outer Box stays, so the pointer found above can
    // still be used.
    rewards.NumberReward = 0;
    rewards.HasRewardHander.Raise();
    EXPECT_FALSE(badge->FindChild("Root")->ActiveSelf()) << "no reward left, no badge";
    // Brings Root back, since the shop button tapped below sits inside it.
    rewards.NumberReward = 4;
    rewards.HasRewardHander.Raise();
    // A popup still open could lie over the button.
    CloseAll();
    ASSERT_TRUE(TapInScene("TopBar/RewardAdsBox/Box/Root/ShopButton"));
    BasePopup* shop = Shown("ShopPopup");
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(Widget(*shop, "Tabs/FreeContent")->ActiveSelf());
    EXPECT_FALSE(Widget(*shop, "Tabs/ChipContent")->ActiveSelf());
}

TEST_F(RewardScreens, TheHelperIsOfferedOnlyWhileTheServerAllowsAndAFailedVideoReEnablesIt) {
    krvo::ShopPopup::ShowPopup(krvo::ShopPopup::FREE_INDEX);
    BasePopup* shop = Shown("ShopPopup");
    ASSERT_NE(shop, nullptr);
    engine::SceneObject* box = Widget(*shop, "Tabs/FreeContent/HelperBox");
    ASSERT_NE(box, nullptr);
    // A new guest holds no chips: the helper is there, and pays what the box shows.
    ASSERT_TRUE(RunUntil([&] { return box->FindChild("HelperButton")->ActiveSelf(); }));
    EXPECT_FALSE(box->FindChild("StatusHelperBox")->ActiveSelf());
    // A cast to a reference throws std::bad_cast if the ads service is not the local one, so the
    // test cannot go on with the wrong service.
    auto& ads = dynamic_cast<platform::LocalAds&>(platform::Services::Ads());
    // Scripts a failure for the next video alone; the second tap below gets a normal one without
    // further set-up.
    ads.ScriptNextRewarded(false);
    ASSERT_TRUE(Tap(*shop, "Tabs/FreeContent/HelperBox/HelperButton"));
    Confirm(true);
    EXPECT_EQ(TakeMessage(), T("MESSAGE_POPUP_CONTENT_ERROR_REWARD_ADS"));
    auto* button = box->FindChild("HelperButton")->GetComponent<engine::Button>();
    // A failed video must leave the button usable, or the retry below could not be tapped.
    EXPECT_TRUE(button->Interactable());

    // Read from the running config, so the test holds for whatever amount is configured.
    const int64_t help = krvo::ConfigManager::Instance().App()->bonus->help;
    const int64_t before = MyChips();
    ASSERT_TRUE(Tap(*shop, "Tabs/FreeContent/HelperBox/HelperButton"));
    Confirm(true);
    ASSERT_TRUE(RunUntil([&] { return MyChips() == before + help; }));
    // Rich now: the backend says no more, and the box says so.
    ASSERT_TRUE(RunUntil([&] {
        return box->FindChild("StatusHelperBox")->ActiveSelf() &&
               box->FindChild("StatusHelperBox/StatusHelperText")
                       ->GetComponent<engine::Text>()
                       ->GetText() == T("HELPER_BOX_NO_HELPER");
    }));
    EXPECT_FALSE(box->FindChild("HelperButton")->ActiveSelf());
}

TEST_F(RewardScreens, AShareNotCompletedShowsTheMessageAndACompletedOneClaimsOnce) {
    auto sheet = std::make_unique<platform::LocalShareSheet>();
    // Taken before the unique_ptr is moved into the services, which own the sheet from then on.
    // The reference may be used until the sheet is replaced at the end of the test.
    platform::LocalShareSheet& shareSheet = *sheet;
    platform::Services::SetShareSheet(std::move(sheet));
    shareSheet.SetAnswer(false);
    krvo::ShopPopup::ShowPopup(krvo::ShopPopup::FREE_INDEX);
    BasePopup* shop = Shown("ShopPopup");
    ASSERT_NE(shop, nullptr);
    engine::SceneObject* box = Widget(*shop, "Tabs/FreeContent/ShareBox");
    // The button appears once the box knows that a share can still be claimed.
    ASSERT_TRUE(RunUntil([&] { return box->FindChild("ShareButton")->ActiveSelf(); }));
    const int64_t before = MyChips();
    ASSERT_TRUE(Tap(*shop, "Tabs/FreeContent/ShareBox/ShareButton"));
    EXPECT_EQ(TakeMessage(), T("shop_popup_share_error_content"));
    // The count is asserted before the first text is read, and shows that a share not completed
    // still opened the sheet exactly once.
    ASSERT_EQ(shareSheet.Texts().size(), 1u);
    EXPECT_EQ(shareSheet.Texts()[0], T("shop_popup_share_content"));

    shareSheet.SetAnswer(true);
    const int64_t share = krvo::ConfigManager::Instance().App()->bonus->share;
    ASSERT_TRUE(Tap(*shop, "Tabs/FreeContent/ShareBox/ShareButton"));
    ASSERT_TRUE(RunUntil([&] { return MyChips() == before + share; }));
    // The shared mark takes the button's place, which leaves nothing to tap for a second claim.
    ASSERT_TRUE(RunUntil([&] { return box->FindChild("SharedObject")->ActiveSelf(); }));
    EXPECT_FALSE(box->FindChild("ShareButton")->ActiveSelf());
    // The services outlive this test, so its sheet is taken out again; shareSheet must not be used
    // after this.
    platform::Services::SetShareSheet(nullptr);
}

TEST_F(RewardScreens, TheReferralBoxStaysAwayBelowTheGiftCodeLevel) {
    krvo::ShopPopup::ShowPopup(krvo::ShopPopup::FREE_INDEX);
    BasePopup* shop = Shown("ShopPopup");
    ASSERT_NE(shop, nullptr);
    const int32_t open = krvo::ConfigManager::Instance().App()->levelOpenGiftCode;
    // Makes sure that the guest really is below the level; otherwise the hidden box would prove
    // nothing.
    ASSERT_GT(open, krvo::AccountManager::Instance().MyAccount.experience.level);
    EXPECT_FALSE(Widget(*shop, "Tabs/FreeContent/ReferralShopBox")->ActiveSelf());
    // Shows that the tab itself is up and only the referral box is missing from this pair.
    EXPECT_TRUE(Widget(*shop, "Tabs/FreeContent/RewardBox")->ActiveSelf());
}

TEST_F(RewardScreens, RowsShowTheirPlaceAndValueInTheirRankingsFormat) {
    // The row is made from its template without a parent, so it can be filled with no leaderboard
    // scene or ranking behind it.
    engine::SceneObject& row = engine::Instantiate(
        *engine::Resources::Load(krvo::RewardTemplates::LEADERBOARD_ITEM), nullptr);
    auto* item = row.GetComponent<krvo::LeaderboardItem>();
    using krvo::LeaderboardType;
    // In these cases ranks 1 and 2 show a picture, 4 and 9999 are written out, and the five-digit
    // 12345 becomes "#---". Chip and Gift have a label of their own; Elo and Gem share ValueText,
    // where Elo adds its unit.
    const struct {
        int32_t rank;
        int64_t value;
        LeaderboardType type;
        const char* position;  // empty: the picture shows
        const char* label;
        const char* value_text;
    } cases[] = {
        {2, 1000, LeaderboardType::Chip, "", "ChipText", "1,000"},
        {4, 1520, LeaderboardType::Elo, "#4", "ValueText", "1,520 Elo"},
        {12345, 7, LeaderboardType::Gem, "#---", "ValueText", "7"},
        {9999, 123456, LeaderboardType::Gift, "#9999", "GiftPointText", "123,456"},
        {1, 5, LeaderboardType::Gem, "", "ValueText", "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank);
        // One row serves the whole table, so each update has to undo the one before: going from
        // rank 2 to 4 must hide the picture and show the number. The user id belongs to nobody,
        // which keeps the name at "...".
        item->UpdateData({c.rank, "nobody-here", c.value}, c.type);
        const bool picture = c.position[0] == '\0';
        EXPECT_EQ(row.FindChild("PositionBox")->ActiveSelf(), picture);
        EXPECT_EQ(row.FindChild("PositionBox/RankIcon")->ActiveSelf(), picture);
        EXPECT_EQ(row.FindChild("PositionText")->ActiveSelf(), !picture);
        if (picture) {
            // The sprites are indexed from zero, so rank 2 takes entry 1.
            EXPECT_EQ(
                row.FindChild("PositionBox/RankIcon")->GetComponent<engine::Image>()->Sprite(),
                krvo::RewardTemplates::RANK_SPRITES[c.rank - 1]);
        } else {
            EXPECT_EQ(row.FindChild("PositionText")->GetComponent<engine::Text>()->GetText(),
                      c.position);
        }
        EXPECT_EQ(row.FindChild(c.label)->GetComponent<engine::Text>()->GetText(), c.value_text);
        EXPECT_EQ(row.FindChild("NameText")->GetComponent<engine::Text>()->GetText(), "...");
    }
    engine::Destroy(row);
}

TEST_F(RewardScreens, TheLeaderboardListsTheRankingWithTheOwnRowAndOpensProfiles) {
    // A richer player than the guest, with a name that is markup-like text.
    devserver::AccountRecord other =
        web->Store().CreateAccount("rich-device", std::nullopt, "", "<b>Rich</b>");
    {
        // The lock is confined to this block, so it is not held while the test waits for the
        // backend's ranking.
        auto lock = Db().Lock();
        devserver::Statement s(Db(), "UPDATE accounts SET chips = 900000 WHERE id = ?1");
        s.Bind(1, other.id).Run();
    }
    // Asks for the ranking after the chips were changed and waits for the answer before the scene
    // opens.
    bool fresh = false;
    krvo::LeaderboardManager::Instance().GetChipRank(
        [&](const auto&, const auto&) { fresh = true; }, {});
    ASSERT_TRUE(RunUntil([&] { return fresh; }));
    Controller().GotoLeaderboard();
    ASSERT_TRUE(RunUntil([] { return Scene() == "Leaderboard"; }));
    auto* view = engine::FindObjectOfType<krvo::LeaderboardView>();
    ASSERT_NE(view, nullptr);
    krvo::LeaderboardBox* chips = view->Box(0);
    // Two rows: the rich player and the guest.
    ASSERT_TRUE(RunUntil([&] { return chips->Items().size() == 2; }));
    krvo::LeaderboardItem* first = chips->Items()[0];
    auto name = [](krvo::LeaderboardItem* row) {
        return row->Object().FindChild("NameText")->GetComponent<engine::Text>()->GetText();
    };
    // The ranking itself brings the user id, but the name needs the account, which arrives later.
    EXPECT_EQ(first->Entry()->userId, other.id);
    EXPECT_EQ(name(first), "...") << "the account is still on its way";
    ASSERT_TRUE(RunUntil([&] { return name(first) == "<b>Rich</b>"; }));
    EXPECT_TRUE(InScene("Tabs/ChipContent/LeaderboardBox/MyLeaderboardItem")->ActiveSelf());
    EXPECT_TRUE(InScene("Tabs/ChipContent/LeaderboardBox/HasData")->ActiveSelf());

    // Showing again starts from an empty list.
    chips->Show();
    EXPECT_EQ(chips->Items().size(), 2u);
    // Gives the removed rows time to leave the list. If Show() added to the old rows, the count
    // would be five: two old, two new and the template.
    Settle(2);
    EXPECT_EQ(InScene("Tabs/ChipContent/LeaderboardBox/HasData/List")->ChildCount(), 3u)
        << "two rows and the template";

    // Read again because Show() rebuilt the rows; the earlier pointer belongs to a row that was
    // removed.
    first = chips->Items()[0];
    ASSERT_TRUE(driver.Tap(krvo::UiDriver::PathOf(first->Object())));
    BasePopup* mini = Shown("MiniProfilePopup");
    ASSERT_NE(mini, nullptr);
    EXPECT_FALSE(Widget(*mini, "AddFriendButton")->ActiveSelf());
    EXPECT_FALSE(Widget(*mini, "ReportButton")->ActiveSelf());
    CloseAll();
    ASSERT_TRUE(TapInScene("Tabs/ChipContent/LeaderboardBox/MyLeaderboardItem"));
    EXPECT_NE(Shown("ProfilePopup"), nullptr);
    CloseAll();

    // The rating ranking is empty here: no data, and the own row only when there is one.
    ASSERT_TRUE(TapInScene("Tabs/EloTab"));
    ASSERT_TRUE(RunUntil([&] {
        return !InScene("Tabs/EloContent/LeaderboardBox/Loading")->ActiveSelf() &&
               InScene("Tabs/EloContent/LeaderboardBox/NoData")->ActiveSelf();
    }));
    EXPECT_FALSE(InScene("Tabs/EloContent/LeaderboardBox/MyLeaderboardItem")->ActiveSelf());
    EXPECT_TRUE(view->Box(2)->Items().empty());
    EXPECT_TRUE(view->Box(0)->Items().empty()) << "the tab left empties its box";
    // Calls the box directly with an empty ranking and an own entry at place 12: the no-data
    // notice and the own row do not exclude each other.
    view->Box(2)->ShowList({}, krvo::Leaderboard{12, MyId(), 1500});
    EXPECT_TRUE(InScene("Tabs/EloContent/LeaderboardBox/NoData")->ActiveSelf());
    EXPECT_TRUE(InScene("Tabs/EloContent/LeaderboardBox/MyLeaderboardItem")->ActiveSelf());
}

}  // namespace
