// The lottery scene in the whole app against the local backend: buying a pack through the
// shop's taps, the ticket sliding in, scratched through the event system or revealed by the
// auto-open routine, claimed, the winner popup and the paid win; the free ticket behind its
// rewarded video; the winners feed from the backend's claims.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/AccountManager.h"
#include "backend/ConfigManager.h"
#include "devserver/webservice/LotteryBook.h"
#include "minigames/EraseImage.h"
#include "minigames/LuckyTicket.h"
#include "minigames/LuckyTicketService.h"
#include "minigames/LuckyTicketWinnerPopup.h"
#include "minigames/LuckyTicketWonItem.h"
#include "minigames/LuckyTicketWons.h"
#include "minigames/MyLuckyTicketBox.h"
#include "minigames/ShopLuckyTicketFreeItem.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/Ads.h"
#include "platform/services/Services.h"
#include "screens/ScreenWorld.h"
#include "ui/boxes/ValueBox.h"

namespace {

using krvo::LuckyTicketService;
using Numbers = devserver::LotteryBook::Numbers;

// Plays the lottery scene through taps and pointer events while reading and changing the local
// backend directly. OpenScene finds the ticket box and waits for the user's data, and BuyFive and
// WaitTicket rely on both. A test usually buys tickets, sets the draw's numbers to fit the ticket
// on show, and only then reveals it, because the claim is judged against the draw. Results are
// compared on both sides: what the screen and the service show, and what the backend's account
// holds. The winners feed has its own fixture below, which puts claimed wins straight into the
// backend.
class LuckyTicketScene : public screentest::ScreenWorld {
protected:
    void SetUp() override {
        auto ads = std::make_unique<platform::LocalAds>();
        // The service registry takes ownership below; this plain pointer is kept so that tests can
        // script the next video.
        localAds = ads.get();
        platform::Services::SetAds(std::move(ads));
        ScreenWorld::SetUp();
    }
    void TearDown() override {
        // The app goes down first, while the ads object it may use still exists. After
        // SetAds(nullptr) localAds must not be used.
        ScreenWorld::TearDown();
        platform::Services::SetAds(nullptr);
    }

    static LuckyTicketService& Service() { return LuckyTicketService::Instance(); }
    devserver::WebServiceStore& Store() { return web->Store(); }
    devserver::LotteryBook& Lottery() { return web->Lottery(); }
    int64_t ServerChips() { return Store().AccountById(MyId())->chips; }
    int64_t ServerGems() { return Store().AccountById(MyId())->gems; }
    // Writes the backend's row and the client's account together, so that the two agree without
    // waiting for an answer.
    void SetGems(int64_t gems) {
        Store().Db().Exec("UPDATE accounts SET gems = " + std::to_string(gems) + " WHERE id = '" +
                          MyId() + "'");
        krvo::AccountManager::Instance().MyAccount.gem = gems;
    }
    // Uses at(0), so an empty prize table throws instead of reading past its end.
    int64_t DrawId() { return Lottery().Current(engine::Clock::NowUtcMs(), WinChips().at(0)).id; }
    static const std::vector<int64_t>& WinChips() {
        return krvo::ConfigManager::Instance().LuckyTicketConfig()->winChips;
    }
    // Copies as many numbers as both sides have: missing ones stay 0 and surplus ones are dropped.
    static Numbers ToNumbers(const std::vector<int32_t>& v) {
        Numbers n{};
        for (size_t i = 0; i < n.size() && i < v.size(); ++i) {
            n[i] = v[i];
        }
        return n;
    }

    // The ASSERTs here leave only this helper, so after a failure the calling test still goes on.
    void OpenScene() {
        Controller().GotoLuckyTicket();
        ASSERT_TRUE(RunUntil([] { return Scene() == "LuckyTicket"; }));
        box = engine::FindObjectOfType<krvo::MyLuckyTicketBox>();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(RunUntil([] { return Service().LuckyTicketUserData.has_value(); }));
        Settle();
    }
    // Buys the pack of five through its button and the confirm.
    void BuyFive() {
        ASSERT_TRUE(driver.Tap("LuckyTicket/Shop/ShopLuckyTicketitem1/BuyButton"));
        Confirm(true);
        // Waits for exactly five, so the player must hold no tickets before the call.
        ASSERT_TRUE(RunUntil([] { return Service().LuckyTicketUserData->numberTickets == 5; }));
    }
    // Waits for a ticket on show whose data has arrived and whose id is not notId. Passing the
    // last ticket's id skips that ticket while it is still in place. A wait that runs out still
    // returns, possibly with null, so callers check the pointer.
    krvo::LuckyTicket* WaitTicket(const std::string& notId = "") {
        krvo::LuckyTicket* ticket = nullptr;
        EXPECT_TRUE(RunUntil([&] {
            ticket = box->CurrentTicket();
            return ticket != nullptr && ticket->LuckyTicketData &&
                   ticket->LuckyTicketData->id != notId;
        }));
        Settle();  // slid in
        return ticket;
    }

