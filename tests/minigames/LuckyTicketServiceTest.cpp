// The lottery service against the local backend: what each answer stores and raises, in which
// order; claims paid once; the free-ticket timer; and answers it refuses to read.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backend/DataServiceTestSupport.h"
#include "devserver/webservice/LotteryBook.h"
#include "minigames/LuckyTicketService.h"

namespace {

using namespace backendtest;
using Service = krvo::LuckyTicketService;

constexpr int64_t kDay = 24LL * 3'600'000;

class LuckyTicketServiceTest : public SignedInTest {
protected:
    void SetUp() override {
        SignedInTest::SetUp();
        subscriptions.push_back(Lottery().OnUpdateLuckyTicketResultHandler.Subscribe(
            [this](const auto&) { events.push_back("result"); }));
        subscriptions.push_back(Lottery().OnUpdateLuckyTicketUserHandler.Subscribe(
            [this](const Service::LuckyTicketUser&) { events.push_back("user"); }));
        subscriptions.push_back(Lottery().OnBuyTicketCompletedHandler.Subscribe(
            [this] { events.push_back("bought"); }));
        subscriptions.push_back(Lottery().OnLoadLuckyTicketHandler.Subscribe(
            [this](const auto&) { events.push_back("ticket"); }));
        subscriptions.push_back(Lottery().OnClaimTicketCompletedHandler.Subscribe(
            [this](const Service::LuckyClaimResult&) { events.push_back("claimed"); }));
        subscriptions.push_back(Lottery().OnClaimTicketFailedHandler.Subscribe(
            [this] { events.push_back("claim failed"); }));
    }
    void TearDown() override {
        subscriptions.clear();
        SignedInTest::TearDown();
    }

    static Service& Lottery() { return Service::Instance(); }

    void SetGems(int64_t gems) {
        devserver::Statement s(server->Store().Db(), "UPDATE accounts SET gems = ?2 WHERE id = ?1");
        s.Bind(1, myId).Bind(2, gems).Run();
    }
    int64_t MyGems() { return server->Store().AccountById(myId)->gems; }

    // Each operation awaited; the error code, or "" on success.
    std::string LoadResult() {
        return Await([&](auto done, auto fail) { Lottery().GetLuckyTicketResult(done, fail); });
    }
    std::string LoadUser() {
        return Await([&](auto done, auto fail) { Lottery().GetLuckyTicketUser(done, fail); });
    }
    std::string Buy(int32_t count) {
        return Await([&](auto, auto fail) {
            Lottery().BuyTicket(
                count,
                [this](int32_t n) {
                    boughtCount = n;
                    answered = true;
                },
                fail);
        });
    }
    std::string Take() {
        return Await([&](auto done, auto fail) { Lottery().GetTicket(done, fail); });
    }
    std::string Claim(const std::string& id) {
        return Await([&](auto, auto fail) {
            Lottery().ClaimTicket(
                id,
                [this](const Service::LuckyClaimResult& r) {
                    events.push_back("callback");
                    claim = r;
                    answered = true;
                },
                [this, fail](const std::string& code) {
                    events.push_back("error callback");
                    fail(code);
                });
        });
    }
    std::string Free() {
        return Await([&](auto, auto fail) {
            Lottery().GetFreeTicket(
                [this](int32_t n) {
                    freeCount = n;
                    answered = true;
                },
                fail);
        });
    }
    std::string Wons(int64_t lastTime) {
        return Await([&](auto, auto fail) {
            Lottery().GetWons(
                lastTime,
                [this](const std::vector<Service::LuckyTicket>& rows,
                       const std::optional<Service::LuckyTicket>& b) {
                    wons = rows;
                    best = b;
                    answered = true;
                },
                fail);
        });
    }

    template <class Send>
    std::string Await(Send send) {
        answered = false;
        std::optional<std::string> error;
        auto done = [this](const auto&) {
            answered = true;
        };
        auto fail = [&error](const std::string& code) {
            error = code;
        };
        send(done, std::function<void(const std::string&)>(fail));
        EXPECT_TRUE(Pump([&] { return answered || error.has_value(); }));
        Settle();
        return error.value_or("");
    }

    // Makes the current draw rank the ticket r (see the backend's rule).
    void DrawFor(const Service::LuckyTicket& ticket, int r) {
        devserver::LotteryBook::Numbers n{};
        std::copy(ticket.ticketNumbers.begin(), ticket.ticketNumbers.end(), n.begin());
        if (r < 0)
            n[5] = (n[5] + 1) % 10;
        else if (r > 0)
            n[r - 1] = (n[r - 1] + 1) % 10;
        auto& book = server->Lottery();
        book.SetNumbers(book.Current(engine::Clock::NowUtcMs(), 1'000'000).id, n);
    }

