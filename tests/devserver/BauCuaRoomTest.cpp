// The dice rooms of the local realtime server, spoken to by dice drivers: finding and creating
// rooms, seats, the phases of a round on the stepped clock, bets refused and taken, payouts and
// the ledger over many rounds, leavers, one account on two connections, and the lock.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

#include "BauCuaTestSupport.h"
#include "devserver/webservice/WebServiceStore.h"

namespace {

using devserver::BauCuaRoomExtension;
using dicetest::DiceDriver;
using dicetest::Json;
using dicetest::Objects;
using dicetest::ParamObject;

constexpr int64_t START_MS = 1'800'000'000'000;  // the frozen wall clock of the fixture
// Cast to int16_t because the drivers record join errors in that type and the tests compare whole
// vectors of them.
constexpr int16_t REFUSED = static_cast<int16_t>(platform::RealtimeErrorCode::RoomRefused);

// What a stake set pays on these dice: stake x (times shown + 1) on every face shown.
int64_t Payout(const std::array<int64_t, 6>& stakes, const std::vector<int32_t>& dice) {
    int64_t win = 0;
    for (int32_t face = 0; face < 6; ++face) {
        const auto shown = std::count(dice.begin(), dice.end(), face);
        // Without this test the formula would hand back the stake on a face that did not show.
        // With dice 1, 1, 4 a stake of 2,500 on face 1 pays 2,500 x 3 = 7,500 and a stake on face
        // 0 pays nothing.
        if (shown > 0) {
            win += stakes[face] * (shown + 1);
        }
    }
    return win;
}

// Looks a result up by the seat it names and not by its position in the list. Empty when the
// message has no result for that seat.
std::optional<ParamObject> ResultOf(const ParamObject& showResult, int32_t seat) {
    for (const ParamObject& result : Objects(showResult, "results")) {
        if (result.GetInt("playerId") == seat) {
            return result;
        }
    }
    return std::nullopt;
}

// Keeps the round messages in the order received. Bets (gn.10) are left out because their number
// depends on the players, and table messages (tn.) because they do not mark a phase.
std::vector<std::string> Phases(const std::vector<std::string>& cmds) {
    std::vector<std::string> phases;
    for (const std::string& cmd : cmds) {
        if (cmd.rfind("gn.", 0) == 0 && cmd != "gn.10") {
            phases.push_back(cmd);
        }
    }
    return phases;
}

class DiceRoom : public dicetest::DiceServerTest {
protected:
    // Stores a wall-clock time in milliseconds, as text. While the clock is before it, creating
    // and joining dice rooms is refused.
    void Lock(int64_t untilMs) {
        server->Store().SetValue(devserver::WebServiceTableBackend::DICE_UNLOCK_AT,
                                 std::to_string(untilMs));
    }