    void Post(engine::InputKind kind, engine::Vector2 at) {
        engine::Input::Post(engine::InputEvent::Pointer(kind, at.x, at.y));
    }
    // The cell's world x and y serve directly as pointer coordinates.
    static engine::Vector2 CellAt(const krvo::EraseImage& cover, size_t n) {
        const engine::Vector3 p = cover.Boxes()[n]->GetTransform().Position();
        return {p.x, p.y};
    }
    // One stroke through the centres of every cell, a frame on each, held one more frame and
    // lifted.
    void ScratchAll(krvo::EraseImage& cover) {
        const engine::Vector2 first = CellAt(cover, 0);
        // Starts 15 units to the left of the first cell, so that the move to its centre has a
        // length and draws a segment.
        Post(engine::InputKind::PointerDown, {first.x - 15, first.y});
        for (size_t n = 0; n < cover.Boxes().size(); ++n) {
            Post(engine::InputKind::PointerMove, CellAt(cover, n));
            Settle(1);
        }
        Settle(1);
        // Two states are told apart: done once the cells are cleared, but running until the
        // pointer is lifted. The claim's delay counts from that second moment.
        EXPECT_TRUE(cover.IsDone());
        EXPECT_TRUE(cover.IsRunning()) << "held: done, not yet completed";
        Post(engine::InputKind::PointerUp, CellAt(cover, cover.Boxes().size() - 1));
        Settle(1);
        EXPECT_FALSE(cover.IsRunning());
    }

