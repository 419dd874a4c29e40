// The table lottery panel in the whole app against the local backend, placed as another screen
// places it: sliding in and out with the choice kept, the shop toggle, the automatic claims with
// their winner box, and the routine going on after failed requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/ConfigManager.h"
#include "backend/QorvexRequestController.h"
#include "devserver/webservice/LotteryBook.h"
#include "foundation/BaseSceneView.h"
#include "foundation/StorageManager.h"
#include "minigames/LuckyTicket.h"
#include "minigames/LuckyTicketService.h"
#include "minigames/LuckyTicketWinnerBox.h"
#include "minigames/MiniLuckyTicketBox.h"
#include "minigames/MiniLuckyTicketTemplates.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Text.h"
#include "screens/ScreenWorld.h"

namespace {

using krvo::LuckyTicketService;
using krvo::MiniLuckyTicketBox;
using Numbers = devserver::LotteryBook::Numbers;

class MiniLuckyTicketBoxTest : public screentest::ScreenWorld {
protected:
    MiniLuckyTicketBoxTest() { recordFrames = true; }

    void SetUp() override {
        ScreenWorld::SetUp();
        claims = Service().OnClaimTicketCompletedHandler.Subscribe(
            [this](const LuckyTicketService::LuckyClaimResult& r) {
                claimTimes.push_back(engine::Time::GameTime());
                ranks.push_back(r.winRank);
            });
    }
    void TearDown() override {
        claims.Reset();
        ScreenWorld::TearDown();
    }

    static LuckyTicketService& Service() { return LuckyTicketService::Instance(); }
    devserver::LotteryBook& Lottery() { return web->Lottery(); }
    int64_t ServerChips() { return web->Store().AccountById(MyId())->chips; }

