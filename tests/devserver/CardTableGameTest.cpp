// Whole games at the local server's card tables, played by protocol drivers and bots: every
// play legal, every card accounted for, every balance its start plus its ledger entries.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "TableTestSupport.h"
#include "rules/server/ThirteenCardGame.h"

namespace {

using devserver::Json;
using tabletest::Driver;
using tabletest::ParamObject;

// One parameter row of WholeGame. The name becomes the end of the test's name, so it must be
// unique among the rows and made of letters, digits or underscores.
struct GameCase {
    const char* name;
    int32_t people;
    int32_t tableType;
    int32_t gameType;
    bool bots;
    // How many hands are dealt, which is not the same as people: one person with bots fills 4
    // seats, while two people at a four-seat table without bots leave 2 empty. The card count
    // expected is 13 times this, so 52 or 26.
    int32_t seatsInPlay;
};

class WholeGame : public tabletest::TableServerTest,
                  public ::testing::WithParamInterface<GameCase> {
protected:
    void Adjust(devserver::CardZoneSettings& settings) override {
        settings.table.bots = GetParam().bots;
    }
};

// Checks one game's plays as the first driver saw them: each take a legal play that beats the
// trick's last take, unless the turn was a new trick.
class PlayChecker {
public:
    // Must be fed every message in the order it came, since a g.4 is judged by the g.3 and the
    // takes before it. An ASSERT in here ends this call only, not the test that made it.
    void See(const std::string& cmd, const ParamObject& params) {
        if (cmd == "g.1") {
            // Cards may come again in the next round, so both the take to beat and the set of
            // played cards start empty.
            _last.reset();
            _played.clear();
        } else if (cmd == "g.3") {
            _newTurn = params.GetBool("isNewTurn");
            if (_newTurn) {
                _last.reset();
            }
        } else if (cmd == "g.4" && params.GetInt("a") == 1) {
            // A pass has another "a" and never gets here, so the last take stays the one to beat
            // through any number of passes.
            const auto& names = params.GetUtfStringArray("c");
            auto play = std::make_shared<krvo::HandType>(
                static_cast<krvo::HandCardType>(params.GetInt("th")), names);
            EXPECT_EQ(play->NumberCard(), names.size()) << params.ToString();
            EXPECT_TRUE(play->CheckHand()) << params.ToString();
            if (!_newTurn && _last != nullptr) {
                EXPECT_TRUE(krvo::server::ThirteenCardGame::CheckRuleGame(*play, _last.get()))
                    << params.ToString() << " after " << _last->ToString();
            }
            for (const std::string& name : names) {
                // The insert fails for a name already in the set, which shows a card played twice
                // in a round.
                EXPECT_TRUE(_played.insert(name).second) << name << " played twice";
            }
            _last = play;
            // Until the next g.3 says otherwise, a further take has to beat this one.
            _newTurn = false;
        } else if (cmd == "g.5") {
            // Held cards go into a copy, so the set of played cards keeps its meaning until the
            // next g.1 clears it.
            std::set<std::string> all = _played;
            for (const auto& item : params.GetParamArray("o").Items()) {
                const auto* seat = item.Find<ParamObject>();
                ASSERT_NE(seat, nullptr);
                for (const std::string& name : seat->GetUtfStringArray("c")) {
                    EXPECT_TRUE(all.insert(name).second) << name << " both played and held";
                }
            }
            cardsSeen.push_back(all.size());
            for (const auto& item : params.GetParamArray("cc").Items()) {
                const auto* changes = item.Find<std::vector<int64_t>>();
                ASSERT_NE(changes, nullptr);
                int64_t sum = 0;
                int64_t gains = 0;
                for (int64_t change : *changes) {
                    sum += change;
                    gains += change > 0 ? change : 0;
                }
                // Zero minus the tax (5% of the winnings, rounded down per seat).
                EXPECT_LE(sum, 0);
                // Winnings are listed after tax, so the tax is a nineteenth of them: 100 won is
                // told as 95, the changes add up to -5, and 95 / 19 = 5. The 4 leaves room for
                // rounding at up to four seats.
                EXPECT_LE(-sum, gains / 19 + 4) << "a settlement that does not balance";
            }
        }
    }
    // One total per g.5, played and held cards together. The test compares them with the seats in
    // play.
    std::vector<size_t> cardsSeen;

private:
    std::shared_ptr<krvo::HandType> _last;
    bool _newTurn = true;
    std::set<std::string> _played;
};

// The first driver's messages feed the checker while every driver plays. Afterwards each balance
// is worked out twice, from the ledger and from what the client was told, and both must agree with
// the server.
TEST_P(WholeGame, EveryPlayLegalEveryCardAndChipAccountedFor) {
    const GameCase& c = GetParam();
    std::vector<Driver*> people;
    std::map<std::string, int64_t> start;
    for (int32_t i = 0; i < c.people; ++i) {
        // Each player starts with a different balance, 20,000, 21,000 and so on, so chips booked
        // to the wrong account would show.
        Driver& driver = Sign("device-game-" + std::to_string(i), 20'000 + i * 1000);
        people.push_back(&driver);
        start[driver.accountId] = Chips(driver.accountId);
    }
    ParamObject join;
    join.PutInt("v", 0).PutInt("tableType", c.tableType).PutInt("gameType", c.gameType);
    for (Driver* driver : people) {
        driver->Send("t.1", join);
        // Each join is handled before the next is sent, so the players sit down one after the
        // other at the same table.
        Sync();
    }
    for (Driver* driver : people) {
        ASSERT_GE(driver->seat, 0) << driver->accountId;
        EXPECT_EQ(driver->tableId, people.front()->tableId);
    }
    PlayChecker checker;
    size_t seen = 0;
    const int32_t games = 2;
    // The guard turns a game that hangs into a failed count of g.9 below instead of an endless
    // loop.
    for (int32_t guard = 0; guard < 5000 && people.front()->Count("g.9") < games; ++guard) {
        Sync();
        // The index outlives the pass, so each message is checked once and in order, here or in
        // the loop after the games.
        for (; seen < people.front()->got.size(); ++seen) {
            checker.See(people.front()->got[seen].cmd, people.front()->got[seen].params);
        }
        const int32_t tableId = people.front()->tableId;
        // The table belongs to the server, so it is looked at through OnServer. A table that has
        // vanished counts as a failure too.
        EXPECT_TRUE(OnServer<bool>([&](const devserver::CardZoneExtension& z) {
            const auto* table = z.FindTable(tableId);
            return table != nullptr && table->CardsAccountedFor();
        }));
        bool acted = false;
        for (Driver* driver : people) {
            if (driver->OnTurn()) {
                driver->Act();
                acted = true;
            }
        }
        // The clock moves only when no driver had a turn to play. Stepping it with a move still
        // due could time the player out, and the t.23 check below would fail.
        if (!acted) {
            Step(500);
        }
    }
    ASSERT_EQ(people.front()->Count("g.9"), games);
    // Messages that arrived after the last pass had read the log are still unchecked.
    for (; seen < people.front()->got.size(); ++seen) {
        checker.See(people.front()->got[seen].cmd, people.front()->got[seen].params);
    }
    for (size_t count : checker.cardsSeen) {
        EXPECT_EQ(count, static_cast<size_t>(13 * c.seatsInPlay));
    }
    for (Driver* driver : people) {
        // The message part runs only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(driver->refusedEchoes.empty()) << driver->refusedEchoes.front();
        EXPECT_EQ(driver->Count("t.23"), 0U) << "a turn timed out";
        // The sum of the changes sent to this client. With a start of 20,000 and changes of +95
        // and -200, the balance must be 19,895.
        int64_t told = 0;
        for (const ParamObject& entry : driver->All("a.10")) {
            told += entry.GetLong("change");
        }
        EXPECT_EQ(Chips(driver->accountId),
                  start[driver->accountId] + LedgerSum(driver->accountId));
        EXPECT_EQ(Chips(driver->accountId), start[driver->accountId] + told);
        EXPECT_EQ(driver->Count("a.3"), static_cast<size_t>(games));
        // Each player sees only its own cards.
        for (const ParamObject& deal : driver->All("g.2")) {
            EXPECT_EQ(deal.GetUtfStringArray("c").size(), 13U);
        }
    }
    // The bots' side of every settlement is the house's.
    if (c.bots) {
        EXPECT_GT(LedgerEntries(devserver::TableBackend::HOUSE_ACCOUNT), 0);
    }
}

class Settlement : public tabletest::TableServerTest {};

// Both players hold exactly the limit at a bet where a loss costs more: the loser pays what
// it holds, no more. The a.10 a client forwards to the web service is not applied again.
TEST_F(Settlement, LossesStopAtWhatTheLoserHoldsAndAForwardedEntryCountsOnce) {
    Driver& a = Sign("device-poor-a", 1'000);
    Driver& b = Sign("device-poor-b", 1'000);
    // Player a's web-service connection hears of each new balance.
    auto pushes = Connect();
    // The same device name gives the same account as player a. It logs in before the game so that
    // it is there when the balance changes.
    pushes->DeviceLogin("device-poor-a");
    ParamObject create;
    create.PutInt("v", 0)
        .PutInt("tableType", 1)
        .PutInt("gameType", 0)
        .PutLong("b", 500)
        .PutUtfString("tit", "High");
    a.Send("t.20", create);
    Sync();
    b.Send("t.1", ParamObject().PutInt("ti", a.tableId));
    Sync();
    for (int32_t guard = 0; guard < 3000 && a.Count("g.9") == 0; ++guard) {
        Sync();
        if (a.OnTurn()) {
            a.Act();
        } else if (b.OnTurn()) {
            b.Act();
        } else {
            Step(500);
        }
    }
    ASSERT_EQ(a.Count("g.9"), 1U);
    const int64_t chipsA = Chips(a.accountId);
    const int64_t chipsB = Chips(b.accountId);
    EXPECT_GE(chipsA, 0);
    EXPECT_GE(chipsB, 0);
    // With a loss capped at the 1,000 held, one side must end on exactly 0.
    EXPECT_TRUE(chipsA == 0 || chipsB == 0) << chipsA << " " << chipsB;
    EXPECT_EQ(chipsA, 1'000 + LedgerSum(a.accountId));
    EXPECT_EQ(chipsB, 1'000 + LedgerSum(b.accountId));
    // 2000 chips were on the table; the tax is all that is gone.
    EXPECT_LE(chipsA + chipsB, 2'000);
    // The tax is at most 5% of 2,000, so 1,900 must remain. A loser's 1,000 taxed at 5% leaves the
    // winner 1,950, which is within the bound.
    EXPECT_GE(chipsA + chipsB, 2'000 - 2'000 / 20);
    // Matching on the balance passes over other pushes. The default of -1 cannot match, as a
    // balance is not negative.
    const auto pushed = pushes->WaitFor([&](const Json& frame) {
        return frame.value("messageKey", std::string()) == "currency_update_chip_msg" &&
               frame.at("data").value("chip", int64_t{-1}) == chipsA;
    });
    EXPECT_TRUE(pushed.has_value()) << "no push of the balance " << chipsA;
    Driver& winner = chipsA > chipsB ? a : b;
    ASSERT_FALSE(winner.All("a.10").empty());
    const std::string entry = winner.All("a.10").back().GetUtfString("transactionId");
    auto web = Connect();
    // The entry is forwarded from the winner's own account, the one it was booked to.
    web->DeviceLogin(&winner == &a ? "device-poor-a" : "device-poor-b");
    const Json reply = web->Call(wstest::Event(
        "account_transaction",
        {{"jsonData", {{"transactions", Json::array({Json{{"transactionId", entry}}})}}}}));
    EXPECT_FALSE(reply.contains("error")) << reply.dump();
    // Applying the entry a second time would lift the balance above what it was after the game.
    EXPECT_EQ(Chips(winner.accountId), std::max(chipsA, chipsB));
    // Game counts come once per game, to the player's own connection.
    EXPECT_EQ(a.Count("a.3") + b.Count("a.3"), 2U);
    EXPECT_EQ(a.Count("a.4") + b.Count("a.4"), 1U);
}

INSTANTIATE_TEST_SUITE_P(Tables, WholeGame,
                         ::testing::Values(GameCase{"FourPeople", 4, 0, 0, false, 4},
                                           GameCase{"TwoPeopleSolo", 2, 1, 1, false, 2},
                                           GameCase{"OnePersonAndBots", 1, 0, 2, true, 4},
                                           GameCase{"TwoPeopleFourSeats", 2, 0, 0, false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