    // Owned by the service registry, valid from SetUp until TearDown.
    platform::LocalAds* localAds = nullptr;
    // Set by OpenScene and null before it; the feed tests, which open the scene another way, must
    // not use it.
    krvo::MyLuckyTicketBox* box = nullptr;
};

TEST_F(LuckyTicketScene, FiveBoughtOneScratchedAwayWinsTheJackpotPaidOnceThenTheNextSlidesIn) {
    // One gem short of the pack's price, the closest amount that must still be refused.
    SetGems(4999);
    OpenScene();
    ASSERT_TRUE(driver.Tap("LuckyTicket/Shop/ShopLuckyTicketitem1/BuyButton"));
    EXPECT_EQ(TakeMessage(), T("message_error_not_enough_gem"));
    EXPECT_FALSE(Popups().IsActive("ConfirmPopup")) << "the notice comes before any confirm";
    CloseAll();
    EXPECT_EQ(Service().LuckyTicketUserData->numberTickets, 0);
    // A refused purchase must leave no ticket behind, neither counted nor on show.
    EXPECT_EQ(box->CurrentTicket(), nullptr);

    SetGems(5000);
    BuyFive();
    EXPECT_EQ(ServerGems(), 0) << "five at the configured price";
    krvo::LuckyTicket* ticket = WaitTicket();
    ASSERT_NE(ticket, nullptr);
    const engine::Vector3 shown = ticket->GetTransform().Position();
    const engine::Vector3 place = box->Object().FindChild("ShowPlace")->GetTransform().Position();
    EXPECT_NEAR(shown.x, place.x, 0.5f) << "slid in to the show place";
    // A copy, since its id and numbers are needed after this ticket has given way to the next.
    const LuckyTicketService::LuckyTicket held = *ticket->LuckyTicketData;
    for (size_t i = 0; i < held.ticketNumbers.size(); ++i) {
        EXPECT_EQ(ticket->Object()
                      .FindChild("Number" + std::to_string(i))
                      ->GetComponent<engine::Text>()
                      ->GetText(),
                  std::to_string(held.ticketNumbers[i]));
    }
    // The draw matches the ticket: the jackpot.
    Lottery().SetNumbers(DrawId(), ToNumbers(held.ticketNumbers));
    // Read before the reveal, so that the difference afterwards is the claim's payment alone.
    const int64_t chipsBefore = ServerChips();
    std::vector<LuckyTicketService::LuckyClaimResult> claims;
    // The subscription is declared after the list it writes to, so it is destroyed first when the
    // test ends.
    auto subscription = Service().OnClaimTicketCompletedHandler.Subscribe(
        [&](const LuckyTicketService::LuckyClaimResult& r) { claims.push_back(r); });

    ScratchAll(*ticket->Cover());
    const double lifted = engine::Time::GameTime();
    Settle(50);
    EXPECT_TRUE(claims.empty()) << "the claim goes a second after the cover completed";
    ASSERT_TRUE(RunUntil([&] { return !claims.empty(); }));
    EXPECT_GE(engine::Time::GameTime() - lifted, 1.0);
    // One reveal must make one claim; a second would show up here.
    ASSERT_EQ(claims.size(), 1u);
    const LuckyTicketService::LuckyClaimResult claim = claims[0];
    EXPECT_EQ(claim.winRank, 0);
    EXPECT_GT(claim.chipWin, 0);
    EXPECT_EQ(ServerChips(), chipsBefore + claim.chipWin) << "exactly the win";

    ASSERT_TRUE(
        RunUntil([] { return Popups().IsActive(krvo::LuckyTicketWinnerPopup::NAME_POPUP); }));
    // Taken on the frame the popup is first seen, so the five seconds may be off by a frame or so,
    // which the tolerance of 0.1 covers.
    const double opened = engine::Time::GameTime();
    krvo::BasePopup* popup = Shown(krvo::LuckyTicketWinnerPopup::NAME_POPUP);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Widget(*popup, "WinRank")->GetComponent<engine::Text>()->GetText(),
              T("lucky_ticket_win_rank_0"));
    EXPECT_TRUE(Widget(*popup, "Special")->ActiveSelf()) << "the top rank's mark";
    EXPECT_EQ(Widget(*popup, "Chip")->GetComponent<krvo::ValueBox>()->ToValue(), claim.chipWin);
    EXPECT_EQ(Widget(*popup, "Number5/Text")->GetComponent<engine::Text>()->GetText(),
              "0" + std::to_string(claim.ticketNumbers[5]));
    EXPECT_TRUE(RunUntil([] { return krvo::AccountManager::Instance().MyAccount.chip > 0; }));
    ASSERT_TRUE(
        RunUntil([&] { return !Popups().IsActive(krvo::LuckyTicketWinnerPopup::NAME_POPUP); }));
    EXPECT_NEAR(engine::Time::GameTime() - opened, 5.0, 0.1) << "closed by itself after 5 s";

    // The claimed ticket's id is excluded, so the wait cannot end on the old ticket.
    krvo::LuckyTicket* next = WaitTicket(held.id);
    ASSERT_NE(next, nullptr) << "the next ticket on the next pass";
    EXPECT_FALSE(next->LuckyTicketData->used);
    EXPECT_EQ(Service().LuckyTicketUserData->numberTickets, 4);
    // Checked again after the popup and the next ticket, to catch a payment that comes late.
    EXPECT_EQ(ServerChips(), chipsBefore + claim.chipWin) << "paid once";
}

