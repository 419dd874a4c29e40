// The local backend's lottery: draws from its own generator renewed on the server clock, tickets
// sold for gems it prices, claims ranked against the current draw and paid once, the free
// ticket on the backend's own timer, and the winners feed.
#include <gtest/gtest.h>

#include <set>

#include "WebServiceTestSupport.h"
#include "devserver/webservice/LotteryBook.h"
#include "devserver/webservice/TransactionLog.h"

namespace {

using namespace wstest;
using devserver::LotteryBook;

// Plays the lottery through two signed-in clients while the tests set gems, the draw's numbers and
// the clock from the server's side. A ticket usually goes through SetGems, Buy, Get, SetDraw and
// Claim; Draw, User and Account read back the pot, the tickets left and the balances. Ticket
// numbers come from the backend's generator, so a test gets a chosen rank by fitting the draw to
// the ticket with DrawForRank. The exact time checks count on the engine clock moving only when a
// test moves it.
constexpr int64_t kCost = 1000;  // the default configuration's gems per ticket
// 86,400,000 ms, both the life of a draw and the wait between free tickets.
constexpr int64_t kDay = 24LL * 3'600'000;
// Indexed by rank: rank 4 pays 2,000 and rank 1 pays 100,000. Entry 0 is what the pot starts from,
// and rank 0 pays the pot as it stands. Rank -1 has no entry and pays nothing.
const std::vector<int64_t> kWinChips = {1'000'000, 100'000, 10'000, 5'000, 2'000};

class LotteryHandlersTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        a = Connect();
        aId = a->DeviceLogin("device-a")["userId"];
        b = Connect();
        bId = b->DeviceLogin("device-b")["userId"];
    }

    // A copy read anew at each call, so values from before and after a request can be compared.
    // The id must belong to an account, as the result is used unchecked.
    devserver::AccountRecord Account(const std::string& id) {
        return *server->Store().AccountById(id);
    }
    // Sets the balance rather than adding to it, and goes past the transaction log, so it leaves
    // no row there.
    void SetGems(const std::string& id, int64_t gems) {
        devserver::Statement s(server->Store().Db(), "UPDATE accounts SET gems = ?2 WHERE id = ?1");
        s.Bind(1, id).Bind(2, gems).Run();
    }
    // A reply without scriptData gives a null value; looking up a key in it gives null again, so a
    // comparison fails instead of the test breaking off.
    static Json Data(const Json& reply) { return reply.value("scriptData", Json()); }

    Json Draw(Client& c) { return Data(c.Call(Event("lucky_ticket_info")))["luckyResult"]; }
    Json User(Client& c) { return Data(c.Call(Event("lucky_ticket_user_info")))["ticketUser"]; }
    // The count is a Json so that tests can also send 1.5 or a text.
    Json Buy(Client& c, Json count) {
        return c.Call(Event("lucky_ticket_buy", {{"numberTickets", count}}));
    }
    // Gives the next unclaimed ticket without using it up: the same one comes back until it is
    // claimed. Get and Claim in turn therefore walk through a pack.
    Json Get(Client& c) { return c.Call(Event("lucky_ticket_get")); }
    Json Claim(Client& c, const std::string& id) {
        return c.Call(Event("lucky_ticket_claim", {{"ticketId", id}}));
    }
    // Buys one ticket and takes it; the ticket record.
    Json OneTicket(Client& c, const std::string& id) {
        // Exactly one ticket's price, so the account is left with no gems. The ticket returned is
        // the one just bought provided the account held no unclaimed one.
        SetGems(id, kCost);
        EXPECT_EQ(ErrorCode(Buy(c, 1)), "");
        return Data(Get(c))["ticket"];
    }
    static LotteryBook::Numbers NumbersOf(const Json& list) {
        LotteryBook::Numbers n{};
        for (size_t i = 0; i < n.size(); ++i)
            n[i] = list.at(i).get<int32_t>();
        return n;
    }
    // Makes the current draw's numbers those given.
    void SetDraw(const LotteryBook::Numbers& numbers) {
        auto& lottery = server->Lottery();
        // The numbers go to the one draw that is current now, so the claim has to follow before
        // the clock reaches that draw's expiry.
        lottery.SetNumbers(lottery.Current(engine::Clock::NowUtcMs(), kWinChips[0]).id, numbers);
    }
    // The draw the ticket ranks r against: positions r to 5 match, the one before differs.
    static LotteryBook::Numbers DrawForRank(LotteryBook::Numbers ticket, int r) {
        // A run has to end the ticket, so changing the last number is enough to lose: 1 2 3 4 5 9
        // gives the draw 1 2 3 4 5 0. Adding 1 modulo 10 always gives another valid digit.
        if (r < 0) {
            ticket[5] = (ticket[5] + 1) % 10;
            return ticket;
        }
        // For rank 3 and the ticket 4 4 4 4 4 4 the draw becomes 4 4 5 4 4 4: positions 3 to 5
        // match and position 2 stops the run. Rank 0 leaves the draw equal to the ticket.
        if (r > 0)
            ticket[r - 1] = (ticket[r - 1] + 1) % 10;
        return ticket;
    }

    std::unique_ptr<Client> a, b;
    std::string aId, bId;
};