    // Two players seated in one chip room, both ready for round messages.
    void SeatTwo(DiceDriver*& a, DiceDriver*& b, int64_t chipsA = 100'000,
                 int64_t chipsB = 100'000) {
        // The players come back through reference parameters because ASSERT needs a function
        // returning void. The pointers are kept while further players sign in, so a driver must
        // not move once it exists.
        a = &Sign("dice-a", chipsA);
        b = &Sign("dice-b", chipsB);
        QuickJoin(*a, "chip");
        QuickJoin(*b, "chip");
        // The second quick join has to find the first one's room; otherwise neither would see the
        // other's messages and the tests built on this would check nothing.
        ASSERT_EQ(a->roomName, b->roomName);
        a->InTable();
        b->InTable();
        Sync();
    }
};

// Follows one round from an empty server to its end and checks every message on the way. The steps
// build on each other: balances after the bets feed the results, and the dice of the round feed
// the newcomer's view.
TEST_F(DiceRoom, QuickJoinCreatesThenFindsTheRoomAndARoundRunsItsPhasesInOrder) {
    DiceDriver& a = Sign("dice-a", 100'000, 50);
    QuickJoin(a, "chip");
    ASSERT_TRUE(a.roomName.has_value());
    ASSERT_EQ(RoomCount(), 1u);
    const platform::Room* room = a.Room();
    EXPECT_EQ(room->maxUsers, 7);
    EXPECT_EQ(room->maxSpectators, 0);
    ASSERT_EQ(room->variables.size(), 3u);
    EXPECT_EQ(room->variables[0].name, "tableType");
    EXPECT_EQ(room->variables[1].name, "gameType");
    EXPECT_EQ(room->variables[2].name, "isPublic");

    // Seats: all seven, the creator at 0 with the store's name and balances.
    const auto seatsA = Objects(*a.Last("tn.1"), "seats");
    ASSERT_EQ(seatsA.size(), 7u);
    const std::string nameA = server->Store().AccountById(a.accountId)->name;
    EXPECT_EQ(seatsA[0].GetUtfString("id"), a.accountId);
    EXPECT_EQ(seatsA[0].GetUtfString("name"), nameA);
    EXPECT_EQ(seatsA[0].GetLong("chip"), 100'000);
    EXPECT_EQ(seatsA[0].GetLong("gem"), 50);
    for (size_t i = 1; i < 7; ++i) {
        EXPECT_EQ(seatsA[i].GetInt("playerId"), static_cast<int32_t>(i));
        EXPECT_EQ(seatsA[i].GetUtfString("id"), "");
    }

    DiceDriver& b = Sign("dice-b", 40'000, 7);
    QuickJoin(b, "chip");
    EXPECT_EQ(b.roomName, a.roomName);
    EXPECT_EQ(RoomCount(), 1u);
    EXPECT_EQ(b.Seat(), 1);
    // Those already seated learn of the newcomer through tn.2. The newcomer itself gets none, as
    // checked for b below.
    ASSERT_EQ(a.Count("tn.2"), 1u);
    const ParamObject joined = *a.Last("tn.2");
    EXPECT_EQ(joined.GetInt("playerId"), 1);
    EXPECT_EQ(joined.GetUtfString("id"), b.accountId);
    EXPECT_EQ(joined.GetLong("chip"), 40'000);
    EXPECT_EQ(joined.GetLong("gem"), 7);
    EXPECT_EQ(b.Count("tn.2"), 0u);

    // No round message before tn.5; then gn.1 with three dice.
    EXPECT_EQ(a.Count("gn.1"), 0u);
    a.InTable();
    b.InTable();
    Sync();
    ASSERT_EQ(a.Count("gn.1"), 1u);
    const auto startDice = a.Last("gn.1")->GetIntArray("betResults");
    ASSERT_EQ(startDice.size(), 3u);
    for (int32_t face : startDice) {
        EXPECT_TRUE(face >= 0 && face <= 5);
    }

    // The round began at the first join; each phase waits its length exactly.
    const size_t mark = a.got.size();
    // One millisecond short of the phase must produce nothing; the single millisecond after it
    // brings gn.3. The betting time is probed the same way further down.
    Step(dice.roundStartMs - 1);
    EXPECT_EQ(a.got.size(), mark);
    Step(1);
    EXPECT_EQ(a.Count("gn.3"), 1u);
    Step(dice.shuffleMs);
    ASSERT_EQ(a.Count("gn.4"), 1u);

    a.Bet(0, 1'000, "CHIP");
    b.Bet(1, 2'000, "CHIP");
    b.Bet(1, 500, "CHIP");
    Sync();
    // Three bets were accepted and each went to everyone in the room, the one who placed it
    // included.
    ASSERT_EQ(a.Count("gn.10"), 3u);
    ASSERT_EQ(b.Count("gn.10"), 3u);
    const ParamObject action = *a.Last("gn.10");
    EXPECT_EQ(action.GetInt("playerId"), 1);
    EXPECT_EQ(action.GetInt("betType"), 1);
    EXPECT_EQ(action.GetUtfString("currencyType"), "CHIP");
    // 40,000 - 2,000 - 500. The message carries the balance after this bet, while `bet` is this
    // stake alone.
    EXPECT_EQ(action.GetLong("currency"), 37'500);
    EXPECT_EQ(action.GetLong("bet"), 500);
    // The totals are those of the betting player: b's two stakes add up to 2,500 on face 1, and
    // a's 1,000 on face 0 does not appear.
    EXPECT_EQ(action.GetLongArray("totalBets"), (std::vector<int64_t>{0, 2'500, 0, 0, 0, 0}));
    // The stakes have left the store's balances already, before the dice are shown.
    EXPECT_EQ(Chips(b.accountId), 37'500);
    EXPECT_EQ(Chips(a.accountId), 99'000);

    Step(dice.betTimeMs - 1);
    EXPECT_EQ(a.Count("gn.5"), 0u);
    Step(1);
    EXPECT_EQ(a.Count("gn.5"), 1u);
    Step(dice.readyMs);
    ASSERT_EQ(a.Count("gn.6"), 1u);
    const auto rolled = a.Last("gn.6")->GetIntArray("betResults");
    ASSERT_EQ(rolled.size(), 3u);
    Step(dice.openMs);
    ASSERT_EQ(a.Count("gn.7"), 1u);
    const ParamObject shown = *b.Last("gn.7");
    // The dice are fixed once gn.6 has announced them; gn.7 repeats them, here as seen by the
    // other player.
    EXPECT_EQ(shown.GetIntArray("betResults"), rolled);

    // Each seated player's result: the pay, the times per face staked, the store's balance.
    const std::array<int64_t, 6> stakesA{1'000, 0, 0, 0, 0, 0};
    const std::array<int64_t, 6> stakesB{0, 2'500, 0, 0, 0, 0};
    const auto resultA = ResultOf(shown, 0);
    const auto resultB = ResultOf(shown, 1);
    ASSERT_TRUE(resultA && resultB);
    EXPECT_EQ(resultA->GetLong("win"), Payout(stakesA, rolled));
    EXPECT_EQ(resultB->GetLong("win"), Payout(stakesB, rolled));
    EXPECT_EQ(resultA->GetUtfString("currencyType"), "CHIP");
    EXPECT_EQ(resultA->GetLong("currency"), Chips(a.accountId));
    EXPECT_EQ(resultB->GetLong("currency"), Chips(b.accountId));
    // The payout contains the returned stake, since the stake was debited when the bet was placed.
    // Dice 0, 0, 3 would pay 3,000 and bring a to 102,000.
    EXPECT_EQ(Chips(a.accountId), 99'000 + Payout(stakesA, rolled));
    const auto times = resultB->GetIntArray("winBetTimes");
    ASSERT_EQ(times.size(), 6u);
    EXPECT_EQ(times[1], std::count(rolled.begin(), rolled.end(), 1));
    EXPECT_EQ(times[0], 0);  // not staked, whatever the dice

    Step(dice.showResultMs);
    EXPECT_EQ(a.Count("gn.8"), 1u);
    Step(dice.roundEndMs);
    EXPECT_EQ(Phases(a.CommandsFrom(mark)),
              (std::vector<std::string>{"gn.3", "gn.4", "gn.5", "gn.6", "gn.7", "gn.8", "gn.2"}));

    // A newcomer's tn.5 gets the last dice.
    DiceDriver& c = Sign("dice-c");
    QuickJoin(c, "chip");
    c.InTable();
    Sync();
    // The newcomer gets gn.1 once, with the dice of the round just finished and not those the room
    // started with.
    ASSERT_EQ(c.Count("gn.1"), 1u);
    EXPECT_EQ(c.Last("gn.1")->GetIntArray("betResults"), rolled);
    EXPECT_EQ(c.Seat(), 2);
}

// Sends one bad bet after another and checks after each that nobody was told and nothing was
// booked. Since none is accepted, the room's state stays the same from one case to the next.
TEST_F(DiceRoom, BetsTheServerRefusesDebitNothingAndAnswerNothing) {
    DiceDriver* a = nullptr;
    DiceDriver* b = nullptr;
    // Player a holds 5,000 chips so that a bet of 5,001 is exactly one too many. Player b places
    // no bets and serves as the witness who would hear an accepted one.
    SeatTwo(a, b, 5'000);
    DiceDriver& notReady = Sign("dice-not-ready");
    QuickJoin(notReady, "chip");  // no tn.5
    DiceDriver& gone = Sign("dice-gone");
    QuickJoin(gone, "chip");
    // Copied now, because the case of the player who left needs the name to address the room from
    // outside.
    const std::string roomName = *a->roomName;
    Leave(gone);

    // Sends hand-made parameters, for bets with a missing or mistyped field that the driver's own
    // Bet cannot express.
    auto bet = [](DiceDriver& d, auto fill) {
        ParamObject params;
        fill(params);
        d.Send("gn.10", params);
    };
    struct Case {
        const char* name;
        std::function<void()> send;
    };
    const std::vector<Case> inBetTime = {
        {"before tn.5",
         [&] {
             notReady.Bet(0, 1'000, "CHIP");
         }},
        {"not seated (left the room)",
         [&] {
             ParamObject params;
             params.PutInt("betType", 0).PutLong("bet", 1'000).PutUtfString("currencyType", "CHIP");
             ASSERT_TRUE(gone.client.SendExtensionRequest("gn.10", params,
                                                          gone.client.GetRoomByName(roomName)));
         }},
        {"not bound to the room",
         [&] {
             ParamObject params;
             params.PutInt("betType", 0).PutLong("bet", 1'000).PutUtfString("currencyType", "CHIP");
             // The same valid parameters, but sent without naming a room, so they reach no table.
             ASSERT_TRUE(a->client.SendExtensionRequest("gn.10", params));
         }},
        {"face -1",
         [&] {
             a->Bet(-1, 1'000, "CHIP");
         }},
        {"face 6",
         [&] {
             a->Bet(6, 1'000, "CHIP");
         }},
        {"no face",
         [&] {
             bet(*a, [](ParamObject& p) {
                 p.PutLong("bet", 1'000).PutUtfString("currencyType", "CHIP");
             });
         }},
        {"bet 0",
         [&] {
             a->Bet(0, 0, "CHIP");
         }},
        {"bet -1000",
         [&] {
             a->Bet(0, -1'000, "CHIP");
         }},
        {"above the limit",
         [&] {
             a->Bet(0, dice.chipBetLimit + 1, "CHIP");
         }},
        {"bet not a long",
         [&] {
             // 1,000 would be a valid amount; it is refused because it was put as an int and the
             // server expects a long.
             bet(*a, [](ParamObject& p) {
                 p.PutInt("betType", 0).PutInt("bet", 1'000).PutUtfString("currencyType", "CHIP");
             });
         }},
        {"the other currency",
         [&] {
             a->Bet(0, 1'000, "GEM");
         }},
        {"currency in lower case",
         [&] {
             // The currency is matched by case: the room's table type is the lower-case "chip",
             // but a bet has to say "CHIP".
             a->Bet(0, 1'000, "chip");
         }},
        {"no currency",
         [&] {
             bet(*a, [](ParamObject& p) { p.PutInt("betType", 0).PutLong("bet", 1'000); });
         }},
        {"more than the balance",
         [&] {
             a->Bet(0, 5'001, "CHIP");
         }},
    };

    // Compares broadcasts, balances and ledger entries before and after. The ledger matters
    // because a debit that was taken and given back would leave the balance unchanged.
    auto expectNothing = [&](const char* name, const std::function<void()>& send) {
        SCOPED_TRACE(name);
        const size_t actions = b->Count("gn.10");
        const int64_t chips = Chips(a->accountId);
        const auto ledger = Ledger(a->accountId);
        const auto ledgerOthers = Ledger(notReady.accountId);
        send();
        // Waits until the bet has been dealt with; without it the checks could run before the
        // server had seen the message and pass for nothing.
        Sync();
        EXPECT_EQ(b->Count("gn.10"), actions);
        EXPECT_EQ(Chips(a->accountId), chips);
        EXPECT_EQ(Ledger(a->accountId).entries, ledger.entries);
        EXPECT_EQ(Ledger(notReady.accountId).entries, ledgerOthers.entries);
        EXPECT_EQ(Chips(notReady.accountId), 100'000);
        EXPECT_EQ(Chips(gone.accountId), 100'000);
    };

    // Outside the betting time: in the round's first phases.
    expectNothing("at round start", [&] { a->Bet(0, 1'000, "CHIP"); });
    Step(dice.roundStartMs);
    expectNothing("while shuffling", [&] { a->Bet(0, 1'000, "CHIP"); });
    Step(dice.shuffleMs);
    ASSERT_EQ(a->Count("gn.4"), 1u);
    for (const Case& c : inBetTime) {
        expectNothing(c.name, c.send);
    }

    // More than what is left after earlier stakes.
    a->Bet(2, 3'000, "CHIP");
    Sync();
    ASSERT_EQ(b->Count("gn.10"), 1u);
    EXPECT_EQ(Chips(a->accountId), 2'000);
    const size_t actions = b->Count("gn.10");
    a->Bet(3, 2'001, "CHIP");
    Sync();
    EXPECT_EQ(b->Count("gn.10"), actions);
    EXPECT_EQ(Chips(a->accountId), 2'000);
    EXPECT_EQ(Ledger(a->accountId).entries, 1);

    Step(dice.betTimeMs);
    ASSERT_EQ(a->Count("gn.5"), 1u);
    // The balance of 2,000 would cover this bet; it is the end of the betting time that refuses
    // it.
    a->Bet(0, 1'000, "CHIP");
    Sync();
    EXPECT_EQ(b->Count("gn.10"), actions);
    EXPECT_EQ(Chips(a->accountId), 2'000);
}

// Plays 30 rounds of random bets and keeps its own books from the messages alone, then compares
// them with the balances and the ledger in the store.
TEST_F(DiceRoom, OverManySeededRoundsEachBalanceMovesByItsNetsAndEveryEntryAppliesOnce) {
    DiceDriver* a = nullptr;
    DiceDriver* b = nullptr;
    SeatTwo(a, b, 30'000, 60'000);
    DiceDriver& c = Sign("dice-c", 10'000);
    QuickJoin(c, "chip");
    c.InTable();
    Sync();
    std::vector<DiceDriver*> players = {a, b, &c};
    std::map<std::string, int64_t> start;
    for (DiceDriver* p : players) {
        start[p->accountId] = Chips(p->accountId);
    }

    // A fixed seed, so a failing run can be repeated with the same bets.
    std::mt19937 bets(2029);
    std::map<std::string, int64_t> net;
    int64_t accepted = 0;
    int64_t payouts = 0;
    for (int round = 0; round < 30; ++round) {
        StepUntil(*a, "gn.4");
        const size_t actionsBefore = a->Count("gn.10");
        for (DiceDriver* p : players) {
            const int n = std::uniform_int_distribution<int>(0, 3)(bets);
            for (int i = 0; i < n; ++i) {
                // The larger amounts exceed what some players hold, c starting with 10,000, so a
                // part of the bets is refused. The test does not predict which; it counts what was
                // broadcast.
                static constexpr std::array<int64_t, 4> amounts{1'000, 2'500, 10'000, 40'000};
                p->Bet(std::uniform_int_distribution<int32_t>(0, 5)(bets),
                       amounts[std::uniform_int_distribution<size_t>(0, 3)(bets)], "CHIP");
            }
        }
        Sync();
        // Rebuilds the accepted stakes per seat and face from this round's gn.10 messages. A seat
        // without a bet gets an array of zeros when it is looked up below.
        std::map<int32_t, std::array<int64_t, 6>> stakes;
        const auto actions = a->All("gn.10");
        for (size_t i = actionsBefore; i < actions.size(); ++i) {
            const ParamObject& action = actions[i];
            stakes[action.GetInt("playerId")][action.GetInt("betType")] += action.GetLong("bet");
            ++accepted;
        }
        StepUntil(*a, "gn.7");
        const ParamObject shown = *a->Last("gn.7");
        const auto rolled = shown.GetIntArray("betResults");
        for (DiceDriver* p : players) {
            const auto result = ResultOf(shown, p->Seat());
            ASSERT_TRUE(result.has_value());
            const std::array<int64_t, 6> mine = stakes[p->Seat()];
            int64_t staked = 0;
            for (int64_t s : mine) {
                staked += s;
            }
            ASSERT_EQ(result->GetLong("win"), Payout(mine, rolled)) << "round " << round;
            // The win includes the returned stake, so the stakes are taken off: 1,000 on a face
            // shown once pays 2,000 and nets 1,000.
            net[p->accountId] += result->GetLong("win") - staked;
            // Counts only wins above zero, because a round without a win writes no ledger entry
            // and sends no tn.4.
            payouts += result->GetLong("win") > 0 ? 1 : 0;
            EXPECT_EQ(result->GetLong("currency"), Chips(p->accountId));
        }
    }

    // Forwarding the named entries, as the app does, changes nothing.
    int64_t forwarded = 0;
    for (DiceDriver* p : players) {
        for (const ParamObject& transaction : p->All("tn.4")) {
            // Sends each payout to the web service under the transaction id it already has. It is
            // acknowledged without an error, and the balance checks below would show a second
            // credit.
            const Json reply = p->web->Call(wstest::Event(
                "account_transaction",
                {{"jsonData",
                  {{"transactions",
                    Json::array({{{"transactionId", transaction.GetUtfString("transactionId")},
                                  {"type", transaction.GetUtfString("type")},
                                  {"change", transaction.GetLong("change")},
                                  {"log", transaction.GetUtfString("log")}}})}}}}));
            EXPECT_EQ(wstest::ErrorCode(reply), "");
            ++forwarded;
        }
    }
    EXPECT_EQ(forwarded, payouts);
    int64_t entries = 0;
    for (DiceDriver* p : players) {
        SCOPED_TRACE(p->accountId);
        // The store's balance must match the sum built from messages, so a lost or doubled booking
        // in any of the rounds shows up here.
        EXPECT_EQ(Chips(p->accountId), start[p->accountId] + net[p->accountId]);
        const auto ledger = Ledger(p->accountId);
        EXPECT_EQ(ledger.sum, net[p->accountId]);
        EXPECT_EQ(ledger.unapplied, 0);
        EXPECT_GE(Chips(p->accountId), 0);
        entries += ledger.entries;
    }
    // One entry for each accepted stake and one for each payout; the forwarded transactions added
    // none.
    EXPECT_EQ(entries, accepted + payouts);
    // Guards against passing for nothing: with few accepted bets the sums above would prove
    // little.
    EXPECT_GT(accepted, 30);
}

// Covers three ways of leaving: on request with stakes out, by a dropped connection, and as the
// last player with stakes out.
TEST_F(DiceRoom, ALeaverIsStillSettledAndSeatsRefillLowestFirst) {
    DiceDriver* a = nullptr;
    DiceDriver* b = nullptr;
    SeatTwo(a, b);
    DiceDriver& c = Sign("dice-c");
    QuickJoin(c, "chip");
    ASSERT_EQ(c.Seat(), 2);
    StepUntil(*a, "gn.4");
    // Every face staked: some always pay.
    for (int32_t face = 0; face < 6; ++face) {
        b->Bet(face, 1'000, "CHIP");
    }
    Sync();
    // Six stakes of 1,000 have left the 100,000.
    ASSERT_EQ(Chips(b->accountId), 94'000);
    Leave(*b);
    ASSERT_EQ(a->Count("tn.3"), 1u);
    EXPECT_EQ(a->Last("tn.3")->GetInt("playerId"), 1);
    EXPECT_EQ(a->Last("tn.3")->GetUtfString("id"), b->accountId);

    // The free seat goes to the next comer before the higher ones.
    DiceDriver& d = Sign("dice-d");
    QuickJoin(d, "chip");
    EXPECT_EQ(d.Seat(), 1);

    StepUntil(*a, "gn.7");
    const ParamObject shown = *a->Last("gn.7");
    const auto rolled = shown.GetIntArray("betResults");
    // Three different faces pay 3 x 2,000 = 6,000, a pair 3,000 + 2,000 = 5,000, and three of a
    // kind 4,000. With every face staked the win is therefore never zero.
    const int64_t win = Payout({1'000, 1'000, 1'000, 1'000, 1'000, 1'000}, rolled);
    EXPECT_EQ(Chips(b->accountId), 94'000 + win);
    // Seat 1 is d's now: the leaver's payout is not shown there.
    ASSERT_TRUE(ResultOf(shown, 1).has_value());
    // The new player in seat 1 staked nothing and must not be shown the win of the one who sat
    // there before.
    EXPECT_EQ(ResultOf(shown, 1)->GetLong("win"), 0);
    EXPECT_EQ(ResultOf(shown, 1)->GetLong("currency"), Chips(d.accountId));
    ASSERT_TRUE(PumpAll([&] { return !b->Pushes("currency_update_chip_msg").empty(); }));
    ASSERT_TRUE(PumpAll([&] {
        const auto pushes = b->Pushes("currency_update_chip_msg");
        // Seven pushes reach the leaver on the web connection: six stakes in the order of the
        // bets, then the payout last.
        return pushes.size() == 7 && pushes.back()["log"] == BauCuaRoomExtension::PAYOUT_LOG;
    }));
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(b->Pushes("currency_update_chip_msg")[i]["log"], BauCuaRoomExtension::STAKE_LOG);
    }

    // A disconnect is a leave.
    c.client.Disconnect();
    ASSERT_TRUE(PumpAll([&] { return a->Count("tn.3") == 2; }));
    EXPECT_EQ(a->Last("tn.3")->GetInt("playerId"), 2);

    // The last ones leaving with stakes out: settled as the room goes.
    Leave(d);
    StepUntil(*a, "gn.4");
    for (int32_t face = 0; face < 6; ++face) {
        a->Bet(face, 1'000, "CHIP");
    }
    Sync();
    // Taken after the stakes were debited, so any payout lifts the balance above it.
    const int64_t before = Chips(a->accountId);
    a->client.Disconnect();
    // The clock is not stepped here, so the payout comes from closing the room and not from the
    // round reaching gn.7.
    ASSERT_TRUE(PumpAll([&] { return RoomCount() == 0; }));
    const auto ledger = Ledger(a->accountId);
    EXPECT_EQ(ledger.unapplied, 0);
    EXPECT_GT(Chips(a->accountId), before);  // every face staked: a payout came
    // Everything that happened to the balance since the sign-in is in the ledger, the settlement
    // at the close included.
    EXPECT_EQ(Chips(a->accountId), 100'000 + ledger.sum);
}

TEST_F(DiceRoom, OneAccountOnTwoConnectionsNeverOverdraws) {
    DiceDriver& x = Sign("dice-x", 10'000);
    DiceDriver& y = Sign("dice-y");
    // Two rooms made at the same moment bet at the same time; x sits in both.
    Create(x, "room-one", "chip");
    Create(y, "room-two", "chip");
    Join(x, "room-two");
    y.InTable();
    // Looked up by name because x sits in two rooms and has to address each one explicitly.
    const platform::Room* one = x.client.GetRoomByName("room-one");
    const platform::Room* two = x.client.GetRoomByName("room-two");
    ASSERT_TRUE(one && two);
    ASSERT_TRUE(x.client.SendExtensionRequest("tn.5", {}, one));
    ASSERT_TRUE(x.client.SendExtensionRequest("tn.5", {}, two));
    Sync();
    StepUntil(y, "gn.4");
    ParamObject bet;
    // Either bet of 6,000 fits the 10,000 alone, but not both. Whichever is handled first takes it
    // down to 4,000 and the other must be refused.
    bet.PutInt("betType", 0).PutLong("bet", 6'000).PutUtfString("currencyType", "CHIP");
    ASSERT_TRUE(x.client.SendExtensionRequest("gn.10", bet, one));
    ASSERT_TRUE(x.client.SendExtensionRequest("gn.10", bet, two));
    Sync();
    EXPECT_EQ(x.Count("gn.10"), 1u);
    EXPECT_EQ(Chips(x.accountId), 4'000);

    // A second login of x takes the seat over; the first connection's stake stays in the round.
    auto second = std::make_unique<DiceDriver>();
    second->accountId = x.accountId;
    second->token = x.token;
    second->web = Connect();
    second->Attach();
    drivers.push_back(std::move(second));
    DiceDriver& x2 = *drivers.back();
    LogIn(x2);
    // y sees the first connection leave room two before the second one joins it.
    ASSERT_TRUE(PumpAll([&] { return y.Count("tn.3") == 1; }));
    Join(x2, "room-two");
    ASSERT_TRUE(x2.roomName.has_value());
    // Room one went with x's first connection and paid what it paid at once.
    const int64_t left = Chips(x.accountId);
    // At least the 4,000 left over; more if the accepted bet was in room one and its face came up
    // when that room closed.
    ASSERT_GE(left, 4'000);
    EXPECT_EQ(Objects(*x2.Last("tn.1"), "seats")[x2.Seat()].GetLong("chip"), left);
    x2.InTable();
    Sync();
    // One more than the balance is refused, the exact balance is taken, and then even a bet of 1
    // is too much. Hence a single gn.10 and a balance of 0.
    x2.Bet(1, left + 1, "CHIP");
    x2.Bet(1, left, "CHIP");
    x2.Bet(2, 1, "CHIP");
    Sync();
    EXPECT_EQ(x2.Count("gn.10"), 1u);
    EXPECT_EQ(Chips(x.accountId), 0);
    StepUntil(y, "gn.7");
    // Two stakes taken, one per connection, and whatever they won.
    const auto ledger = Ledger(x.accountId);
    // Entries less credits gives the debits: the 6,000 from the first connection and the whole
    // remainder from the second.
    EXPECT_EQ(ledger.entries - ledger.credits, 2);
    EXPECT_EQ(Chips(x.accountId), 10'000 + ledger.sum);
    EXPECT_GE(Chips(x.accountId), 0);
    EXPECT_EQ(ledger.unapplied, 0);
}

TEST_F(DiceRoom, TheLockRefusesCreateAndJoinUntilItsTime) {
    DiceDriver& a = Sign("dice-a");
    Lock(START_MS + 60'000);
    QuickJoin(a, "chip");
    EXPECT_FALSE(a.roomName.has_value());
    // The refusal arrives as a join error, although the request would have had to create the room
    // first.
    EXPECT_EQ(a.joinErrors, std::vector<int16_t>{REFUSED});
    EXPECT_EQ(RoomCount(), 0u);

    // Past its time the game is open again.
    Lock(START_MS - 1);
    QuickJoin(a, "chip");
    ASSERT_TRUE(a.roomName.has_value());
    a.InTable();

    // A lock just one millisecond ahead of the frozen clock is enough to refuse the newcomer.
    Lock(START_MS + 1);
    DiceDriver& b = Sign("dice-b");
    QuickJoin(b, "chip");  // finds the room, the join is refused
    EXPECT_FALSE(b.roomName.has_value());
    EXPECT_EQ(b.joinErrors, std::vector<int16_t>{REFUSED});
    // Who is in stays and plays.
    StepUntil(a, "gn.4");
    a.Bet(0, 1'000, "CHIP");
    Sync();
    EXPECT_EQ(a.Count("gn.10"), 1u);
}

TEST_F(DiceRoom, RoomsOfNoKnownCurrencyOrTooManySeatsAreRefused) {
    DiceDriver& a = Sign("dice-a");
    struct Case {
        const char* name;
        const char* tableType;
        int32_t maxUsers;
    };
    // Each case differs from an accepted room in one point: seven seats and the types "chip" and
    // "gem" are fine, eight seats, an unknown type or "GEM" are not.
    for (const Case& c : {Case{"unknown table type", "diamond", 7}, Case{"eight seats", "chip", 8},
                          Case{"upper-case type", "GEM", 7}}) {
        SCOPED_TRACE(c.name);
        const size_t errors = a.joinErrors.size();
        // The room name includes the case's name, so a refusal cannot come from a name used
        // before.
        Create(a, std::string("room-") + c.name, c.tableType, c.maxUsers);
        EXPECT_EQ(a.joinErrors.size(), errors + 1);
        EXPECT_EQ(a.joinErrors.back(), REFUSED);
        EXPECT_EQ(RoomCount(), 0u);
    }
}

TEST_F(DiceRoom, AGemRoomStakesAndPaysGemsWithTaggedPushes) {
    DiceDriver& a = Sign("dice-a", 100'000, 100);
    DiceDriver& b = Sign("dice-b", 100'000, 100);
    QuickJoin(a, "gem");
    // Quick join matches the currency, so b does not end up in the gem room although it has free
    // seats.
    QuickJoin(b, "chip");  // another currency: another room
    EXPECT_NE(a.roomName, b.roomName);
    a.InTable();
    Sync();
    StepUntil(a, "gn.4");
    a.Bet(0, 1'000, "CHIP");  // the other currency
    for (int32_t face = 0; face < 6; ++face) {
        a.Bet(face, 10, "GEM");
    }
    Sync();
    // Six and not seven: the chip bet sent first was not accepted. The six stakes of 10 leave 40
    // of the 100 gems.
    ASSERT_EQ(a.Count("gn.10"), 6u);
    EXPECT_EQ(a.Last("gn.10")->GetUtfString("currencyType"), "GEM");
    EXPECT_EQ(a.Last("gn.10")->GetLong("currency"), 40);
    EXPECT_EQ(Gems(a.accountId), 40);
    StepUntil(a, "gn.7");
    const ParamObject shown = *a.Last("gn.7");
    const int64_t win = Payout({10, 10, 10, 10, 10, 10}, shown.GetIntArray("betResults"));
    const auto result = ResultOf(shown, 0);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->GetUtfString("currencyType"), "GEM");
    EXPECT_EQ(result->GetLong("win"), win);
    EXPECT_EQ(result->GetLong("currency"), 40 + win);
    EXPECT_EQ(Gems(a.accountId), 40 + win);
    EXPECT_EQ(Chips(a.accountId), 100'000);
    // The payout less the 60 staked. Three different faces pay 3 x 20 = 60, so the sum can be
    // exactly 0.
    EXPECT_EQ(Ledger(a.accountId, "gem").sum, win - 60);
    EXPECT_EQ(Ledger(a.accountId, "chip").entries, 0);

    // One push for each of the six stakes and one for the payout. Each names its cause in `log`,
    // and the last one carries the final balance.
    ASSERT_TRUE(PumpAll([&] { return a.Pushes("currency_update_gem_msg").size() == 7; }));
    const auto pushes = a.Pushes("currency_update_gem_msg");
    EXPECT_EQ(pushes.front()["log"], BauCuaRoomExtension::STAKE_LOG);
    EXPECT_EQ(pushes.back()["log"], BauCuaRoomExtension::PAYOUT_LOG);
    EXPECT_EQ(pushes.back()["gem"], 40 + win);

    // The named entry forwarded changes nothing.
    ASSERT_EQ(a.Count("tn.4"), 1u);
    const ParamObject entry = *a.Last("tn.4");
    EXPECT_EQ(entry.GetLong("change"), win);
    EXPECT_EQ(entry.GetUtfString("log"), BauCuaRoomExtension::PAYOUT_LOG);
    const Json reply = a.web->Call(wstest::Event(
        "account_transaction",
        {{"jsonData",
          {{"transactions", Json::array({{{"transactionId", entry.GetUtfString("transactionId")},
                                          {"type", entry.GetUtfString("type")},
                                          {"change", entry.GetLong("change")},
                                          {"log", entry.GetUtfString("log")}}})}}}}));
    EXPECT_EQ(wstest::ErrorCode(reply), "");
    EXPECT_EQ(Gems(a.accountId), 40 + win);
}

// The same fixture with all seven phase lengths set to 0, so that time no longer holds a phase
// back.
class ZeroLengthDiceRoom : public DiceRoom {
protected:
    void Adjust(devserver::BauCuaSettings& settings) override {
        settings.roundStartMs = settings.shuffleMs = settings.betTimeMs = settings.readyMs =
            settings.openMs = settings.showResultMs = settings.roundEndMs = 0;
    }
};

TEST_F(ZeroLengthDiceRoom, PhasesOfNoLengthAdvanceOnePerTick) {
    DiceDriver& a = Sign("dice-a");
    QuickJoin(a, "chip");
    a.InTable();
    Sync();
    const size_t mark = a.got.size();
    // Step(0) leaves the clock where it is and still gives the room a tick. Eight ticks must bring
    // exactly eight messages: the seven phases of one round and the first of the next, with no
    // phase skipped or run together with another.
    for (int i = 0; i < 8; ++i) {
        Step(0);
    }
    EXPECT_EQ(
        Phases(a.CommandsFrom(mark)),
        (std::vector<std::string>{"gn.3", "gn.4", "gn.5", "gn.6", "gn.7", "gn.8", "gn.2", "gn.3"}));
}

}  // namespace