TEST_F(LuckyTicketScene, AutoOpenRevealsAndClaimsEachTicketAndAnOpenPopupHoldsTheNext) {
    SetGems(5000);
    OpenScene();
    BuyFive();
    krvo::LuckyTicket* first = WaitTicket();
    ASSERT_NE(first, nullptr);
    const std::string firstId = first->LuckyTicketData->id;
    // Rank 2: the last four match, the second does not.
    Numbers draw = ToNumbers(first->LuckyTicketData->ticketNumbers);
    // Adding 1 modulo 10 gives a different digit that is still in range: 9 becomes 0. With index 1
    // wrong, the run of matches from the end covers indexes 2 to 5, and the matching first number
    // no longer counts.
    draw[1] = (draw[1] + 1) % 10;
    Lottery().SetNumbers(DrawId(), draw);
    // Switched on only after the draw is set, because from here tickets are revealed and claimed
    // without further taps.
    ASSERT_TRUE(driver.Tap("LuckyTicket/MyLuckyTicketBox/HasData/AutoOpen/Background"));
    Settle(1);
    krvo::BasePopup* popup = Shown(krvo::LuckyTicketWinnerPopup::NAME_POPUP);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Widget(*popup, "WinRank")->GetComponent<engine::Text>()->GetText(),
              T("lucky_ticket_win_rank_2"));
    EXPECT_FALSE(Widget(*popup, "Special")->ActiveSelf());
    EXPECT_EQ(Widget(*popup, "Chip")->GetComponent<krvo::ValueBox>()->ToValue(), WinChips()[2]);

    // The next ticket slides in while the popup is open, and waits.
    krvo::LuckyTicket* second = WaitTicket(firstId);
    ASSERT_NE(second, nullptr);
    // Gives the routine 120 frames in which it could wrongly go on; the popup is checked again
    // afterwards, so the wait is known to have passed beneath it.
    Settle(120);
    ASSERT_TRUE(Popups().IsActive(krvo::LuckyTicketWinnerPopup::NAME_POPUP));
    EXPECT_TRUE(second->Cover()->Enabled()) << "not revealed under the popup";
    // Only the first claim has been counted: 5 - 1 = 4.
    EXPECT_EQ(Service().LuckyTicketUserData->numberTickets, 4);
    // Once it closes, the reveal goes on by itself.
    ASSERT_TRUE(RunUntil([] { return Service().LuckyTicketUserData->numberTickets == 3; }));
}

TEST_F(LuckyTicketScene, AFailedClaimEndsTheWaitAndTheSameTicketComesBackToBeClaimed) {
    SetGems(5000);
    OpenScene();
    BuyFive();
    krvo::LuckyTicket* ticket = WaitTicket();
    ASSERT_NE(ticket, nullptr);
    const std::string id = ticket->LuckyTicketData->id;
    int failures = 0;
    auto subscription = Service().OnClaimTicketFailedHandler.Subscribe([&] { ++failures; });
    // The tap only starts the routine. The id is changed right after it, before any further frame
    // can send the claim.
    ASSERT_TRUE(driver.Tap("LuckyTicket/MyLuckyTicketBox/HasData/AutoOpen/Background"));
    // The service now holds another ticket than the one revealed: its claim fails at once.
    Service().LuckyTicketData->id = "not-held";
    ASSERT_TRUE(RunUntil([&] { return failures == 1; }));
    krvo::LuckyTicket* again = nullptr;
    // The same id must come back on a different ticket object. The old pointer is only compared,
    // never followed, as its object may be gone by now.
    ASSERT_TRUE(RunUntil([&] {
        again = box->CurrentTicket();
        return again != nullptr && again != ticket && again->LuckyTicketData &&
               again->LuckyTicketData->id == id;
    })) << "the unclaimed ticket is taken again";
    // The count falls from 5 to 4 only now, so the failed claim used up no ticket.
    ASSERT_TRUE(RunUntil([] { return Service().LuckyTicketUserData->numberTickets == 4; }))
        << "and claimed on the next reveal";
    // Auto-open stayed on throughout, and its second attempt must not fail again.
    EXPECT_EQ(failures, 1);
}