TEST(LotteryRankTest, TheRankIsTheStartOfTheMatchingRunThatEndsTheTicket) {
    // Ranks are found from the end: in 1 9 3 4 5 6 the numbers 6, 5, 4 and 3 match and the 9 stops
    // the run, which starts at index 2. A run needs at least two numbers, so a match of the 6
    // alone gives -1.
    const LotteryBook::Numbers draw = {1, 2, 3, 4, 5, 6};
    struct Case {
        LotteryBook::Numbers ticket;
        int32_t rank;
    } cases[] = {
        {{1, 2, 3, 4, 5, 6}, 0},  {{9, 2, 3, 4, 5, 6}, 1},
        {{1, 9, 3, 4, 5, 6}, 2},  {{0, 0, 9, 4, 5, 6}, 3},
        {{1, 2, 3, 9, 5, 6}, 4},  {{1, 2, 3, 4, 9, 6}, -1},  // only the last number
        {{1, 2, 3, 4, 5, 9}, -1},  // all but the last: a run must end the ticket
        {{6, 5, 4, 3, 2, 1}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LotteryBook::Rank(c.ticket, draw), c.rank)
            << c.ticket[0] << c.ticket[1] << c.ticket[2] << c.ticket[3] << c.ticket[4]
            << c.ticket[5];
}

TEST_F(LotteryHandlersTest, ADrawIsSixDigitsWithThePotAndItsPeriodAndIsRenewedOnceExpired) {
    Json first = Draw(*a);
    ASSERT_EQ(first["ticketNumbers"].size(), 6u);
    for (const Json& n : first["ticketNumbers"])
        EXPECT_TRUE(n.get<int>() >= 0 && n.get<int>() <= 9) << n;
    // Read after the draw was made, yet equal to its time, because the clock has not moved in
    // between.
    const int64_t start = engine::Clock::NowUtcMs();
    EXPECT_EQ(first["chip"], kWinChips[0]);
    EXPECT_EQ(first["time"], start);
    EXPECT_EQ(first["expireTime"], start + kDay);
    EXPECT_EQ(first["remainTime"], kDay);

    SetGems(aId, 5 * kCost);
    ASSERT_EQ(ErrorCode(Buy(*a, 5)), "");
    // One millisecond before the expiry the draw is still the same, for the other player too. The
    // further millisecond below reaches the expiry itself, which already belongs to the next draw.
    engine::Clock::AdvanceMs(kDay - 1);
    Json same = Draw(*b);
    EXPECT_EQ(same["time"], start);
    EXPECT_EQ(same["ticketNumbers"], first["ticketNumbers"]);
    EXPECT_EQ(same["remainTime"], 1);
    EXPECT_EQ(same["chip"], kWinChips[0] + 5 * 100) << "the pot grows by 100 per ticket sold";

    engine::Clock::AdvanceMs(1);
    Json renewed = Draw(*a);
    EXPECT_EQ(renewed["time"], start + kDay);
    EXPECT_EQ(renewed["expireTime"], start + 2 * kDay);
    EXPECT_EQ(renewed["chip"], kWinChips[0]) << "a new draw starts its own pot";

    // Many draws: the generator gives every digit (a stuck one would show here).
    std::set<int> seen;
    // Each step of a whole day lands on the last draw's expiry, so 20 new draws give 120 digits.
    // With an even generator the chance that some digit is missing is about 3 in 100,000.
    for (int i = 0; i < 20; ++i) {
        engine::Clock::AdvanceMs(kDay);
        // Kept in a variable because the inner loop walks a part of it; a part of a temporary
        // would be gone before the first step.
        const Json draw = Draw(*a);
        for (const Json& n : draw["ticketNumbers"])
            seen.insert(n.get<int>());
    }
    EXPECT_EQ(seen.size(), 10u);
}

// The wrong counts come with gems for 100 tickets, so the count alone can be the reason. The gem
// cases use valid packs: 4,999 gems for five tickets is one short.
TEST_F(LotteryHandlersTest, BuyingChargesTheBackendsPriceAndIssuesOwnTicketsOrNothing) {
    struct Case {
        Json count;
        int64_t gems;
        const char* error;
    } refusals[] = {
        {2, 100 * kCost, "invalid_numberTickets"},  // not a pack of shopTickets
        {0, 100 * kCost, "invalid_numberTickets"},   {-5, 100 * kCost, "invalid_numberTickets"},
        {1.5, 100 * kCost, "invalid_numberTickets"}, {"5", 100 * kCost, "invalid_numberTickets"},
        {5, 5 * kCost - 1, "not_enough_gem"},        {1, 0, "not_enough_gem"},
    };
    for (const Case& c : refusals) {
        SetGems(aId, c.gems);
        EXPECT_EQ(ErrorCode(Buy(*a, c.count)), c.error) << c.count;
        EXPECT_EQ(Account(aId).gems, c.gems) << c.count << ": nothing charged";
        EXPECT_EQ(User(*a)["numberTickets"], 0) << c.count << ": nothing issued";
    }
    // No refused purchase left a ticket behind, and having none is an error of its own.
    EXPECT_EQ(ErrorCode(Get(*a)), "no_lucky_ticket");

    // The odd 7 shows the exact charge: 5,007 less 5 times 1,000.
    SetGems(aId, 5 * kCost + 7);
    Json bought = Buy(*a, 5.0);  // a count sent as a 32-bit float
    ASSERT_EQ(ErrorCode(bought), "") << bought.dump();
    EXPECT_EQ(Data(bought)["numberTickets"], 5);
    EXPECT_EQ(Account(aId).gems, 7);
    EXPECT_EQ(User(*a)["numberTickets"], 5);
    EXPECT_EQ(User(*b)["numberTickets"], 0) << "tickets are their buyer's";

    Json ticket = Data(Get(*a))["ticket"];
    EXPECT_EQ(ticket["playerId"], aId);
    EXPECT_EQ(ticket["used"], false);
    EXPECT_EQ(ticket["winRank"], -1);
    EXPECT_EQ(ticket["ticketNumbers"].size(), 6u);
    EXPECT_GE(ticket["id"].get<std::string>().size(), 32u) << "ids are 128 random bits";
    EXPECT_EQ(Data(Get(*a))["ticket"]["id"], ticket["id"]) << "the next one until claimed";
}

// Ten tickets raise the pot to 1,001,000. The lower ranks and the miss leave it there, the first
// jackpot pays it and sets it back to 1,000,000, and the second pays that. The order of the cases
// matters, since each potAfter builds on the claims before it.
TEST_F(LotteryHandlersTest, EachRankPaysItsPrizeAndTheTopRankPaysThePotOnce) {
    SetGems(aId, 10 * kCost);
    ASSERT_EQ(ErrorCode(Buy(*a, 10)), "");
    const int64_t pot = kWinChips[0] + 10 * 100;
    struct Case {
        int rank;
        int64_t chips;
        int64_t potAfter;
    } cases[] = {
        {4, kWinChips[4], pot},          {3, kWinChips[3], pot}, {2, kWinChips[2], pot},
        {1, kWinChips[1], pot},          {-1, 0, pot},           {0, pot, kWinChips[0]},
        {0, kWinChips[0], kWinChips[0]},  // the next jackpot pays the pot started again
    };
    for (const Case& c : cases) {
        Json ticket = Data(Get(*a))["ticket"];
        // Fitted to the ticket just fetched, before it is claimed. Changing the numbers leaves the
        // pot as it was.
        SetDraw(DrawForRank(NumbersOf(ticket["ticketNumbers"]), c.rank));
        const int64_t chipsBefore = Account(aId).chips;
        Json claim = Data(Claim(*a, ticket["id"]))["claimResult"];
        ASSERT_TRUE(claim.is_object()) << c.rank;
        EXPECT_EQ(claim["winRank"], c.rank);
        EXPECT_EQ(claim["chipWin"], c.chips) << c.rank;
        EXPECT_EQ(claim["ticketNumbers"], ticket["ticketNumbers"]);
        // The pot in the reply is the one after this claim, so a jackpot's own reply already shows
        // it started again.
        EXPECT_EQ(claim["ticketResult"]["chip"], c.potAfter) << c.rank;
        EXPECT_EQ(claim["ticketUser"]["numberTickets"], User(*a)["numberTickets"]);
        EXPECT_EQ(Account(aId).chips, chipsBefore + c.chips) << c.rank;
    }
    // Seven cases used seven of the ten tickets, the losing one included.
    EXPECT_EQ(User(*a)["numberTickets"], 3);
}

TEST_F(LotteryHandlersTest, AClaimPaysOnceAndOnlyItsOwner) {
    Json mine = OneTicket(*a, aId);
    Json theirs = OneTicket(*b, bId);
    // Makes a's ticket the jackpot, so a second payment would show plainly in the balance.
    SetDraw(NumbersOf(mine["ticketNumbers"]));
    ASSERT_EQ(ErrorCode(Claim(*a, mine["id"])), "");
    // Read after the paid claim: from here on neither balance may move while the claims are
    // refused.
    const int64_t chipsA = Account(aId).chips;
    const int64_t chipsB = Account(bId).chips;

    // Another player's ticket gets the same code as an id that does not exist, so the answer does
    // not tell the two apart. An empty id is refused earlier, for its form.
    struct Case {
        Client* client;
        std::string id;
        const char* error;
    } refusals[] = {
        {a.get(), mine["id"], "lucky_ticket_used"},
        {a.get(), theirs["id"], "lucky_ticket_not_found"},  // another player's
        {a.get(), "0123456789abcdef0123456789abcdef", "lucky_ticket_not_found"},
        {a.get(), "' OR 1=1 --", "lucky_ticket_not_found"},
        {a.get(), "", "invalid_ticketId"},
    };
    for (const Case& c : refusals) {
        EXPECT_EQ(ErrorCode(Claim(*c.client, c.id)), c.error) << c.id;
        EXPECT_EQ(Account(aId).chips, chipsA) << c.id << ": nothing paid";
    }
    EXPECT_EQ(Account(bId).chips, chipsB);
    // The other player's attempt did not use the ticket up.
    EXPECT_EQ(ErrorCode(Claim(*b, theirs["id"])), "") << "its owner still may";
}

TEST_F(LotteryHandlersTest, OneClaimSentFromTwoConnectionsOfOneAccountAtOnceIsPaidOnce) {
    auto second = Connect();
    // The same device id leads to the same account, now on two connections.
    ASSERT_EQ(second->DeviceLogin("device-a")["userId"], aId);
    Json ticket = OneTicket(*a, aId);
    SetDraw(NumbersOf(ticket["ticketNumbers"]));
    const int64_t chips = Account(aId).chips;

    // Two events rather than one sent twice: each has its own request id, and a repeated id could
    // be answered with the remembered reply instead of a second claim.
    Json first = Event("lucky_ticket_claim", {{"ticketId", ticket["id"]}});
    Json other = Event("lucky_ticket_claim", {{"ticketId", ticket["id"]}});
    // Both are sent before either answer is awaited, so the second does not wait for the first to
    // finish.
    a->Send(first);
    second->Send(other);
    // Picks the answer by request id, as other frames may come first; a frame without an id
    // compares as an empty text and is passed over.
    auto replyOf = [](Client& c, const Json& request) {
        return c
            .WaitFor([&](const Json& f) {
                return f.value("requestId", std::string()) == request["requestId"];
            })
            .value_or(Json());
    };
    Json r1 = replyOf(*a, first);
    Json r2 = replyOf(*second, other);
    // Either connection may win, so the two codes are compared without regard to order.
    std::multiset<std::string> codes = {ErrorCode(r1), ErrorCode(r2)};
    EXPECT_EQ(codes, (std::multiset<std::string>{"", "lucky_ticket_used"}));
    // The single ticket sold added 100 to the pot: one payment of 1,000,100.
    EXPECT_EQ(Account(aId).chips, chips + kWinChips[0] + 100);
}

TEST_F(LotteryHandlersTest, TheFreeTicketComesOnlyWhenTheBackendsTimerHasRunOut) {
    EXPECT_EQ(User(*a)["freeRemainTime"], 0) << "a new player may take one at once";
    Json free = a->Call(Event("lucky_ticket_free"));
    ASSERT_EQ(ErrorCode(free), "");
    EXPECT_EQ(Data(free)["luckyTicket"], 1);
    EXPECT_EQ(Data(free)["freeRemainTime"], kDay);
    EXPECT_EQ(Account(aId).gems, 0) << "free";

    // The advances add up: 0, then a day less 1 ms, then the last 1 ms, which makes exactly one
    // day since the first free ticket. The two refusals on the way do not restart the timer, or
    // that last millisecond would not be enough.
    struct Step {
        int64_t advance;
        const char* error;
        int64_t tickets;
    } steps[] = {{0, "lucky_ticket_free_not_ready", 1},
                 {kDay - 1, "lucky_ticket_free_not_ready", 1},
                 {1, "", 2},
                 {0, "lucky_ticket_free_not_ready", 2}};
    for (const Step& s : steps) {
        engine::Clock::AdvanceMs(s.advance);
        EXPECT_EQ(ErrorCode(a->Call(Event("lucky_ticket_free"))), s.error) << s.advance;
        EXPECT_EQ(User(*a)["numberTickets"], s.tickets) << s.advance;
    }
    // The second free ticket has started the timer anew.
    EXPECT_EQ(User(*a)["freeRemainTime"], kDay);
    engine::Clock::AdvanceMs(1500);
    EXPECT_EQ(User(*a)["freeRemainTime"], kDay - 1500);
    EXPECT_EQ(User(*b)["freeRemainTime"], 0) << "each player's own timer";
}

TEST_F(LotteryHandlersTest, NothingIsSoldGivenOrClaimedBeforeTheOpeningTime) {
    // Bought while the lottery is still open, so that there is a ticket whose claim can be
    // refused.
    Json ticket = OneTicket(*a, aId);
    const int64_t opening = engine::Clock::NowUtcMs() + 60'000;
    // Replaces the whole record on the running server; the requests that follow go by it.
    server->Store().SetConfig("luckyTicketConfig", Json{{"costTicket", kCost},
                                                        {"freeTicket", 1},
                                                        {"shopTickets", {1, 5}},
                                                        {"openTime", opening},
                                                        {"winChips", kWinChips}}
                                                       .dump());
    // Gems for ten tickets, so the opening time is the one reason left to refuse.
    SetGems(aId, 10 * kCost);
    EXPECT_EQ(ErrorCode(Buy(*a, 1)), "lucky_ticket_not_open");
    EXPECT_EQ(ErrorCode(a->Call(Event("lucky_ticket_free"))), "lucky_ticket_not_open");
    EXPECT_EQ(ErrorCode(Claim(*a, ticket["id"])), "lucky_ticket_not_open");
    EXPECT_EQ(Account(aId).gems, 10 * kCost);
    // Still the one ticket: none was bought or given, and the refused claim did not use it.
    EXPECT_EQ(User(*a)["numberTickets"], 1);
    // The opening moment itself already counts as open.
    engine::Clock::Set(opening);
    EXPECT_EQ(ErrorCode(Claim(*a, ticket["id"])), "");
}

// With three prizes, ranks 3 and 4 would have no entry. The ticket's rank is left to chance here,
// so the refusal has to hold for whatever rank it has. It comes before the ticket is marked used,
// which is why the count stays 1.
TEST_F(LotteryHandlersTest, AConfigurationWithoutFivePrizesIsRefusedNotIndexed) {
    Json ticket = OneTicket(*a, aId);
    server->Store().SetConfig("luckyTicketConfig", Json{{"costTicket", kCost},
                                                        {"freeTicket", 1},
                                                        {"shopTickets", {1}},
                                                        {"openTime", 0},
                                                        {"winChips", {1000, 100, 10}}}
                                                       .dump());
    EXPECT_EQ(ErrorCode(Claim(*a, ticket["id"])), "invalid_lucky_ticket_config");
    EXPECT_EQ(User(*a)["numberTickets"], 1);
}

TEST_F(LotteryHandlersTest, TheFeedListsWinsNewestFirstFromTheGivenTimeWithTheDrawsBest) {
    SetGems(aId, 5 * kCost);
    ASSERT_EQ(ErrorCode(Buy(*a, 5)), "");
    Json wons = Data(a->Call(Event("lucky_ticket_wons", {{"time", 0}})));
    // No wins is an empty list, while the best is left out altogether.
    EXPECT_EQ(wons["wons"], Json::array());
    EXPECT_FALSE(wons.contains("best")) << "no win in this draw yet";

    // Three claims in one millisecond: ranks 3, -1 (not listed) and 1.
    std::vector<std::string> ids;
    for (int rank : {3, -1, 1}) {
        Json ticket = Data(Get(*a))["ticket"];
        SetDraw(DrawForRank(NumbersOf(ticket["ticketNumbers"]), rank));
        ASSERT_EQ(ErrorCode(Claim(*a, ticket["id"])), "");
        ids.push_back(ticket["id"]);
    }
    wons = Data(a->Call(Event("lucky_ticket_wons", {{"time", 0}})));
    ASSERT_EQ(wons["wons"].size(), 2u);
    // The newest comes first: the rank 1 claim, then the rank 3 claim, with the losing one between
    // them left out.
    EXPECT_EQ(wons["wons"][0]["id"], ids[2]);
    EXPECT_EQ(wons["wons"][1]["id"], ids[0]);
    EXPECT_EQ(wons["wons"][0]["name"], Account(aId).name);
    EXPECT_EQ(wons["wons"][0]["chip"], kWinChips[1]);
    EXPECT_EQ(wons["wons"][0]["used"], true);
    EXPECT_EQ(wons["best"]["id"], ids[2]) << "the highest win";
    // The clock stood still during the three claims, yet their times differ. That makes a win's
    // time fit to ask for what came after it.
    const int64_t newest = wons["wons"][0]["time"];
    EXPECT_GT(newest, wons["wons"][1]["time"].get<int64_t>()) << "claims keep distinct times";

    // A later claim, asked for from the newest time held: a millisecond time goes whole.
    Json ticket = Data(Get(*a))["ticket"];
    SetDraw(DrawForRank(NumbersOf(ticket["ticketNumbers"]), 4));
    ASSERT_EQ(ErrorCode(Claim(*a, ticket["id"])), "");
    // The win at the given time is not sent again, just the later one. The other player asks, as
    // the feed is common to both.
    Json newer = Data(b->Call(Event("lucky_ticket_wons", {{"time", newest}})));
    ASSERT_EQ(newer["wons"].size(), 1u);
    EXPECT_EQ(newer["wons"][0]["id"], ticket["id"]);
    // The best does not depend on the time asked for: the 100,000 win is named although it is
    // older than the list.
    EXPECT_EQ(newer["best"]["id"], ids[2]);

    // Brings the draw those wins belong to past its end.
    engine::Clock::AdvanceMs(kDay);
    EXPECT_FALSE(Data(b->Call(Event("lucky_ticket_wons", {{"time", 0}}))).contains("best"))
        << "the best is of the current draw";
}

// Four requests are sent but two rows expected: the refused purchase of ten moves no gems, and the
// losing claim pays no chips.
TEST_F(LotteryHandlersTest, EachPaidBuyAndWinningClaimWritesItsTransactionRowOnly) {
    SetGems(aId, 5 * kCost);
    EXPECT_EQ(ErrorCode(Buy(*a, 10)), "not_enough_gem");
    ASSERT_EQ(ErrorCode(Buy(*a, 5)), "");
    Json ticket = Data(Get(*a))["ticket"];
    SetDraw(DrawForRank(NumbersOf(ticket["ticketNumbers"]), -1));
    ASSERT_EQ(ErrorCode(Claim(*a, ticket["id"])), "");
    ticket = Data(Get(*a))["ticket"];
    SetDraw(DrawForRank(NumbersOf(ticket["ticketNumbers"]), 3));
    ASSERT_EQ(ErrorCode(Claim(*a, ticket["id"])), "");

    Json rows = devserver::TransactionLog::Page(server->Store(), aId, 0, 50);
    // Newest first, so row 0 is the winning claim and row 1 the purchase.
    ASSERT_EQ(rows.size(), 2u) << rows.dump();
    EXPECT_EQ(rows[0]["log"], "lucky_ticket_claim");
    EXPECT_EQ(rows[0]["type"], "CHIP");
    EXPECT_EQ(rows[0]["currencyChange"], kWinChips[3]);
    // "currency" is the balance after the change, while "currencyChange" carries the sign: the
    // purchase shows -5,000 and leaves 0.
    EXPECT_EQ(rows[0]["currency"], Account(aId).chips);
    EXPECT_EQ(rows[1]["log"], "lucky_ticket_buy");
    EXPECT_EQ(rows[1]["type"], "GEM");
    EXPECT_EQ(rows[1]["currencyChange"], -5 * kCost);
    EXPECT_EQ(rows[1]["currency"], 0);
}

}  // namespace