    // Buys count tickets with exactly their gems, then takes the next one.
    Service::LuckyTicket BuyAndTake(int32_t count) {
        SetGems(count * 1000);
        EXPECT_EQ(Buy(count), "");
        EXPECT_EQ(Take(), "");
        return Lottery().LuckyTicketData.value_or(Service::LuckyTicket{});
    }

    std::vector<engine::ScopedSubscription> subscriptions;
    std::vector<std::string> events;
    bool answered = false;
    int32_t boughtCount = -1;
    int32_t freeCount = -1;
    std::optional<Service::LuckyClaimResult> claim;
    std::vector<Service::LuckyTicket> wons;
    std::optional<Service::LuckyTicket> best;
};

TEST_F(LuckyTicketServiceTest, BuyingTakingAndClaimingStoreAndRaiseInOrderAndPayTheWinOnly) {
    ASSERT_EQ(LoadUser(), "");
    ASSERT_TRUE(Lottery().LuckyTicketUserData.has_value());
    EXPECT_EQ(Lottery().LuckyTicketUserData->numberTickets, 0);

    events.clear();
    SetGems(5 * 1000 + 3);
    ASSERT_EQ(Buy(5), "");
    EXPECT_EQ(boughtCount, 5);
    EXPECT_EQ(Lottery().LuckyTicketUserData->numberTickets, 5);
    EXPECT_EQ(MyGems(), 3) << "the backend's price: 5 x costTicket";
    EXPECT_EQ(events, (std::vector<std::string>{"user", "bought"}));

    events.clear();
    ASSERT_EQ(Take(), "");
    ASSERT_TRUE(Lottery().LuckyTicketData.has_value());
    const Service::LuckyTicket ticket = *Lottery().LuckyTicketData;
    EXPECT_EQ(ticket.ticketNumbers.size(), 6u);
    EXPECT_EQ(ticket.playerId, myId);
    EXPECT_FALSE(ticket.used);
    EXPECT_EQ(events, (std::vector<std::string>{"ticket"}));

    DrawFor(ticket, 0);
    const int64_t chips = MyChips();
    events.clear();
    ASSERT_EQ(Claim(ticket.id), "");
    EXPECT_EQ(events, (std::vector<std::string>{"result", "user", "claimed", "callback"}));
    ASSERT_TRUE(claim.has_value());
    EXPECT_EQ(claim->winRank, 0);
    EXPECT_EQ(claim->chipWin, 1'000'000 + 5 * 100) << "the pot";
    EXPECT_EQ(claim->ticketNumbers, ticket.ticketNumbers);
    EXPECT_EQ(MyChips(), chips + claim->chipWin);
    EXPECT_TRUE(Lottery().LuckyTicketData->used);
    EXPECT_EQ(Lottery().LuckyTicketUserData->numberTickets, 4);
    EXPECT_EQ(Lottery().LuckyTicketResultData->chip, 1'000'000) << "the pot starts again";
}

TEST_F(LuckyTicketServiceTest, ANoWinClaimStillReplacesBothRecordsAndRaisesAllThree) {
    ASSERT_EQ(LoadUser(), "");
    Service::LuckyTicket ticket = BuyAndTake(1);
    DrawFor(ticket, -1);
    const int64_t chips = MyChips();
    events.clear();
    ASSERT_EQ(Claim(ticket.id), "");
    EXPECT_EQ(claim->winRank, -1);
    EXPECT_EQ(claim->chipWin, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"result", "user", "claimed", "callback"}));
    EXPECT_EQ(Lottery().LuckyTicketUserData->numberTickets, 0);
    EXPECT_EQ(Lottery().LuckyTicketResultData->ticketNumbers, claim->ticketResult.ticketNumbers);
    EXPECT_EQ(MyChips(), chips);
}