TEST_F(LuckyTicketScene, AFreeTicketNeedsTheWholeVideoAndThenWaitsForTheBackendsTimer) {
    OpenScene();
    const std::string button = "LuckyTicket/Shop/ShopLuckyTicketFreeItem/AdsButton";
    ASSERT_NE(krvo::UiDriver::Find(button), nullptr);
    ASSERT_TRUE(krvo::UiDriver::Find(button)->ActiveInHierarchy()) << "a new player may take one";
    EXPECT_TRUE(
        krvo::UiDriver::Find("LuckyTicket/Shop/ShopLuckyTicketFreeItem/Badge")->ActiveSelf());

    // Scripted before the tap, as it decides how the next video ends: false closes it early, true
    // plays it to the end.
    localAds->ScriptNextRewarded(false);
    ASSERT_TRUE(driver.Tap(button));
    Confirm(true);
    ASSERT_TRUE(RunUntil([&] { return localAds->RewardedShown() == 1; }));
    Settle(60);
    bool answered = false;
    // Asks the backend afresh, so that the zero below is its own count and not an older answer
    // still held by the service.
    Service().GetLuckyTicketUser([&](const auto&) { answered = true; }, {});
    ASSERT_TRUE(RunUntil([&] { return answered; }));
    EXPECT_EQ(Service().LuckyTicketUserData->numberTickets, 0)
        << "a video closed early sends nothing";
    EXPECT_EQ(Service().LuckyTicketUserData->freeRemainTime, 0);

    localAds->ScriptNextRewarded(true);
    ASSERT_TRUE(driver.Tap(button));
    Confirm(true);
    ASSERT_TRUE(RunUntil([] { return Service().LuckyTicketUserData->numberTickets == 1; }));
    EXPECT_GT(Service().LuckyTicketUserData->freeRemainTime, 0);
    // One frame for the item to redraw from the new data.
    Settle(1);
    EXPECT_FALSE(krvo::UiDriver::Find(button)->ActiveSelf()) << "the countdown instead";
    EXPECT_TRUE(
        krvo::UiDriver::Find("LuckyTicket/Shop/ShopLuckyTicketFreeItem/Countdown")->ActiveSelf());
    EXPECT_FALSE(
        krvo::UiDriver::Find("LuckyTicket/Shop/ShopLuckyTicketFreeItem/Badge")->ActiveSelf());
}

// Wins claimed on the backend by another player, oldest first, one millisecond apart.
class LuckyTicketFeed : public LuckyTicketScene {
protected:
    void AddWins(const std::vector<int32_t>& ranks) {
        // The account is new and each ticket is claimed before the next is issued, so NextUnused
        // can only return the one just issued.
        const std::string other = Store().CreateAccount(std::nullopt, std::nullopt, "", "Lan").id;
        const int64_t draw = DrawId();
        for (int32_t rank : ranks) {
            const int64_t now = engine::Clock::NowUtcMs();
            Lottery().Issue(other, 1, now);
            auto ticket = Lottery().NextUnused(other);
            ASSERT_TRUE(ticket.has_value());
            // The win is 1000 + rank, so each rank has its own amount: rank 0 gets 1000 and rank 4
            // gets 1004. The highest win here therefore belongs to the highest rank number.
            ASSERT_TRUE(Lottery().MarkClaimed(ticket->id, other, rank, 1000 + rank, draw, now));
            ids.push_back(ticket->id);
        }
    }
    // Ids in the feed's own row order, top row first, for comparison with ids, which runs the
    // other way.
    std::vector<std::string> RowIds(const krvo::LuckyTicketWons& feed) {
        std::vector<std::string> shown;
        for (krvo::LuckyTicketWonItem* row : feed.Rows()) {
            shown.push_back(row->LuckyTicketData->id);
        }
        return shown;
    }
    // The scene with game time stopped, so that no row streams before the first answer is
    // looked at; the caller starts the time again.
    krvo::LuckyTicketWons* FirstAnswer() {
        Controller().GotoLuckyTicket();
        EXPECT_TRUE(RunUntil([] { return Scene() == "LuckyTicket"; }));
        // Stops game time as soon as the scene is reached. Frames still run, so the answer can
        // arrive, but a row that waits on game time cannot move yet. OpenScene is not used here,
        // as it would let time pass first.
        engine::Time::SetTimeScale(0);
        krvo::LuckyTicketWons* feed = nullptr;
        EXPECT_TRUE(RunUntil([&] {
            feed = engine::FindObjectOfType<krvo::LuckyTicketWons>();
            return feed != nullptr && feed->LastTime() > 0;
        }));
        return feed;
    }
    void TearDown() override {
        // The time scale is shared by the whole process, so it is put back before the rest comes
        // down, even when a test stopped early.
        engine::Time::SetTimeScale(1);
        LuckyTicketScene::TearDown();
    }

    std::vector<std::string> ids;  // oldest first
};

