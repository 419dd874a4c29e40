// The table and game commands at the local server's card zone, spoken by protocol drivers:
// refusals, ignored commands, lists, leaving, watching, the turn clock, refused plays, a
// player's return, and bad input.
#include <gtest/gtest.h>

#include "TableTestSupport.h"

namespace {

using tabletest::Driver;
using tabletest::ParamObject;

// Shared helpers for the protocol tests. Sync lets sent messages and their answers through, while
// Step moves the server's clock. Tests therefore Sync to see an answer and Step to reach a
// deadline.
class TableProtocol : public tabletest::TableServerTest {
protected:
    // The quick-join form of t.1, which names no table. Table type 0 has four seats and type 1 has
    // two.
    static ParamObject Quick(int32_t variant, int32_t tableType = 0, int32_t gameType = 0) {
        ParamObject p;
        p.PutInt("v", variant).PutInt("tableType", tableType).PutInt("gameType", gameType);
        return p;
    }
    static ParamObject Create(int32_t variant, int64_t bet, const std::string& title,
                              int32_t tableType = 0, int32_t gameType = 0) {
        ParamObject p;
        p.PutInt("v", variant)
            .PutInt("tableType", tableType)
            .PutInt("gameType", gameType)
            .PutLong("b", bet)
            .PutUtfString("tit", title);
        return p;
    }
    // The key differs by command: "ti" to join with t.1, "tableId" to watch with t.24 or stop with
    // t.25. List commands use it with "v".
    static ParamObject TableId(const char* key, int32_t id) {
        ParamObject p;
        p.PutInt(key, id);
        return p;
    }