TEST_F(LuckyTicketServiceTest, ClaimsThatCannotPayChangeNothingAndRaiseTheFailureFirst) {
    ASSERT_EQ(LoadUser(), "");
    Service::LuckyTicket ticket = BuyAndTake(1);
    DrawFor(ticket, 0);
    ASSERT_EQ(Claim(ticket.id), "");
    const int64_t chips = MyChips();
    const auto user = Lottery().LuckyTicketUserData;
    const auto result = Lottery().LuckyTicketResultData;

    struct Case {
        const char* name;
        std::optional<Service::LuckyTicket> held;
        std::string id;
        const char* error;
        size_t sent;  // claims the backend receives
    } cases[] = {
        {"the same ticket again", Lottery().LuckyTicketData, ticket.id, "lucky_ticket_used", 1},
        {"no ticket held", std::nullopt, ticket.id, Service::NO_HELD_TICKET, 0},
        {"another id than the held one", Lottery().LuckyTicketData, "feedface",
         Service::NO_HELD_TICKET, 0},
    };
    for (const Case& c : cases) {
        Lottery().LuckyTicketData = c.held;
        server->ClearReceived();
        events.clear();
        EXPECT_EQ(Claim(c.id), c.error) << c.name;
        EXPECT_EQ(events, (std::vector<std::string>{"claim failed", "error callback"})) << c.name;
        EXPECT_EQ(ReceivedEvents("lucky_ticket_claim"), c.sent) << c.name;
        EXPECT_EQ(MyChips(), chips) << c.name;
        EXPECT_EQ(Lottery().LuckyTicketUserData->numberTickets, user->numberTickets) << c.name;
        EXPECT_EQ(Lottery().LuckyTicketResultData->time, result->time) << c.name;
    }
}

TEST_F(LuckyTicketServiceTest, ABuyBeforeTheUserRecordCallsBackButUpdatesNoRecord) {
    SetGems(1000);
    ASSERT_EQ(Buy(1), "");
    EXPECT_EQ(boughtCount, 1);
    EXPECT_FALSE(Lottery().LuckyTicketUserData.has_value());
    EXPECT_EQ(events, (std::vector<std::string>{"bought"}));

    SetGems(999);
    EXPECT_EQ(Buy(1), "not_enough_gem");
    EXPECT_EQ(Buy(3), "invalid_numberTickets");
    EXPECT_EQ(events, (std::vector<std::string>{"bought"})) << "a refused buy raises nothing";
}

TEST_F(LuckyTicketServiceTest, TheFreeTicketRestartsTheTimerWhichTicksDownToZeroOnce) {
    ASSERT_EQ(LoadUser(), "");
    events.clear();
    ASSERT_EQ(Free(), "");
    EXPECT_EQ(freeCount, 1);
    EXPECT_EQ(Lottery().LuckyTicketUserData->numberTickets, 1);
    EXPECT_EQ(Lottery().LuckyTicketUserData->freeRemainTime, kDay);
    EXPECT_EQ(events, (std::vector<std::string>{"user", "bought"}));
    EXPECT_EQ(Free(), "lucky_ticket_free_not_ready");

    struct Case {
        int64_t remain;
        std::vector<int64_t> afterTicks;
        int raised;
    } cases[] = {{1500, {500, 0, 0}, 1}, {2000, {1000, 0, 0}, 0}};
    const int64_t takenAt = engine::Clock::NowUtcMs();
    for (const Case& c : cases) {
        engine::Clock::Set(takenAt + kDay - c.remain);
        ASSERT_EQ(LoadUser(), "");
        ASSERT_EQ(Lottery().LuckyTicketUserData->freeRemainTime, c.remain);
        events.clear();
        for (int64_t expected : c.afterTicks) {
            Lottery().UpdateService();
            EXPECT_EQ(Lottery().LuckyTicketUserData->freeRemainTime, expected) << c.remain;
        }
        EXPECT_EQ(events.size(), static_cast<size_t>(c.raised)) << c.remain;
    }
    engine::Clock::Set(takenAt + kDay);
    EXPECT_EQ(Free(), "") << "the backend's own timer has run out";
}