TEST_F(LuckyTicketFeed, SevenFirstRowsPlaceTheFiveOldestAndStreamTheTwoNewestThenPushOneOut) {
    AddWins({2, 0, 3, 1, 4, 2, 0});
    krvo::LuckyTicketWons* feed = FirstAnswer();
    ASSERT_NE(feed, nullptr);
    // The newest of the five placed rows is on top: ids[4] down to ids[0], with ids[5] and ids[6]
    // left for the queue.
    EXPECT_EQ(RowIds(*feed), (std::vector<std::string>{ids[4], ids[3], ids[2], ids[1], ids[0]}));
    ASSERT_EQ(feed->Queue().size(), 2u);
    EXPECT_EQ(feed->Queue().front().id, ids[5]) << "queued oldest first";
    ASSERT_NE(feed->Best(), nullptr);
    // Chosen by amount and not by rank: ids[4], of rank 4, has 1000 + 4.
    EXPECT_EQ(feed->Best()->LuckyTicketData->chip, 1004) << "the highest win of the draw";

    engine::Time::SetTimeScale(1);
    ASSERT_TRUE(RunUntil([&] { return feed->Queue().size() == 1; }));
    EXPECT_EQ(RowIds(*feed), (std::vector<std::string>{ids[5], ids[4], ids[3], ids[2], ids[1]}))
        << "the sixth row pushed the oldest out";
    engine::SceneObject* end = feed->Object().FindChild("EndPlace");
    ASSERT_EQ(end->Children().size(), 1u) << "the oldest slides to the end place";
    EXPECT_TRUE(RunUntil([&] { return end->Children().empty(); })) << "and is destroyed";
    ASSERT_TRUE(RunUntil([&] { return feed->Queue().empty(); }));
    EXPECT_EQ(RowIds(*feed).front(), ids[6]);

    // A row of rank 2 keeps its first two numbers plain; rank 0 colours all six and shows the
    // win background.
    Settle(40);
    // The rows now hold ids[6] down to ids[2], so their ranks are 0, 2, 4, 1 and 3 and the loop
    // meets each rank once.
    const std::vector<krvo::LuckyTicketWonItem*> rows = feed->Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& data = *rows[i]->LuckyTicketData;
        SCOPED_TRACE("row " + std::to_string(i) + " rank " + std::to_string(data.winRank));
        const std::string text =
            rows[i]->Object().FindChild("Numbers")->GetComponent<engine::RichText>()->GetText();
        EXPECT_EQ(text, krvo::LuckyTicketWonItem::NumbersText(data.ticketNumbers, data.winRank,
                                                              {1, 0, 0, 1}));
        EXPECT_EQ(rows[i]->Object().FindChild("WinBackground")->ActiveSelf(), data.winRank == 0);
        const engine::Vector3 anchor =
            feed->Object().FindChild("Place" + std::to_string(i))->GetTransform().Position();
        EXPECT_NEAR(rows[i]->GetTransform().Position().y, anchor.y, 0.5f) << "on its anchor";
    }

    // A new claim comes with the next poll, once.
    AddWins({3});
    // Accepts either state, since the new win may already have left the queue for the top row when
    // it is looked at.
    ASSERT_TRUE(
        RunUntil([&] { return !feed->Queue().empty() || RowIds(*feed).front() == ids[7]; }));
    ASSERT_TRUE(RunUntil([&] { return RowIds(*feed).front() == ids[7]; }));
    Settle(200);
    EXPECT_TRUE(feed->Queue().empty());
    // A second copy of ids[7] would have pushed ids[6] from the second row or would still be
    // queued.
    EXPECT_EQ(RowIds(*feed)[1], ids[6]) << "never queued twice";
}

TEST_F(LuckyTicketFeed, FourFirstRowsAreAllStreamed) {
    AddWins({1, 2, 3, 4});
    krvo::LuckyTicketWons* feed = FirstAnswer();
    ASSERT_NE(feed, nullptr);
    // Four wins do not fill the five places, so none is placed at once and all go through the
    // queue.
    EXPECT_TRUE(feed->Rows().empty());
    EXPECT_EQ(feed->Queue().size(), 4u);
    engine::Time::SetTimeScale(1);
    ASSERT_TRUE(RunUntil([&] { return feed->Rows().size() == 1u; }));
    EXPECT_EQ(feed->Queue().size(), 3u) << "one row every two seconds";
    ASSERT_TRUE(RunUntil([&] { return feed->Queue().empty(); }));
    // The queue gives out the oldest first and each new row goes on top, so the newest ends up in
    // front.
    EXPECT_EQ(RowIds(*feed), (std::vector<std::string>{ids[3], ids[2], ids[1], ids[0]}));
}

}  // namespace