    // Two players at a running game of a four-seat table.
    void StartTwo(Driver*& a, Driver*& b) {
        a = &Sign("device-a");
        b = &Sign("device-b");
        a->Send("t.1", Quick(0));
        Sync();
        b->Send("t.1", Quick(0));
        Sync();
        // The ten seconds count from the second player's join, so this step reaches the start
        // exactly.
        Step(10'000);  // auto-start
        // An instant win at the deal ends the game at once: then the next one is awaited.
        for (int i = 0; i < 200 && !a->OnTurn() && !b->OnTurn(); ++i) {
            Step(1'000);
        }
        // On failure this returns from the helper only. A caller goes on with both pointers set
        // but perhaps nobody on turn.
        ASSERT_TRUE(a->OnTurn() || b->OnTurn());
    }
    // One of the two must be on turn, as after StartTwo: b is returned whenever a is not, without
    // a check.
    Driver& OnTurn(Driver& a, Driver& b) { return a.OnTurn() ? a : b; }
    // Plays the two on, the clock stepping while neither is on turn, until a's game ends or the
    // passes run out.
    void PlayToEnd(Driver& a, Driver& b, int passes = 400) {
        // The count covers a's whole log, so a driver that has already seen a g.9 makes this
        // return at once. Running out of passes is no failure here, so callers check g.9
        // themselves.
        for (int i = 0; i < passes && a.Count("g.9") == 0; ++i) {
            // Turns are read from messages received, so these must be in before anyone is asked
            // whether it is on turn.
            Sync();
            if (a.OnTurn()) {
                a.Act();
            } else if (b.OnTurn()) {
                b.Act();
            } else {
                Step(500);
            }
        }
    }
};

// One refused command and the exact t.10 it must bring. An empty optional is a check as well: the
// field must then be absent from the answer.
struct Refusal {
    const char* name;
    const char* cmd;
    // Built when the case runs, so a row can use values found during the test, such as the full
    // table's number.
    std::function<ParamObject()> params;
    int32_t code;
    std::optional<int64_t> chips;
    std::optional<int32_t> tableId;
};

TEST_F(TableProtocol, EachRefusalIsOneT10AndChangesNothing) {
    Driver& full1 = Sign("device-full-1");
    Driver& full2 = Sign("device-full-2");
    // Table type 1 has two seats, so the creator and one joiner fill it.
    full1.Send("t.20", Create(0, 100, "Solo", 1));
    Sync();
    ParamObject join = TableId("ti", full1.tableId);
    full2.Send("t.1", join);
    Sync();
    const int32_t fullTable = full1.tableId;
    ASSERT_GT(fullTable, 0);
    Driver& me = Sign("device-refused", 50'000);
    Driver& seated = Sign("device-seated");
    seated.Send("t.1", Quick(1));
    Sync();
    ParamObject stringVariant;
    stringVariant.PutUtfString("v", "0").PutInt("tableType", 0).PutInt("gameType", 0);
    // The player holds 50,000 chips. Variant 2 asks for 100,000, and the refusal names that sum in
    // "c". Refusals about a table give its number back, and the rest carry the code alone.
    const std::vector<Refusal> cases = {
        {"unknown variant", "t.1", [] { return Quick(99); }, 7, {}, {}},
        {"variant of the wrong type", "t.1", [&] { return stringVariant; }, 0, {}, {}},
        {"not enough chips", "t.1", [] { return Quick(2); }, 1, 100'000, {}},
        {"create not enough chips", "t.20", [] { return Create(2, 10'000, "x"); }, 1, 100'000, {}},
        {"bet off the list", "t.20", [] { return Create(0, 150, "x"); }, 0, {}, {}},
        {"unknown game type", "t.20", [] { return Create(0, 100, "x", 0, 5); }, 0, {}, {}},
        {"unknown table type", "t.1", [] { return Quick(0, 7, 0); }, 0, {}, {}},
        {"join an unknown table", "t.1", [] { return TableId("ti", 999); }, 6, {}, 999},
        {"watch an unknown table", "t.24", [] { return TableId("tableId", 998); }, 6, {}, 998},
        {"join a full table", "t.1", [&] { return TableId("ti", fullTable); }, 5, {}, fullTable},
        {"join without a known form", "t.1", [] { return ParamObject(); }, 0, {}, {}},
        {"create without a variant", "t.20", [] { return ParamObject(); }, 7, {}, {}},
        {"list of an unknown variant", "t.15", [] { return TableId("v", -1); }, 7, {}, {}},
    };
    // Taken after the full table and the seated player's table exist, so any difference later
    // comes from a refused command.
    const size_t tables = OnServer<size_t>([](const auto& z) { return z.TableCount(); });
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t from = me.got.size();
        me.Send(c.cmd, c.params());
        Sync();
        // Comparing the whole list shows that nothing came besides the t.10. It is an ASSERT
        // because the next line reads that message.
        ASSERT_EQ(me.CommandsFrom(from), std::vector<std::string>{"t.10"});
        const ParamObject error = *me.Last("t.10");
        EXPECT_EQ(error.GetInt("t"), c.code);
        // Tests that the field is there exactly when the case expects it, since a client can tell
        // an absent field from a zero.
        EXPECT_EQ(error.Find<int64_t>("c") != nullptr, c.chips.has_value());
        if (c.chips) {
            EXPECT_EQ(error.GetLong("c"), *c.chips);
        }
        EXPECT_EQ(error.Find<int32_t>("tableId") != nullptr, c.tableId.has_value());
        if (c.tableId) {
            EXPECT_EQ(error.GetInt("tableId"), *c.tableId);
        }
        EXPECT_EQ(me.tableId, -1);
        EXPECT_EQ(OnServer<size_t>([](const auto& z) { return z.TableCount(); }), tables);
    }
    // Seated already: quick join, create, training and join are refused with code 2.
    for (const char* cmd : {"t.1", "t.20", "t.train", "t.24"}) {
        SCOPED_TRACE(cmd);
        const size_t from = seated.got.size();
        // "t.train" is a label of this loop and is never sent. It stands for t.1 with "t" set,
        // which needs its own row because plain t.1 is in the list already.
        if (std::string(cmd) == "t.train") {
            ParamObject train;
            train.PutBool("t", true);
            seated.Send("t.1", train);
        } else if (std::string(cmd) == "t.20") {
            seated.Send(cmd, Create(0, 100, "again"));
        } else if (std::string(cmd) == "t.24") {
            // Watching is tried at another table, so the refusal comes from being seated and not
            // from the table asked for.
            seated.Send(cmd, TableId("tableId", fullTable));
        } else {
            seated.Send(cmd, Quick(0));
        }
        Sync();
        ASSERT_EQ(seated.CommandsFrom(from), std::vector<std::string>{"t.10"});
        EXPECT_EQ(seated.Last("t.10")->GetInt("t"), 2);
    }
    EXPECT_EQ(Chips(me.accountId), 50'000);
}

TEST_F(TableProtocol, ListsUpdatesAndTheirEnd) {
    Driver& watcher = Sign("device-lists");
    // Asking for a list also subscribes to it: the later t.15 and t.16 come without being asked
    // for.
    watcher.Send("t.15", TableId("v", 0));
    Sync();
    ASSERT_EQ(watcher.Count("t.15"), 1U);
    EXPECT_EQ(watcher.Last("t.15")->GetParamArray("ts").Size(), 0U);
    Driver& creator = Sign("device-creator");
    const std::string longTitle(80, 'x');
    // The title is cut before it is trimmed: 2 spaces and 80 letters cut to 30 leave 2 spaces and
    // 28 letters, and trimming leaves 28. The other order would give 30.
    creator.Send("t.20", Create(0, 200, "  " + longTitle, 1, 1));
    Sync();
    // A new table resends the list.
    ASSERT_EQ(watcher.Count("t.15"), 2U);
    const ParamObject list = *watcher.Last("t.15");
    const auto& rows = list.GetParamArray("ts");
    ASSERT_EQ(rows.Size(), 1U);
    const ParamObject row = *rows.Find<ParamObject>(0);
    EXPECT_EQ(row.GetInt("t"), creator.tableId);
    EXPECT_EQ(row.GetLong("b"), 200);
    EXPECT_EQ(row.GetUtfString("tit"), std::string(28, 'x'));  // 30 characters, trimmed
    EXPECT_EQ(row.GetInt("tableType"), 1);
    EXPECT_EQ(row.GetInt("gameType"), 1);
    // True marks a free seat. The creator has taken the first of the two, and the joiner below
    // takes the second.
    EXPECT_EQ(row.GetBoolArray("s"), (std::vector<bool>{false, true}));
    Driver& joiner = Sign("device-joiner");
    joiner.Send("t.1", TableId("ti", creator.tableId));
    Sync();
    ASSERT_GE(watcher.Count("t.16"), 1U);
    // A change of seats comes as a small t.16 for the one table and not as a new list.
    EXPECT_EQ(watcher.Last("t.16")->GetBoolArray("s"), (std::vector<bool>{false, false}));
    // Training tables are never listed.
    Driver& trainee = Sign("device-trainee");
    ParamObject train;
    train.PutBool("t", true);
    trainee.Send("t.1", train);
    Sync();
    EXPECT_TRUE(trainee.Last("t.1")->GetBool("t"));
    EXPECT_EQ(watcher.Last("t.15")->GetParamArray("ts").Size(), 1U);
    // After t.17 nothing more comes.
    watcher.Send("t.17", TableId("v", 0));
    Sync();
    // The joiner's leaving frees a seat, which a subscriber would be told of, so an unchanged
    // count proves that t.17 worked.
    const size_t updates = watcher.Count("t.16");
    joiner.Send("t.2");
    Sync();
    EXPECT_EQ(watcher.Count("t.16"), updates);
}

TEST_F(TableProtocol, JoinGivesTheTableSeatsAndKeyAndWaits) {
    Driver& a = Sign("device-first");
    a.Send("t.1", Quick(0, 0, 2));
    Sync();
    // The order is part of the protocol: the table first, then who sits there, then the player's
    // own arrival, the key seat and the wait.
    EXPECT_EQ(a.CommandsFrom(0), (std::vector<std::string>{"t.1", "t.5", "t.3", "t.8", "t.7"}));
    const ParamObject joined = *a.Last("t.1");
    EXPECT_FALSE(joined.GetBool("isSpectator"));
    EXPECT_EQ(joined.GetInt("gameType"), 2);
    // All four seats are still free because t.1 is sent with the seats as they were before this
    // player's arrival.
    EXPECT_EQ(joined.GetBoolArray("availableSeat"), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(joined.GetLong("b"), 100);
    EXPECT_TRUE(a.Last("t.3")->GetBool("m"));
    // The first to sit down holds the key and may start the game by hand.
    EXPECT_EQ(a.Last("t.8")->GetInt("p"), a.seat);
    Driver& b = Sign("device-second");
    b.Send("t.1", Quick(0, 0, 2));
    Sync();
    EXPECT_EQ(b.tableId, a.tableId);
    EXPECT_EQ(a.Last("t.3")->GetUtfString("i"), b.accountId);
    EXPECT_FALSE(a.Last("t.3")->GetBool("m"));
    // Nine seconds later nothing has started; at ten the game starts.
    Step(9'999);
    EXPECT_EQ(a.Count("g.0"), 0U);
    // This millisecond completes 10,000 since the second join, which pins the start to the
    // deadline itself.
    Step(1);
    EXPECT_EQ(a.Count("g.0"), 1U);
    // Only the key player starts by hand: a second t.9 during the game changes nothing.
    b.Send("t.9");
    Sync();
    EXPECT_EQ(a.Count("g.0"), 1U);
}

TEST_F(TableProtocol, KeyPlayerStartsAtOnce) {
    Driver& a = Sign("device-key-a");
    Driver& b = Sign("device-key-b");
    a.Send("t.1", Quick(0));
    Sync();
    // Sent before the join, it must neither start anything nor cost the connection, as the join
    // after it still has to work.
    b.Send("t.9");  // not seated: ignored
    b.Send("t.1", Quick(0));
    Sync();
    b.Send("t.9");  // not the key player
    Sync();
    EXPECT_EQ(a.Count("g.0"), 0U);
    // No clock step follows, so a start seen here comes from the command and not from the
    // ten-second wait.
    a.Send("t.9");
    Sync();
    EXPECT_EQ(a.Count("g.0"), 1U);
    EXPECT_EQ(b.Count("g.0"), 1U);
}

TEST_F(TableProtocol, LeaveBetweenGamesAtOnceDuringOneAfterIt) {
    Driver* a = nullptr;
    Driver* b = nullptr;
    StartTwo(a, b);
    Driver& out = *b;
    // The web service asks the zone, from its own thread, which tables run.
    const int32_t table = out.tableId;
    EXPECT_TRUE(OnServer<bool>([&](const auto& z) { return z.HasTable(table); }));
    // During a game t.2 only switches a wish to leave on or off, and t.14 tells its state in "o".
    // Three sends give on, off, on, so the wish stands when the game ends.
    out.Send("t.2");
    Sync();
    ASSERT_EQ(out.Count("t.14"), 1U);
    EXPECT_TRUE(out.Last("t.14")->GetBool("o"));
    out.Send("t.2");  // cancels
    Sync();
    EXPECT_FALSE(out.Last("t.14")->GetBool("o"));
    out.Send("t.2");
    Sync();
    EXPECT_TRUE(out.Last("t.14")->GetBool("o"));
    // The wish alone does not free the seat. The t.2 that confirms leaving comes with the end of
    // the game.
    EXPECT_EQ(out.Count("t.2"), 0U);
    PlayToEnd(*a, *b);
    ASSERT_EQ(a->Count("g.9"), 1U);
    EXPECT_EQ(out.Count("t.2"), 1U);
    EXPECT_EQ(out.tableId, -1);
    EXPECT_GE(a->Count("t.4"), 1U);
    // The first t.7 came when a sat down alone, the second when the game's end left it alone
    // again.
    EXPECT_EQ(a->Count("t.7"), 2U);  // waiting again
    // Between games, leaving is at once.
    a->Send("t.2");
    Sync();
    EXPECT_EQ(a->Count("t.2"), 1U);
    // With no game running there is no wish to record, so the leave is confirmed without a t.14.
    EXPECT_EQ(a->Count("t.14"), 0U);
    // The empty table is gone.
    Step(0);
    // A step of zero passes no time but lets work due now run, and the table's removal is such
    // work.
    EXPECT_EQ(OnServer<size_t>([](const auto& z) { return z.TableCount(); }), 0U);
    EXPECT_FALSE(OnServer<bool>([&](const auto& z) { return z.HasTable(table); }));
}

TEST_F(TableProtocol, SpectatorsGetNoCardsAndWhoSitsMidGameWatches) {
    Driver* a = nullptr;
    Driver* b = nullptr;
    StartTwo(a, b);
    Driver& spectator = Sign("device-spectator");
    spectator.Send("t.24", TableId("tableId", a->tableId));
    Sync();
    // A watcher gets the table, its seats and the state of the game, but no t.3, as it takes no
    // seat.
    EXPECT_EQ(spectator.CommandsFrom(0),
              (std::vector<std::string>{"t.1", "t.5", "t.8", "t.13", "g.11", "g.3", "t.24"}));
    EXPECT_TRUE(spectator.Last("t.1")->GetBool("isSpectator"));
    EXPECT_TRUE(spectator.Last("g.11")->GetUtfStringArray("c").empty());
    // No card has been played, because StartTwo stops at the first turn. The watcher learns the
    // number of cards in each hand but not which they are.
    EXPECT_EQ(spectator.Last("g.11")->GetIntArray("nc")[static_cast<size_t>(a->seat)], 13);
    EXPECT_EQ(a->Last("t.24")->GetUtfString("accountId"), spectator.accountId);
    EXPECT_EQ(a->Last("t.24")->GetInt("numberSpectator"), 1);
    // Mid-game a newcomer sits and watches.
    Driver& late = Sign("device-late");
    late.Send("t.1", TableId("ti", a->tableId));
    Sync();
    ASSERT_GE(late.seat, 0);
    // The newcomer has a real seat, but "w" marks it as waiting. Until the next deal it sees as
    // little as a spectator.
    EXPECT_TRUE(late.Last("t.3")->GetBool("w"));
    EXPECT_TRUE(late.Last("g.11")->GetUtfStringArray("c").empty());
    // A t.25 naming another table is ignored; the connection stays.
    spectator.Send("t.25", TableId("tableId", a->tableId + 50));
    Sync();
    EXPECT_EQ(spectator.Count("t.25"), 0U);
    EXPECT_TRUE(spectator.client.IsConnected());
    PlayToEnd(*a, *b);
    ASSERT_EQ(a->Count("g.9"), 1U);
    // After the game the waiting mark is gone, so the seat takes part in the next deal.
    EXPECT_FALSE(a->Last("t.13")->GetBoolArray("w")[static_cast<size_t>(late.seat)]);
    for (int i = 0; i < 20 && late.Count("g.2") == 0; ++i) {
        Step(1'000);
    }
    ASSERT_GE(late.Count("g.2"), 1U);
    EXPECT_EQ(late.Last("g.2")->GetUtfStringArray("c").size(), 13U);
    // A watcher still gets the g.2 of a new deal, with the list of cards empty.
    EXPECT_TRUE(spectator.Last("g.2")->GetUtfStringArray("c").empty());
    spectator.Send("t.25", TableId("tableId", a->tableId));
    Sync();
    EXPECT_EQ(spectator.Count("t.25"), 1U);
    EXPECT_EQ(a->Last("t.25")->GetInt("numberSpectator"), 0);
}

TEST_F(TableProtocol, OffTurnAndUnseatedPlaysAreIgnored) {
    Driver* a = nullptr;
    Driver* b = nullptr;
    StartTwo(a, b);
    Driver& waiting = a->OnTurn() ? *b : *a;
    Driver& stranger = Sign("device-stranger");
    const size_t plays = a->Count("g.4");
    ParamObject pass;
    // The pass is well formed and names the sender's own seat, so only the turn can be the reason
    // it is ignored.
    pass.PutInt("p", waiting.seat).PutInt("a", 0);
    waiting.Send("g.4", pass);
    // The stranger names a seat that is taken by someone else. The sender's own seat must count
    // and not the number in the message.
    stranger.Send("g.4", pass);
    Sync();
    EXPECT_EQ(a->Count("g.4"), plays);
    EXPECT_TRUE(waiting.client.IsConnected());
    EXPECT_TRUE(stranger.client.IsConnected());
}

// The play is built from the driver because most cases depend on the hand dealt or on the card
// that must be led.
struct BadPlay {
    const char* name;
    std::function<ParamObject(const Driver&)> play;
};

// Every case is sent by the player who leads the game's first trick. The server neither waits nor
// drops the player: it makes the play itself that it would make when the turn runs out.
TEST_F(TableProtocol, ARefusedPlayIsResolvedAtOnceAsOnTimeOut) {
    const std::vector<BadPlay> cases = {
        {"a pass on a lead",
         [](const Driver& d) {
             return ParamObject().PutInt("p", d.seat).PutInt("a", 0);
         }},
        {"a card not held",
         [](const Driver& d) {
             // Takes the first of the six that is not in the hand. A hand holding all six yields
             // an empty message, which is a bad play as well.
             for (const char* name : {"3S", "4S", "5S", "6S", "7S", "8S"}) {
                 if (std::find(d.hand.begin(), d.hand.end(), name) == d.hand.end()) {
                     return ParamObject()
                         .PutInt("p", d.seat)
                         .PutInt("a", 1)
                         .PutInt("th", 1)
                         .PutUtfStringArray("c", {name});
                 }
             }
             return ParamObject();
         }},
        {"an unknown card",
         [](const Driver& d) {
             return ParamObject()
                 .PutInt("p", d.seat)
                 .PutInt("a", 1)
                 .PutInt("th", 1)
                 .PutUtfStringArray("c", {"ZZ"});
         }},
        {"a wrong kind",
         [](const Driver& d) {
             // The card itself is right, but one card is sent under kind 2 where single cards go
             // under kind 1.
             return ParamObject()
                 .PutInt("p", d.seat)
                 .PutInt("a", 1)
                 .PutInt("th", 2)
                 .PutUtfStringArray("c", {d.turn->GetUtfString("sc")});
         }},
        {"a seat outside 0 to 3",
         [](const Driver&) {
             return ParamObject().PutInt("p", 9).PutInt("a", 1);
         }},
        {"an unknown action",
         [](const Driver& d) {
             return ParamObject().PutInt("p", d.seat).PutInt("a", 5);
         }},
        {"cards of the wrong type",
         [](const Driver& d) {
             return ParamObject()
                 .PutInt("p", d.seat)
                 .PutInt("a", 1)
                 .PutInt("th", 1)
                 .PutUtfString("c", "3S");
         }},
        {"too many cards",
         [](const Driver& d) {
             // A hand has 13 cards, so 20 names cannot be a play, whatever they are.
             return ParamObject()
                 .PutInt("p", d.seat)
                 .PutInt("a", 1)
                 .PutInt("th", 5)
                 .PutUtfStringArray("c", std::vector<std::string>(20, "3S"));
         }},
        {"without the named card",
         [](const Driver& d) {
             // A single card from the hand would be a proper play, but the first lead must contain
             // the card named in "sc".
             std::string other;
             for (const auto& card : d.hand) {
                 if (card != d.turn->GetUtfString("sc")) {
                     other = card;
                     break;
                 }
             }
             return ParamObject()
                 .PutInt("p", d.seat)
                 .PutInt("a", 1)
                 .PutInt("th", 1)
                 .PutUtfStringArray("c", {other});
         }},
    };
    for (const BadPlay& c : cases) {
        SCOPED_TRACE(c.name);
        Driver* a = nullptr;
        Driver* b = nullptr;
        StartTwo(a, b);
        Driver& mover = OnTurn(*a, *b);
        const std::string named = mover.turn->GetUtfString("sc");
        ASSERT_FALSE(named.empty());
        const size_t plays = a->Count("g.4");
        // The play is built before the turn is cleared, because several cases read the turn to
        // build it.
        mover.Send("g.4", c.play(mover));
        mover.turn.reset();
        Sync();
        // At once, no clock step: the lowest lead (the named card) for the seat.
        ASSERT_EQ(a->Count("g.4"), plays + 1);
        const ParamObject played = *a->Last("g.4");
        EXPECT_EQ(played.GetInt("p"), mover.seat);
        EXPECT_EQ(played.GetInt("a"), 1);
        EXPECT_EQ(played.GetUtfStringArray("c"), std::vector<std::string>{named});
        // Though the outcome is that of a time-out, it is not announced as one.
        EXPECT_EQ(mover.Count("t.23"), 0U);
        // Each case needs a first lead, so the server is started anew. Clients disconnect before
        // it goes away, and a, b and mover must not be used after the drivers are cleared.
        for (auto& driver : drivers) {
            driver->client.Disconnect();
        }
        drivers.clear();
        realtime.reset();
        StartRealtime();
    }
}

TEST_F(TableProtocol, TimeOutsPassOrLeadAndThreeSendThePlayerAway) {
    Driver* a = nullptr;
    Driver* b = nullptr;
    StartTwo(a, b);
    Driver& sleeper = OnTurn(*a, *b);
    Driver& player = &sleeper == a ? *b : *a;
    // The client's 14 s pass without a move; the server waits a little more.
    Step(14'000);
    EXPECT_EQ(sleeper.Count("t.23"), 0U);
    int timeouts = 0;
    for (int i = 0; i < 2000 && a->Count("g.5") == 0; ++i) {
        Sync();
        if (player.OnTurn()) {
            // Pass whenever possible so the sleeper keeps leading.
            ParamObject pass;
            pass.PutInt("p", player.seat).PutInt("a", 0);
            // A leader may not pass, so the player has to lead here. In other turns it passes,
            // even when it could beat the trick.
            if (player.turn->GetBool("isNewTurn")) {
                player.Act();
            } else {
                player.Send("g.4", pass);
                // Cleared by hand after the plain Send, so that the loop does not answer the same
                // turn twice.
                player.turn.reset();
            }
        } else if (sleeper.OnTurn()) {
            // Steps are much shorter than a turn, so two time-outs cannot fall into one step and
            // "inactive" can be checked as 1, 2, 3 in order.
            Step(2'000);
            if (sleeper.Count("t.23") > static_cast<size_t>(timeouts)) {
                ++timeouts;
                EXPECT_EQ(sleeper.Last("t.23")->GetInt("inactive"), timeouts);
            }
        } else {
            Step(500);
        }
    }
    ASSERT_GE(timeouts, 3);
    ASSERT_EQ(a->Count("g.5"), 1U);
    ASSERT_EQ(sleeper.Count("t.10"), 1U);
    // The reason comes as a t.10 with code 4, beside the t.2 that any leaving player gets.
    EXPECT_EQ(sleeper.Last("t.10")->GetInt("t"), 4);
    EXPECT_EQ(sleeper.Count("t.2"), 1U);
    EXPECT_EQ(sleeper.tableId, -1);
}

TEST_F(TableProtocol, ADroppedPlayerKeepsTheSeatAndReturns) {
    Driver* a = nullptr;
    Driver* b = nullptr;
    StartTwo(a, b);
    Driver& dropped = *b;
    const int32_t seat = dropped.seat;
    const int32_t tableId = dropped.tableId;
    dropped.client.Disconnect();
    Sync();
    // No t.4 reaches the other player, so losing the connection does not free the seat during a
    // game.
    EXPECT_EQ(a->Count("t.4"), 0U);
    // Its turns time out meanwhile; the game goes on.
    for (int i = 0; i < 2; ++i) {
        Sync();
        if (a->OnTurn()) {
            a->Act();
        }
        // Longer than a whole turn, so a turn of the absent player ends within the step.
        Step(17'000);
    }
    Driver& back = dropped;
    // With the log emptied, index 0 below is the first message after the return.
    back.got.clear();
    back.probes = 0;
    LogIn(back);
    // The t.19 names no table. The server finds the seat by the account that logged in.
    back.Send("t.19");
    Sync();
    const auto cmds = back.CommandsFrom(0);
    // Must come before the copy of the first three commands, which would otherwise read past the
    // end of a short list.
    ASSERT_GE(cmds.size(), 5U);
    EXPECT_EQ(std::vector<std::string>(cmds.begin(), cmds.begin() + 3),
              (std::vector<std::string>{"t.1", "t.5", "t.3"}));
    EXPECT_EQ(back.tableId, tableId);
    EXPECT_EQ(back.seat, seat);
    EXPECT_EQ(back.Count("g.11"), 1U);
    // Cards in the g.11 tell a returning player from a watcher, who gets the same message with
    // none.
    EXPECT_FALSE(back.Last("g.11")->GetUtfStringArray("c").empty());
    // It plays on.
    PlayToEnd(*a, back);
    EXPECT_EQ(a->Count("g.9"), 1U);
    EXPECT_TRUE(back.refusedEchoes.empty());
}

TEST_F(TableProtocol, BadInputIsDroppedAndOtherTablesGoOn) {
    Driver* a = nullptr;
    Driver* b = nullptr;
    StartTwo(a, b);
    Driver& rogue = Sign("device-rogue");
    ParamObject huge;
    huge.PutInt("v", 0)
        .PutInt("tableType", 0)
        .PutInt("gameType", 0)
        .PutLong("b", 100)
        .PutUtfString("tit", std::string(60'000, 'y'));
    // The long title is no reason to refuse the table. With no spaces in front, the cut leaves the
    // full 30 characters.
    rogue.Send("t.20", huge);
    Sync();
    ASSERT_EQ(rogue.Count("t.1"), 1U);
    EXPECT_EQ(rogue.Last("t.1")->GetUtfString("tit"), std::string(30, 'y'));
    // Leaving first matters for the t.20 further down: a seated player would be refused for being
    // seated, whatever the bet.
    rogue.Send("t.2");
    Sync();
    ParamObject variants;
    platform::ParamArray list;
    for (int i = 0; i < 10; ++i) {
        list.AddParamObject(ParamObject().PutInt("id", i).PutLongArray("bets", {1, 2, 3, 4, 5, 6}));
    }
    variants.PutParamArray("variants", list);
    for (const char* cmd : {"t.22", "t.99", "g.77", "x.1", "t.6"}) {
        rogue.Send(cmd, variants);
    }
    ParamObject badSeat;
    badSeat.PutInt("p", -4).PutInt("a", 1).PutIntArray("c", {1, 2, 3, 4, 5});
    rogue.Send("g.4", badSeat);
    // The two table numbers come as text and as a 64-bit value where a plain int is expected.
    rogue.Send("t.25", ParamObject().PutUtfString("tableId", "1"));
    rogue.Send("t.24", ParamObject().PutLong("tableId", 1));
    Sync();
    EXPECT_TRUE(rogue.client.IsConnected());
    // The variants are still the backend's (a bet of the sent list is refused); the other
    // table plays on.
    const size_t before = rogue.got.size();
    // A bet of 1 is in the list sent above as t.22, so a refusal shows that a client cannot change
    // the variants.
    rogue.Send("t.20", Create(0, 1, "t.22 bet"));
    Sync();
    ASSERT_EQ(rogue.CommandsFrom(before), std::vector<std::string>{"t.10"});
    EXPECT_EQ(Chips(a->accountId), 50'000);
    const size_t plays = a->Count("g.4");
    Driver& mover = OnTurn(*a, *b);
    mover.Act();
    Sync();
    // One play going through as usual shows that the running table was not disturbed.
    EXPECT_EQ(a->Count("g.4"), plays + 1);
}

}  // namespace

namespace {

class BotTables : public TableProtocol {
protected:
    void Adjust(devserver::CardZoneSettings& settings) override { settings.table.bots = true; }
};

// Bots fill the free seats of a player left alone, but such a seat still counts as free for a
// person who joins the table by number.
TEST_F(BotTables, BotsKeepALonePlayerCompanyAndGiveUpASeatToAPerson) {
    Driver& alone = Sign("device-alone");
    alone.Send("t.1", Quick(0));
    Sync();
    Step(2'999);
    EXPECT_EQ(alone.Count("t.3"), 1U);  // only the player's own
    // Completes three seconds since the join. The player's own t.3 and one for each of three bots
    // make four.
    Step(1);
    ASSERT_EQ(alone.Count("t.3"), 4U);
    for (const ParamObject& bot : alone.All("t.3")) {
        EXPECT_EQ(bot.GetBool("npc"), bot.GetUtfString("i") != alone.accountId);
    }
    // Before the game starts a person takes a bot's seat.
    Driver& second = Sign("device-second-person");
    second.Send("t.1", TableId("ti", alone.tableId));
    Sync();
    ASSERT_GE(second.seat, 0);
    // One bot leaves for the newcomer, which the other player hears as an ordinary t.4.
    EXPECT_EQ(alone.Count("t.4"), 1U);
    const ParamObject seats = *second.Last("t.5");
    ASSERT_EQ(seats.GetParamArray("ps").Size(), 4U);
    int32_t bots = 0;
    for (const auto& item : seats.GetParamArray("ps").Items()) {
        bots += item.Find<ParamObject>()->GetBool("npc") ? 1 : 0;
    }
    // Four seats less two people. The place was swapped and not added.
    EXPECT_EQ(bots, 2);
}

// This fixture does not switch bots on, so those seen here come from the training table itself.
TEST_F(TableProtocol, TrainingAlwaysHasBots) {
    Driver& trainee = Sign("device-train-only");
    ParamObject train;
    train.PutBool("t", true);
    trainee.Send("t.1", train);
    Sync();
    // No time passes: unlike an ordinary table, a training table does not wait three seconds for
    // its bots.
    Step(0);
    EXPECT_EQ(trainee.Count("t.3"), 4U);
    for (int i = 0; i < 20 && trainee.Count("g.2") == 0; ++i) {
        Step(1'000);
    }
    ASSERT_EQ(trainee.Count("g.2"), 1U);
    // Training settles no chips.
    for (int32_t guard = 0; guard < 3000 && trainee.Count("g.9") == 0; ++guard) {
        Sync();
        if (trainee.OnTurn()) {
            trainee.Act();
        } else {
            Step(500);
        }
    }
    ASSERT_EQ(trainee.Count("g.9"), 1U);
    EXPECT_EQ(Chips(trainee.accountId), 50'000);
    // Neither the balance nor the client's messages may show a settlement, though the game was
    // played to its end.
    EXPECT_EQ(trainee.Count("a.10"), 0U);
}

}  // namespace

namespace {

// Who does not come back loses the seat when the game ends; a t.19 then finds no table.
TEST_F(TableProtocol, ADroppedPlayerWhoStaysAwayLeavesAtTheGamesEnd) {
    Driver* a = nullptr;
    Driver* b = nullptr;
    StartTwo(a, b);
    // Kept from before the connection is lost, to compare with the seat that the t.4 names at the
    // end.
    const int32_t seat = b->seat;
    b->client.Disconnect();
    // Nobody plays for b, so its turns run out on the clock in steps of one second. That takes
    // many more passes than a game with both present.
    for (int i = 0; i < 4000 && a->Count("g.9") == 0; ++i) {
        Sync();
        if (a->OnTurn()) {
            a->Act();
        } else {
            Step(1'000);
        }
    }
    ASSERT_EQ(a->Count("g.9"), 1U);
    ASSERT_EQ(a->Count("t.4"), 1U);
    EXPECT_EQ(a->Last("t.4")->GetInt("p"), seat);
    b->got.clear();
    b->probes = 0;
    LogIn(*b);
    b->Send("t.19");
    Sync();
    // With no table to return to, t.19 is answered by nothing at all, not even a t.10.
    EXPECT_TRUE(b->got.empty());
    EXPECT_EQ(OnServer<bool>([&](const auto& z) { return z.TableOf(b->accountId) == nullptr; }),
              true);
}

}  // namespace

namespace {

// The same tables with two rounds to a game, which makes messages sent once a round differ in
// number from those sent once a game.
class TwoRoundGames : public TableProtocol {
protected:
    void Adjust(devserver::CardZoneSettings& settings) override {
        settings.table.roundsPerGame = 2;
    }
};

TEST_F(TwoRoundGames, RoundsOfAGameAreParted) {
    Driver* a = nullptr;
    Driver* b = nullptr;
    StartTwo(a, b);
    // Two rounds need more passes than the default of 400 is meant for.
    PlayToEnd(*a, *b, 4000);
    ASSERT_EQ(a->Count("g.9"), 1U);
    EXPECT_EQ(a->Count("g.0"), 1U);
    EXPECT_EQ(a->Count("g.1"), 2U);
    EXPECT_EQ(a->Count("g.5"), 2U);
    // Comes between the rounds, so two rounds have one. After the last round there is a g.9
    // instead.
    EXPECT_EQ(a->Count("g.12"), 1U);
    EXPECT_EQ(b->Count("a.3"), 1U);  // one game
}

}  // namespace