TEST_F(LuckyTicketServiceTest, TheFeedGivesRowsNewestFirstAndABestOnlyWhenSent) {
    ASSERT_EQ(Wons(0), "");
    EXPECT_TRUE(wons.empty());
    EXPECT_FALSE(best.has_value()) << "an answer without best";

    ASSERT_EQ(LoadUser(), "");
    Service::LuckyTicket ticket = BuyAndTake(1);
    DrawFor(ticket, 2);
    ASSERT_EQ(Claim(ticket.id), "");
    ASSERT_EQ(Wons(0), "");
    ASSERT_EQ(wons.size(), 1u);
    EXPECT_EQ(wons[0].id, ticket.id);
    EXPECT_EQ(wons[0].winRank, 2);
    EXPECT_EQ(wons[0].chip, 10'000);
    ASSERT_TRUE(best.has_value());
    EXPECT_EQ(best->id, ticket.id);

    // The newest time goes back as an int64: as a float it would land on another millisecond.
    const int64_t newest = wons[0].time;
    ASSERT_NE(static_cast<int64_t>(static_cast<float>(newest)), newest);
    ASSERT_EQ(Wons(newest), "");
    EXPECT_TRUE(wons.empty());
    ASSERT_EQ(Wons(newest - 1), "");
    EXPECT_EQ(wons.size(), 1u);
}

// Answers the screens could not show are refused whole as invalid replies: nothing stored,
// nothing raised but a claim's failure, never a crash.
TEST_F(LuckyTicketServiceTest, AnswersLackingAKeyOrWithBadNumbersOrRanksChangeNothing) {
    ASSERT_EQ(LoadUser(), "");
    Service::LuckyTicket ticket = BuyAndTake(1);
    ASSERT_EQ(Wons(0), "");
    ASSERT_EQ(LoadResult(), "");
    const auto user = *Lottery().LuckyTicketUserData;
    const auto result = *Lottery().LuckyTicketResultData;
    const Json five = Json::array({1, 2, 3, 4, 5});
    const Json six = Json::array({1, 2, 3, 4, 5, 6});
    auto row = [&](Json numbers, int rank) {
        return Json{{"id", ticket.id}, {"ticketNumbers", numbers}, {"winRank", rank}};
    };
    auto draw = [&](Json numbers) {
        return Json{{"ticketNumbers", numbers}, {"chip", 5}};
    };
    struct Case {
        const char* event;
        Json scriptData;
        std::function<std::string()> send;
        std::vector<std::string> raised;
    } cases[] = {
        {"lucky_ticket_user_info", Json::object(), [&] { return LoadUser(); }, {}},
        {"lucky_ticket_user_info",
         Json{{"ticketUser", Json{{"numberTickets", "many"}}}},
         [&] { return LoadUser(); },
         {}},
        {"lucky_ticket_buy", Json::object(), [&] { return Buy(1); }, {}},
        {"lucky_ticket_free", Json{{"luckyTicket", 3}}, [&] { return Free(); }, {}},
        {"lucky_ticket_get", Json{{"ticket", row(five, -1)}}, [&] { return Take(); }, {}},
        {"lucky_ticket_get", Json{{"ticket", row(six, 5)}}, [&] { return Take(); }, {}},
        {"lucky_ticket_info",
         Json{{"luckyResult", draw(Json::array({1, 2, 3, 4, 5, 6, 7}))}},
         [&] { return LoadResult(); },
         {}},
        {"lucky_ticket_wons",
         Json{{"wons", Json::array({row(six, 0), row(five, 1)})}},
         [&] { return Wons(0); },
         {}},
        {"lucky_ticket_wons",
         Json{{"wons", Json::array()}, {"best", row(six, -2)}},
         [&] { return Wons(0); },
         {}},
        {"lucky_ticket_claim",
         Json{{"claimResult",
               {{"ticketResult", draw(six)}, {"winRank", 7}, {"ticketNumbers", six}}}},
         [&] { return Claim(ticket.id); },
         {"claim failed", "error callback"}},
        {"lucky_ticket_claim",
         Json{{"claimResult",
               {{"ticketResult", draw(five)}, {"winRank", 1}, {"ticketNumbers", six}}}},
         [&] { return Claim(ticket.id); },
         {"claim failed", "error callback"}},
        {"lucky_ticket_claim",
         Json::object(),
         [&] { return Claim(ticket.id); },
         {"claim failed", "error callback"}},
    };
    for (const Case& c : cases) {
        server->ClearScripts();
        Json reply = Json{{"scriptData", c.scriptData}};
        server->SetScript(c.event, [reply](const Json&) -> std::optional<Json> { return reply; });
        events.clear();
        wons.clear();
        best.reset();
        EXPECT_EQ(c.send(), Service::INVALID_REPLY) << c.event << " " << c.scriptData.dump();
        EXPECT_EQ(events, c.raised) << c.event << " " << c.scriptData.dump();
        EXPECT_EQ(Lottery().LuckyTicketUserData->numberTickets, user.numberTickets) << c.event;
        EXPECT_EQ(Lottery().LuckyTicketUserData->freeRemainTime, user.freeRemainTime) << c.event;
        ASSERT_TRUE(Lottery().LuckyTicketData.has_value()) << c.event;
        EXPECT_EQ(Lottery().LuckyTicketData->id, ticket.id) << c.event;
        EXPECT_FALSE(Lottery().LuckyTicketData->used) << c.event;
        EXPECT_TRUE(wons.empty()) << c.event;
        EXPECT_EQ(Lottery().LuckyTicketResultData->ticketNumbers, result.ticketNumbers) << c.event;
    }
}

}  // namespace