    // A panel under the home screen's canvas, as the card table holds it.
    MiniLuckyTicketBox& Place() {
        auto* screen = engine::FindObjectOfType<krvo::BaseSceneView>();
        EXPECT_NE(screen, nullptr);
        krvo::PlaceMiniLuckyTicketBox(screen->Object());
        engine::SceneObject* host = screen->Object().FindChild("MiniLuckyTicketBox");
        EXPECT_NE(host, nullptr);
        MiniLuckyTicketBox* panel = host->GetComponent<MiniLuckyTicketBox>();
        Settle();  // started, placed and slid
        return *panel;
    }
    engine::SceneObject& Part(MiniLuckyTicketBox& panel, std::string_view name) {
        engine::SceneObject* found = nullptr;
        for (engine::SceneObject* place :
             {panel.Object().FindChild("Root"), panel.Object().FindChild("ShowMiniPlace/Root"),
              panel.Object().FindChild("HideMiniPlace/Root")}) {
            if (place != nullptr) {
                found = name.empty() ? place : place->FindChild(name);
            }
        }
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    ::testing::AssertionResult TapPart(MiniLuckyTicketBox& panel, std::string_view name) {
        krvo::UiTap tap = driver.Tap(krvo::UiDriver::PathOf(Part(panel, name)));
        if (!tap) {
            return ::testing::AssertionFailure() << name << ": " << tap.failure;
        }
        Settle(1);
        return ::testing::AssertionSuccess();
    }
    bool ConfirmOpen() { return Popups().IsActive("ConfirmPopup"); }
    size_t ReceivedEvents(const std::string& eventKey) {
        size_t n = 0;
        for (const auto& f : web->Received()) {
            n += f.eventKey == eventKey ? 1 : 0;
        }
        return n;
    }
    // Frames of 1/60 s, but of no game time while a request is on its way: the backend's
    // answer then costs no game time, so the panel's own waits are what a test measures.
    bool RunGame(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        const auto& requests = krvo::QorvexRequestController::Instance();
        while (!done()) {
            const bool waiting = requests.InFlightCount() > 0 || requests.QueuedCount() > 0 ||
                                 engine::MainThread::PendingCount() > 0;
            engineLoop->Step(waiting ? 0.0 : 1.0 / 60);
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    // count tickets issued by the backend, and the service's user record loaded.
    void GiveTickets(int count) {
        Lottery().Issue(MyId(), count, engine::Clock::NowUtcMs());
        bool loaded = false;
        Service().GetLuckyTicketUser([&](const auto&) { loaded = true; }, {});
        ASSERT_TRUE(RunUntil([&] { return loaded; }));
    }
    // The current draw set so that the owner's next unused ticket ranks r.
    void NextTicketRanks(int r) {
        auto ticket = Lottery().NextUnused(MyId());
        ASSERT_TRUE(ticket.has_value());
        Numbers n = ticket->numbers;
        if (r < 0) {
            n[5] = (n[5] + 1) % 10;
        } else if (r > 0) {
            n[r - 1] = (n[r - 1] + 1) % 10;
        }
        const auto& winChips = krvo::ConfigManager::Instance().LuckyTicketConfig()->winChips;
        Lottery().SetNumbers(Lottery().Current(engine::Clock::NowUtcMs(), winChips[0]).id, n);
    }
    void StartAutoMode(MiniLuckyTicketBox& panel) {
        ASSERT_TRUE(TapPart(panel, "OpenButton"));
        Confirm(true);
        ASSERT_TRUE(RunUntil([&] { return panel.AutoMode(); }));
    }

    engine::ScopedSubscription claims;
    std::vector<double> claimTimes;
    std::vector<int32_t> ranks;
};

TEST_F(MiniLuckyTicketBoxTest, ItSlidesInAtFirstStartAndKeepsTheOpenStateAcrossRestarts) {
    ASSERT_FALSE(krvo::StorageManager::LoadBool(MiniLuckyTicketBox::OPEN_KEY, false));
    MiniLuckyTicketBox& panel = Place();
    EXPECT_TRUE(panel.IsOpen()) << "open by default";
    EXPECT_NE(panel.Object().FindChild("ShowMiniPlace/Root"), nullptr);
    EXPECT_FALSE(Part(panel, "OpenMiniButton").ActiveSelf());
    EXPECT_TRUE(Part(panel, "CloseMiniButton").ActiveSelf());
    EXPECT_FALSE(panel.AutoMode()) << "the automatic mode always starts off";
    const engine::Vector3 open = Part(panel, "").GetTransform().Position();
    EXPECT_EQ(open, panel.Object().FindChild("ShowMiniPlace")->GetTransform().Position());

    ASSERT_TRUE(TapPart(panel, "CloseMiniButton"));
    Settle();
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_NE(panel.Object().FindChild("HideMiniPlace/Root"), nullptr);
    EXPECT_EQ(Part(panel, "").GetTransform().Position(),
              panel.Object().FindChild("HideMiniPlace")->GetTransform().Position());
    EXPECT_TRUE(Part(panel, "OpenMiniButton").ActiveSelf()) << "the tab stays on screen";
    EXPECT_FALSE(krvo::StorageManager::LoadBool(MiniLuckyTicketBox::OPEN_KEY, true));

    // The app run again on the device: its panel reads the stored choice.
    RestartApp();
    ASSERT_TRUE(RunUntil(HomeAndConnected)) << "stuck on " << Scene();
    ASSERT_TRUE(CloseDailyBonus());
    MiniLuckyTicketBox& again = Place();
    EXPECT_FALSE(again.IsOpen());
    EXPECT_NE(again.Object().FindChild("HideMiniPlace/Root"), nullptr);
    ASSERT_TRUE(TapPart(again, "OpenMiniButton"));
    Settle();
    EXPECT_TRUE(again.IsOpen());
    EXPECT_TRUE(krvo::StorageManager::LoadBool(MiniLuckyTicketBox::OPEN_KEY, false));
}

TEST_F(MiniLuckyTicketBoxTest, WithNoTicketsTheLotteryButtonTogglesTheShopWithoutAConfirm) {
    MiniLuckyTicketBox& panel = Place();
    ASSERT_TRUE(RunUntil([] { return Service().LuckyTicketUserData.has_value(); }))
        << "the panel asks for the user record";
    engine::SceneObject& shop = Part(panel, "Shop");
    EXPECT_FALSE(shop.ActiveSelf()) << "hidden on creation";
    for (bool shown : {true, false, true}) {
        ASSERT_TRUE(TapPart(panel, "OpenButton"));
        EXPECT_EQ(shop.ActiveSelf(), shown);
        Settle();
        EXPECT_FALSE(ConfirmOpen());
    }
    ASSERT_TRUE(TapPart(panel, "CloseMiniButton"));
    EXPECT_FALSE(shop.ActiveSelf()) << "closing the panel hides the shop";

    // A ticket got: the button asks to start the automatic mode instead.
    GiveTickets(1);
    Settle();
    EXPECT_EQ(Part(panel, "TicketCount").GetComponent<engine::Text>()->GetText(), "1");
    ASSERT_TRUE(TapPart(panel, "OpenButton"));
    EXPECT_FALSE(shop.ActiveSelf());
    Confirm(false);
    Settle();
    EXPECT_FALSE(panel.AutoMode()) << "no";
}

TEST_F(MiniLuckyTicketBoxTest, TwoTicketsInAutoModeAreClaimedInTurnThenTheModeStops) {
    MiniLuckyTicketBox& panel = Place();
    GiveTickets(2);
    NextTicketRanks(2);
    const int64_t chips = ServerChips();
    StartAutoMode(panel);

    ASSERT_TRUE(RunGame([&] { return claimTimes.size() == 1; }));
    EXPECT_EQ(ranks[0], 2);
    auto* winner = Part(panel, "LuckyTicketWinnerBox").GetComponent<krvo::LuckyTicketWinnerBox>();
    EXPECT_TRUE(winner->Object().ActiveSelf()) << "a win shows the winner box";
    EXPECT_EQ(Part(panel, "LuckyTicketWinnerBox/WinRank").GetComponent<engine::Text>()->GetText(),
              T("lucky_ticket_win_rank_2"));
    krvo::LuckyTicket* first = panel.CurrentTicket();
    ASSERT_NE(first, nullptr) << "the claimed ticket shows";
    ASSERT_TRUE(first->LuckyTicketData.has_value());
    EXPECT_TRUE(first->LuckyTicketData->used);

    // The next ticket: let it lose whatever its numbers.
    NextTicketRanks(-1);
    const int32_t secondRank = LuckyTicketService::NO_WIN;
    ASSERT_TRUE(RunGame([&] { return claimTimes.size() == 2; }));
    EXPECT_EQ(ranks[1], secondRank);
    const double gap = claimTimes[1] - claimTimes[0];
    EXPECT_GT(gap, 1.49);
    EXPECT_LT(gap, 1.6) << "one pass: 0.5 s after the claim, then 1 s";
    EXPECT_FALSE(panel.AutoMode()) << "no ticket left";
    EXPECT_NE(panel.CurrentTicket(), first) << "the second ticket replaced the first";
    ASSERT_NE(panel.CurrentTicket(), nullptr);

    ASSERT_TRUE(RunGame([&] { return panel.CurrentTicket() == nullptr; }));
    const double removed = engine::Time::GameTime() - claimTimes[1];
    EXPECT_GT(removed, 1.99);
    EXPECT_LT(removed, 2.1) << "0.5 s, a pass of 1 s and 0.5 s with the mode off";
    EXPECT_FALSE(winner->Object().ActiveSelf()) << "the winner box hid itself after 2 s";

    const auto& winChips = krvo::ConfigManager::Instance().LuckyTicketConfig()->winChips;
    EXPECT_EQ(ServerChips(), chips + winChips[2]);
    EXPECT_EQ(Service().LuckyTicketUserData->numberTickets, 0);
}

TEST_F(MiniLuckyTicketBoxTest, ANoWinClaimShowsTheTicketWithoutTheWinnerBox) {
    MiniLuckyTicketBox& panel = Place();
    GiveTickets(1);
    NextTicketRanks(-1);
    const auto expected = Lottery().NextUnused(MyId());
    StartAutoMode(panel);
    ASSERT_TRUE(RunUntil([&] { return claimTimes.size() == 1; }));
    EXPECT_EQ(ranks[0], -1);
    krvo::LuckyTicket* shown = panel.CurrentTicket();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->LuckyTicketData->id, expected->id);
    std::string numbers;
    for (int i = 0; i < 6; ++i) {
        numbers += shown->Object()
                       .FindChild("Number" + std::to_string(i))
                       ->GetComponent<engine::Text>()
                       ->GetText();
    }
    std::string want;
    for (int32_t n : expected->numbers) {
        want += std::to_string(n);
    }
    EXPECT_EQ(numbers, want);
    EXPECT_FALSE(Part(panel, "LuckyTicketWinnerBox").ActiveSelf());
}

TEST_F(MiniLuckyTicketBoxTest, FailedRequestsEndTheWaitAndTheNextPassGoesOn) {
    MiniLuckyTicketBox& panel = Place();
    GiveTickets(1);
    // The lottery shut: every claim is refused, pass after pass.
    devserver::Json closed = devserver::ServiceBooks::Config(web->Store(), "luckyTicketConfig");
    closed["openTime"] = engine::Clock::NowUtcMs() + 3'600'000;
    web->Store().SetConfig("luckyTicketConfig", closed.dump());
    StartAutoMode(panel);
    const size_t claimsBefore = ReceivedEvents("lucky_ticket_claim");
    ASSERT_TRUE(RunUntil([&] { return ReceivedEvents("lucky_ticket_claim") >= claimsBefore + 3; }));
    EXPECT_TRUE(claimTimes.empty());
    EXPECT_TRUE(panel.AutoMode());

    // The ticket gone elsewhere: the record still counts one, the backend has none to give.
    closed["openTime"] = 0;
    web->Store().SetConfig("luckyTicketConfig", closed.dump());
    web->Store().Db().Exec("UPDATE lottery_tickets SET used = 1");
    const size_t gets = ReceivedEvents("lucky_ticket_get");
    const size_t claimsAfter = ReceivedEvents("lucky_ticket_claim");
    ASSERT_TRUE(RunUntil([&] { return ReceivedEvents("lucky_ticket_get") >= gets + 2; }));
    EXPECT_EQ(ReceivedEvents("lucky_ticket_claim"), claimsAfter) << "nothing to claim";
    EXPECT_TRUE(claimTimes.empty());

    // A ticket again: the next pass claims it.
    Lottery().Issue(MyId(), 1, engine::Clock::NowUtcMs());
    ASSERT_TRUE(RunUntil([&] { return claimTimes.size() == 1; }));
    EXPECT_FALSE(panel.AutoMode());
}

TEST_F(MiniLuckyTicketBoxTest, TheWinnerBoxFinishesOnceOnOkOrAfterTwoSecondsAndNotWhenHidden) {
    MiniLuckyTicketBox& panel = Place();
    auto* box = Part(panel, "LuckyTicketWinnerBox").GetComponent<krvo::LuckyTicketWinnerBox>();
    LuckyTicketService::LuckyClaimResult win;
    win.winRank = 0;
    win.chipWin = 1234;
    struct Case {
        const char* name;
        bool tapOk;
        bool hideFirst;
        int calls;
    } cases[] = {{"ok at once", true, false, 1},  // first: no chips fly over the button yet
                 {"after two seconds", false, false, 1},
                 {"hidden before", false, true, 0}};
    for (const Case& c : cases) {
        int calls = 0;
        box->Object().SetActive(true);
        box->SetData(win, [&] { ++calls; });
        Settle(2);
        EXPECT_EQ(
            Part(panel, "LuckyTicketWinnerBox/WinRank").GetComponent<engine::Text>()->GetText(),
            T("lucky_ticket_win_rank_0"));
        if (c.tapOk) {
            ASSERT_TRUE(TapPart(panel, "LuckyTicketWinnerBox/OkButton"));
            EXPECT_EQ(calls, 1) << c.name;
        }
        if (c.hideFirst) {
            box->Object().SetActive(false);
        }
        Settle(150);  // 2.5 s
        EXPECT_EQ(calls, c.calls) << c.name;
        box->Object().SetActive(false);
    }
}

}  // namespace
