/*
 * Runs a realtime server inside the test process and checks logins, extension requests, rooms,
 * variables, connection loss, bad input and time-outs. In most tests a client queues commands,
 * PumpUntil waits until the client's log shows the answer, and the assertions then read that log,
 * with server->Execute giving access to the server's own state. Events reach the log only when the
 * client's events are processed, so a check made before pumping sees old state. The bad-input
 * tests write bytes through RawConnection instead, while a normal logged-in player shows that the
 * server still serves others. The time-out test starts a server of its own with short limits.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/time.h>

#include <random>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include "RealtimeTestSupport.h"
#include "platform/engine/Error.h"
#include "platform/realtime/ParamCodec.h"

namespace devserver::test {
namespace {

using platform::MatchExpression;
using platform::MatchOperator;
using platform::ParamArray;
using platform::ParamObject;
using platform::ParamValue;
using platform::RealtimeErrorCode;
using platform::Room;
using platform::RoomSettings;

// The dice room settings: 7 users, no spectators, the room extension, variables in order.
RoomSettings DiceRoom(const std::string& name, const std::string& tableType) {
    // The order of the variables matters: a test below reads them back by index, tableType at 0,
    // gameType at 1 and isPublic at 2. The values of tableType and gameType must agree with
    // QuickJoin, or its searches will not find these rooms.
    RoomSettings settings;
    settings.name = name;
    settings.isGame = true;
    settings.maxUsers = 7;
    settings.maxSpectators = 0;
    settings.extension = {"dice", "DiceRoom"};
    settings.variables = {{"tableType", ParamValue(tableType)},
                          {"gameType", ParamValue("baucua")},
                          {"isPublic", ParamValue(true)}};
    return settings;
}

// Matches a room only if all three conditions hold: the same game, the same table type and a
// player slot still free. A full room is therefore left out even when its variables fit.
MatchExpression QuickJoin(const std::string& tableType) {
    MatchExpression expression("gameType", MatchOperator::Equals, ParamValue("baucua"));
    expression.And("tableType", MatchOperator::Equals, ParamValue(tableType))
        .And(MatchExpression::HAS_FREE_PLAYER_SLOTS, MatchOperator::Equals, ParamValue(true));
    return expression;
}

using RealtimeLogin = RealtimeFixture;

TEST_F(RealtimeLogin, AValidTokenLogsInWithTheAccountsOwnNameAndAmounts) {
    Player ann = Connected();
    // What the client claims is ignored: the account behind the token decides.
    ann.client->Login("acc-ann", "token-ann", "krvo",
                      ParamObject().PutUtfString("name", "Mallory").PutLong("chip", 1));
    ASSERT_TRUE(PumpUntil({ann.client.get()}, [&] { return !ann.log->logins.empty(); }));
    const platform::RealtimeLogin& login = ann.log->logins[0];
    EXPECT_EQ(login.userName, "acc-ann");
    EXPECT_EQ(login.zone, "krvo");
    EXPECT_EQ(login.params.GetUtfString("name"), "Ann");
    // 2^54 is 18,014,398,509,481,984, far from the 1 chip claimed and too large for 32 bits, so
    // neither an echoed claim nor a narrowed number could pass.
    EXPECT_EQ(login.params.GetLong("chip"), int64_t{1} << 54);
    EXPECT_EQ(login.params.GetLong("gem"), 7);
    EXPECT_TRUE(ann.client->IsLoggedIn());
    server->Execute([](RealtimeServer& s) {
        const RealtimeUser* user = s.FindUserByName("krvo", "acc-ann");
        // A failed ASSERT here leaves only the lambda, not the test, which is enough to keep the
        // next line from reading a null user.
        ASSERT_NE(user, nullptr);
        EXPECT_EQ(user->Account().name, "Ann");
    });
}

// Each case spoils one part of an otherwise valid login and names the error code expected for it.
// The case with Bob's token shows that a valid token is not enough: it must belong to the account
// named.
TEST_F(RealtimeLogin, RefusedLogins) {
    struct Case {
        const char* name;
        std::string user;
        std::string token;
        std::string zone;
        RealtimeErrorCode code;
    };
    const Case cases[] = {
        {"wrong token", "acc-ann", "token-nobody", "krvo", RealtimeErrorCode::BadCredentials},
        {"empty token", "acc-ann", "", "krvo", RealtimeErrorCode::BadCredentials},
        {"another account's token", "acc-ann", "token-bob", "krvo",
         RealtimeErrorCode::BadCredentials},
        {"unknown zone", "acc-ann", "token-ann", "elsewhere", RealtimeErrorCode::UnknownZone},
    };
    for (const Case& c : cases) {
        // A new connection for each case starts with an empty log, so loginErrors[0] is the answer
        // to this case and not to an earlier one.
        Player player = Connected();
        player.client->Login(c.user, c.token, c.zone);
        ASSERT_TRUE(PumpUntil({player.client.get()}, [&] {
            return !player.log->loginErrors.empty();
        })) << c.name;
        EXPECT_EQ(player.log->loginErrors[0].first, static_cast<int16_t>(c.code)) << c.name;
        EXPECT_TRUE(player.log->logins.empty()) << c.name;
        EXPECT_FALSE(player.client->IsLoggedIn()) << c.name;
        // The connection stays usable: a right login afterwards succeeds.
        player.client->Login("acc-cat", "token-cat", "krvo");
        ASSERT_TRUE(PumpUntil({player.client.get()}, [&] { return !player.log->logins.empty(); }))
            << c.name;
        player.client->Disconnect();
    }
}

TEST_F(RealtimeLogin, ASecondLoginOfTheSameAccountDropsTheFirstConnection) {
    Player first = LoggedIn("acc-ann", "token-ann");
    Player second = LoggedIn("acc-ann", "token-ann");
    // Both clients are pumped, although the condition looks only at the first, so that the second
    // also handles whatever the server sends it meanwhile.
    ASSERT_TRUE(PumpUntil({first.client.get(), second.client.get()},
                          [&] { return !first.log->lost.empty(); }));
    EXPECT_FALSE(first.client->IsConnected());
    EXPECT_TRUE(second.client->IsLoggedIn());
    // One user and not two: the second login replaced the first instead of standing beside it.
    server->Execute([](RealtimeServer& s) { EXPECT_EQ(s.UserCount(), 1U); });
}

using RealtimeExtensionRequests = RealtimeFixture;

TEST_F(RealtimeExtensionRequests, RequestsAndRepliesKeepEveryType) {
    Player ann = LoggedIn("acc-ann", "token-ann");
    // One field for each of many types, with nested arrays and a name outside ASCII. The chip
    // value is 2^53 + 1 = 9,007,199,254,740,993, which a double cannot hold: passed through one,
    // it would come back as ...992 and the comparison below would fail.
    const ParamObject params =
        ParamObject()
            .PutInt("p", 2)
            .PutLong("chip", (int64_t{1} << 53) + 1)
            .PutFloat("f", 0.1F)
            .PutDouble("d", 0.1)
            .PutShort("s", -2)
            .PutByte("b", 3)
            .PutBool("ts", true)
            .PutUtfString("name", "Bầu")
            .PutIntArray("ap", {0, 1, 2, 3})
            .PutLongArray("c", {-(int64_t{1} << 62)})
            .PutUtfStringArray("cards", {"3S", "AH"})
            .PutParamArray("r", ParamArray().AddFloatArray({1000.0F, -1000.0F}))
            .PutParamArray("o", ParamArray().AddParamObject(ParamObject().PutInt("p", 0)));
    ASSERT_TRUE(ann.client->SendExtensionRequest("t.19", params));
    ASSERT_TRUE(PumpUntil({ann.client.get()}, [&] { return !ann.log->responses.empty(); }));
    EXPECT_EQ(ann.log->responses[0].first, "t.19");
    EXPECT_EQ(ann.log->responses[0].second, params);
    EXPECT_EQ(ann.log->responses[0].second.GetLong("chip"), (int64_t{1} << 53) + 1);
    // The request named no room, so the reply must not be tied to one either.
    EXPECT_EQ(ann.log->responseRooms[0], std::nullopt);
}

TEST_F(RealtimeExtensionRequests, RepliesArriveInTheOrderSent) {
    Player ann = LoggedIn("acc-ann", "token-ann");
    for (int32_t i = 0; i < 200; ++i) {
        // All 200 requests go out without waiting for a reply, so many can be under way at once.
        // Each carries its own index, and the reply at position i must bring back i.
        ann.client->SendExtensionRequest("g.4", ParamObject().PutInt("i", i));
    }
    ASSERT_TRUE(PumpUntil({ann.client.get()}, [&] { return ann.log->responses.size() == 200; }));
    for (int32_t i = 0; i < 200; ++i) {
        ASSERT_EQ(ann.log->responses[i].second.GetInt("i"), i);
    }
}

TEST_F(RealtimeExtensionRequests, KeepAliveIsTakenByTheServerItself) {
    Player ann = LoggedIn("acc-ann", "token-ann");
    ann.client->SendExtensionRequest("keep-alive", ParamObject());
    // Sent after the keep-alive on the same connection as a marker. Replies keep the order of the
    // requests, so once this one is answered, a reply to the keep-alive would already be in the
    // log; a count of 1 shows there was none.
    ann.client->SendExtensionRequest("t.1", ParamObject());
    ASSERT_TRUE(PumpUntil({ann.client.get()}, [&] { return !ann.log->responses.empty(); }));
    EXPECT_EQ(ann.log->responses.size(), 1U);
    EXPECT_EQ(ann.log->responses[0].first, "t.1");
}

using RealtimeRooms = RealtimeFixture;

// Follows one table from an empty search to two seated players. Ann searches, finds nothing and
// creates the room; Bob then searches, finds it, joins and talks to the room's extension. Each
// step waits for its answer first, because nothing orders Ann's commands against Bob's on the
// server.
TEST_F(RealtimeRooms, NoRoomFoundThenCreatedWithAutoJoinThenFoundAndJoinedByAnother) {
    Player ann = LoggedIn("acc-ann", "token-ann");
    Player bob = LoggedIn("acc-bob", "token-bob");

    ann.client->FindRooms(QuickJoin("chip"), "", 10);
    ASSERT_TRUE(PumpUntil({ann.client.get()}, [&] { return !ann.log->found.empty(); }));
    // A search without a match is still answered: one entry is logged, and that entry is an empty
    // list.
    EXPECT_TRUE(ann.log->found[0].empty());

    // The last argument is the room to leave on joining the new one. Ann is in no room yet, so
    // there is none to leave here.
    ann.client->CreateRoom(DiceRoom("table-1", "chip"), true, ann.client->LastJoinedRoom());
    ASSERT_TRUE(PumpUntil({ann.client.get()}, [&] { return !ann.log->joined.empty(); }));
    // Refers into the log's own list, so it holds only while no further join is logged for Ann;
    // she joins nothing else in this test.
    const Room& created = ann.log->joined[0];
    EXPECT_EQ(created.name, "table-1");
    EXPECT_EQ(created.maxUsers, 7);
    EXPECT_EQ(created.maxSpectators, 0);
    EXPECT_EQ(created.userCount, 1);
    ASSERT_EQ(created.variables.size(), 3U);
    EXPECT_EQ(created.variables[0].name, "tableType");
    EXPECT_EQ(created.variables[1].name, "gameType");
    EXPECT_EQ(created.variables[2].name, "isPublic");
    // Checks the type and not only the name: the variable must still be a bool after the trip, not
    // a number.
    EXPECT_NE(created.variables[2].value.Find<bool>(), nullptr);
    ASSERT_NE(ann.client->LastJoinedRoom(), nullptr);
    EXPECT_EQ(ann.client->LastJoinedRoom()->name, "table-1");
    // The last two events must be the room being added and then joined, so a join handler can
    // already look the room up in the client.
    EXPECT_EQ((std::vector<std::string>(ann.log->order.end() - 2, ann.log->order.end())),
              (std::vector<std::string>{"add", "join"}));

    // The gem tables stay apart from the chip ones.
    bob.client->FindRooms(QuickJoin("gem"), "", 10);
    bob.client->FindRooms(QuickJoin("chip"), "", 10);
    ASSERT_TRUE(PumpUntil({bob.client.get()}, [&] { return bob.log->found.size() == 2; }));
    EXPECT_TRUE(bob.log->found[0].empty());
    ASSERT_EQ(bob.log->found[1].size(), 1U);
    // Bob has not joined yet, but his client must already know the room by name.
    ASSERT_NE(bob.client->GetRoomByName("table-1"), nullptr);
    bob.client->JoinRoom("table-1");
    ASSERT_TRUE(PumpUntil({bob.client.get()}, [&] { return !bob.log->joined.empty(); }));
    // Ann, who joined on creating the room, and Bob make two.
    EXPECT_EQ(bob.log->joined[0].userCount, 2);

    // Room-level requests reach the room's extension and come back bound to the room.
    bob.client->SendExtensionRequest("tn.5", ParamObject(), bob.client->LastJoinedRoom());
    ASSERT_TRUE(PumpUntil({bob.client.get()}, [&] { return !bob.log->responses.empty(); }));
    EXPECT_EQ(bob.log->responseRooms[0], bob.log->joined[0].id);
}

TEST_F(RealtimeRooms, SearchHonoursTheLimitAndTheFreeSlots) {
    Player ann = LoggedIn("acc-ann", "token-ann");
    Player bob = LoggedIn("acc-bob", "token-bob");
    for (int i = 0; i < 4; ++i) {
        RoomSettings settings = DiceRoom("t" + std::to_string(i), "chip");
        // With one slot and the creator joining at once, t0 stands at 1 of 1. The other three are
        // created without joining and keep all 7 slots free.
        settings.maxUsers = i == 0 ? 1 : 7;  // t0 fills up with its creator
        ann.client->CreateRoom(settings, i == 0, nullptr);
    }
    // Ann and Bob have separate connections with no order between them. Without this wait, Bob's
    // search could run before all four rooms exist.
    ASSERT_TRUE(PumpUntil({ann.client.get()}, [&] { return ann.log->added.size() == 4; }));

    // The limit counts matches, not rooms looked at: the full t0 is passed over, so a limit of 2
    // still gives two rooms, the first of them t1. The limit of 10 then gives all three with free
    // slots.
    bob.client->FindRooms(QuickJoin("chip"), "", 2);
    bob.client->FindRooms(QuickJoin("chip"), "", 10);
    ASSERT_TRUE(PumpUntil({bob.client.get()}, [&] { return bob.log->found.size() == 2; }));
    ASSERT_EQ(bob.log->found[0].size(), 2U);
    EXPECT_EQ(bob.log->found[0][0].name, "t1");
    ASSERT_EQ(bob.log->found[1].size(), 3U);  // t0 is full

    bob.client->JoinRoom("t0");
    bob.client->JoinRoom("nowhere");
    // Both joins are refused, and the errors come in the order of the requests: first the full
    // room, then the unknown name.
    ASSERT_TRUE(PumpUntil({bob.client.get()}, [&] { return bob.log->joinErrors.size() == 2; }));
    EXPECT_EQ(bob.log->joinErrors[0].first, static_cast<int16_t>(RealtimeErrorCode::RoomFull));
    EXPECT_EQ(bob.log->joinErrors[1].first, static_cast<int16_t>(RealtimeErrorCode::RoomNotFound));
}

TEST_F(RealtimeRooms, CreationErrors) {
    Player ann = LoggedIn("acc-ann", "token-ann");
    RoomSettings unknownExtension = DiceRoom("x", "chip");
    unknownExtension.extension.className = "Other";
    RoomSettings noUsers = DiceRoom("y", "chip");
    noUsers.maxUsers = 0;
    // This creation succeeds and nobody joins the room, yet it holds its name: the next request is
    // refused even though it asks for another table type.
    ann.client->CreateRoom(DiceRoom("taken", "chip"), false, nullptr);
    ann.client->CreateRoom(DiceRoom("taken", "gem"), false, nullptr);
    ann.client->CreateRoom(unknownExtension, true, nullptr);
    ann.client->CreateRoom(noUsers, true, nullptr);
    // Four requests give three errors, logged in the order sent, which lets the checks below go by
    // index.
    ASSERT_TRUE(PumpUntil({ann.client.get()}, [&] { return ann.log->createErrors.size() == 3; }));
    EXPECT_EQ(ann.log->createErrors[0].first,
              static_cast<int16_t>(RealtimeErrorCode::RoomNameTaken));
    EXPECT_EQ(ann.log->createErrors[1].first,
              static_cast<int16_t>(RealtimeErrorCode::UnknownRoomExtension));
    EXPECT_EQ(ann.log->createErrors[2].first,
              static_cast<int16_t>(RealtimeErrorCode::BadRoomSettings));
    // The two bad requests asked to join at once, so this also shows that a failed creation seats
    // nobody. The room that was created did not ask for it.
    EXPECT_TRUE(ann.log->joined.empty());
}

TEST_F(RealtimeRooms, CreatingWhileInARoomLeavesTheRoomGivenAndAnEmptyRoomGoes) {
    Player ann = LoggedIn("acc-ann", "token-ann");
    ann.client->CreateRoom(DiceRoom("first", "chip"), true, nullptr);
    ASSERT_TRUE(PumpUntil({ann.client.get()}, [&] { return ann.log->joined.size() == 1; }));
    // Passing the current room makes the server move Ann: she leaves \"first\" as she joins
    // \"second\". As she was its only user, \"first\" is then removed, which the server check
    // below confirms by finding a single room.
    ann.client->CreateRoom(DiceRoom("second", "chip"), true, ann.client->LastJoinedRoom());
    ASSERT_TRUE(PumpUntil({ann.client.get()}, [&] { return ann.log->joined.size() == 2; }));
    ASSERT_EQ(ann.log->left.size(), 1U);
    EXPECT_EQ(ann.log->left[0].name, "first");
    ASSERT_EQ(ann.client->JoinedRooms().size(), 1U);
    EXPECT_EQ(ann.client->LastJoinedRoom()->name, "second");
    server->Execute([](RealtimeServer& s) {
        ASSERT_EQ(s.Rooms("krvo").size(), 1U);
        EXPECT_EQ(s.Rooms("krvo")[0]->name, "second");
    });

    ann.client->LeaveRoom(*ann.client->LastJoinedRoom());
    ASSERT_TRUE(PumpUntil({ann.client.get()}, [&] { return ann.log->left.size() == 2; }));
    // With no joined room left, the client answers null, so callers must test the result before
    // using it.
    EXPECT_EQ(ann.client->LastJoinedRoom(), nullptr);
    server->Execute([](RealtimeServer& s) { EXPECT_TRUE(s.Rooms("krvo").empty()); });
}

TEST_F(RealtimeRooms, RoomVariableChangesReachTheRoomsUsers) {
    Player ann = LoggedIn("acc-ann", "token-ann");
    ann.client->CreateRoom(DiceRoom("v", "chip"), true, nullptr);
    ASSERT_TRUE(PumpUntil({ann.client.get()}, [&] { return !ann.log->joined.empty(); }));
    const int32_t roomId = ann.log->joined[0].id;
    server->Execute([&](RealtimeServer& s) {
        // The three entries cover the three possibilities: tableType gets the value it already
        // has, isPublic goes from true to false, and round is new.
        s.SetRoomVariables(roomId, {{"tableType", ParamValue("chip")},  // unchanged
                                    {"isPublic", ParamValue(false)},
                                    {"round", ParamValue(int32_t{3})}});
    });
    ASSERT_TRUE(
        PumpUntil({ann.client.get()}, [&] { return !ann.log->roomVariableChanges.empty(); }));
    // Only real changes are reported. tableType was set to the same value, so its name must not
    // appear in the list.
    EXPECT_EQ(ann.log->roomVariableChanges[0], (std::vector<std::string>{"isPublic", "round"}));
    // Looked up in the client and not in the log, to show that the change was also applied to the
    // client's own copy of the room.
    const Room* room = ann.client->GetRoomById(roomId);
    ASSERT_NE(room, nullptr);
    ASSERT_NE(room->GetVariable("round"), nullptr);
    EXPECT_EQ(*room->GetVariable("round"), ParamValue(int32_t{3}));
}

using RealtimeUserVariables = RealtimeFixture;

TEST_F(RealtimeUserVariables, SetVariablesAreKeptByTheServerAndConfirmed) {
    Player ann = LoggedIn("acc-ann", "token-ann");
    // The two calls must merge, not replace. The first gives name and chip; the second changes
    // chip where it stands and adds gem behind it. The result is three variables, with chip still
    // at index 1 and gem at index 2.
    ann.client->SetUserVariables({{"name", ParamValue("Ann")}, {"chip", ParamValue(1e6)}});
    ann.client->SetUserVariables({{"chip", ParamValue(2e6)}, {"gem", ParamValue(7.0)}});
    ASSERT_TRUE(
        PumpUntil({ann.client.get()}, [&] { return ann.log->userVariableChanges.size() == 2; }));
    // The report for the second call names only what that call set, so name is missing.
    EXPECT_EQ(ann.log->userVariableChanges[1], (std::vector<std::string>{"chip", "gem"}));
    ASSERT_EQ(ann.client->MyVariables().size(), 3U);
    EXPECT_EQ(ann.client->MyVariables()[1].value, ParamValue(2e6));
    server->Execute([](RealtimeServer& s) {
        const RealtimeUser* user = s.FindUserByName("krvo", "acc-ann");
        ASSERT_NE(user, nullptr);
        ASSERT_EQ(user->Variables().size(), 3U);
        EXPECT_EQ(user->Variables()[2].name, "gem");
    });
}

using RealtimeConnection = RealtimeFixture;

TEST_F(RealtimeConnection, NothingIsHandedOutBeforeProcessEvents) {
    platform::RealtimeClient client;
    ClientLog log;
    log.Attach(client);
    client.Connect(ClientSettings());
    // Time enough for the connection to come up in the background. The log must still be empty,
    // since nothing has processed events yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(log.order.empty());
    EXPECT_FALSE(client.IsConnected());  // the state changes with the event, not before
    ASSERT_TRUE(PumpUntil({&client}, [&] { return client.IsConnected(); }));
    // Login, request and lag monitor are started without waiting for one another, so their results
    // pile up unprocessed during the sleep below.
    client.Login("acc-ann", "token-ann", "krvo");
    client.SendExtensionRequest("t.1", ParamObject());
    client.SetLagMonitor(true, std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(log.order, std::vector<std::string>{"connection"});
    // The login, the response and at least one lag report make more than two. At an interval of 20
    // ms, about ten pings fit into the 200 ms of sleep.
    EXPECT_GT(client.ProcessEvents(), 2U);
    ASSERT_GE(log.order.size(), 3U);
    EXPECT_EQ(log.order[1], "login");
    EXPECT_EQ(log.order[2], "response");
}

TEST_F(RealtimeConnection, DisconnectDropsQueuedEventsAndReportsNothing) {
    Player ann = LoggedIn("acc-ann", "token-ann");
    ann.client->SendExtensionRequest("t.1", ParamObject());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the reply is queued by now
    ann.client->Disconnect();
    const size_t before = ann.log->order.size();
    // Gives anything still under way time to arrive, so the zero below covers late events as well
    // as those already queued.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(ann.client->ProcessEvents(), 0U);
    EXPECT_EQ(ann.log->order.size(), before);
    // After Disconnect a request is refused at once through the return value; no event reports it.
    EXPECT_FALSE(ann.client->SendExtensionRequest("t.1", ParamObject()));
    EXPECT_FALSE(ann.client->IsLoggedIn());
}

TEST_F(RealtimeConnection, ADroppedConnectionRaisesConnectionLostOnce) {
    Player ann = LoggedIn("acc-ann", "token-ann");
    ann.client->CreateRoom(DiceRoom("r", "chip"), true, nullptr);
    ASSERT_TRUE(PumpUntil({ann.client.get()}, [&] { return !ann.log->joined.empty(); }));
    // The server's Disconnect takes the user's id, which the client learned from its login answer.
    const int32_t userId = ann.log->logins[0].userId;
    server->Execute([&](RealtimeServer& s) { s.Disconnect(userId, "test"); });
    ASSERT_TRUE(PumpUntil({ann.client.get()}, [&] { return !ann.log->lost.empty(); }));
    // One loss has already been logged. The extra wait and the extra round of processing give a
    // second report the chance to show up before the count is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ann.client->ProcessEvents();
    EXPECT_EQ(ann.log->lost.size(), 1U);
    EXPECT_FALSE(ann.client->IsConnected());
    EXPECT_FALSE(ann.client->IsLoggedIn());
    // The client forgets its rooms along with the connection, so a room pointer taken before the
    // loss must not be used after it.
    EXPECT_EQ(ann.client->LastJoinedRoom(), nullptr);
    server->Execute([](RealtimeServer& s) {
        EXPECT_EQ(s.UserCount(), 0U);
        EXPECT_TRUE(s.Rooms("krvo").empty());  // its only user left with the connection
    });
}

TEST_F(RealtimeConnection, AServerThatStopsIsAConnectionLost) {
    Player ann = LoggedIn("acc-ann", "token-ann");
    server->Stop();
    // Stopping the server must reach the client as the same event as a dropped connection, without
    // any request from the client to bring it out.
    ASSERT_TRUE(PumpUntil({ann.client.get()}, [&] { return !ann.log->lost.empty(); }));
}

TEST_F(RealtimeConnection, NoServerIsAFailedConnectionNotALoss) {
    // A bound socket that does not listen: its port refuses connections while it lives.
    boost::asio::io_context io;
    // Binding to port 0 lets the system pick a free port, and holding it keeps other programs from
    // listening there during the test. An unused port number picked by hand would give no such
    // assurance.
    boost::asio::ip::tcp::acceptor bound(io);
    bound.open(boost::asio::ip::tcp::v4());
    bound.bind({boost::asio::ip::make_address("127.0.0.1"), 0});
    platform::RealtimeSettings settings = ClientSettings();
    settings.port = bound.local_endpoint().port();

    platform::RealtimeClient client;
    ClientLog log;
    log.Attach(client);
    // Before any Connect, a request is turned down with false and does not throw.
    EXPECT_FALSE(client.SendExtensionRequest("t.19", ParamObject()));
    client.Connect(settings);
    // The first attempt counts as under way from the call itself, although its result is only
    // handed out later, so a second Connect must throw.
    EXPECT_THROW(client.Connect(settings), engine::Error);
    ASSERT_TRUE(PumpUntil({&client}, [&] { return !log.connections.empty(); }));
    // Exactly one report, and it says failed. A connection that never stood cannot be lost, so the
    // loss handler stays silent.
    EXPECT_EQ(log.connections, std::vector<bool>{false});
    EXPECT_TRUE(log.lost.empty());
    EXPECT_FALSE(client.IsConnecting());
}

TEST_F(RealtimeConnection, ALateEventOfAnOldConnectionIsNeverDelivered) {
    Player ann = LoggedIn("acc-ann", "token-ann");
    for (int i = 0; i < 50; ++i) {
        // Leaves up to 50 replies under way or queued when the connection is dropped and opened
        // again right below.
        ann.client->SendExtensionRequest("t.1", ParamObject());
    }
    ann.client->Disconnect();
    ann.client->Connect(ClientSettings());
    // Taken before any events of the new connection are processed, so every reply logged from here
    // on would be one from the old connection.
    const size_t responsesBefore = ann.log->responses.size();
    // Two reports: one from the login at the start, one from connecting again.
    ASSERT_TRUE(PumpUntil({ann.client.get()}, [&] { return ann.log->connections.size() == 2; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ann.client->ProcessEvents();
    EXPECT_EQ(ann.log->responses.size(), responsesBefore);
}

TEST_F(RealtimeConnection, AConnectionThatNeverCompletesTimesOut) {
    // Listening, so TCP connects, but nobody answers the TLS handshake.
    boost::asio::io_context io;
    // This constructor opens, binds and listens. The system completes TCP connections to a
    // listening socket by itself, so the client gets as far as waiting for a TLS answer that does
    // not come.
    boost::asio::ip::tcp::acceptor silent(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    platform::RealtimeSettings settings = ClientSettings();
    settings.port = silent.local_endpoint().port();
    settings.useTls = true;
    settings.connectTimeout = std::chrono::milliseconds(200);
    platform::RealtimeClient client;
    ClientLog log;
    log.Attach(client);
    std::string error;
    // Added beside the handler that the log attached; both are called, and this one keeps the
    // error text.
    client.ConnectionHandler.Add([&](bool, const std::string& text) { error = text; });
    client.Connect(settings);
    EXPECT_EQ(client.ConnectionMode(), "tls socket");
    ASSERT_TRUE(PumpUntil({&client}, [&] { return !log.connections.empty(); }));
    EXPECT_EQ(log.connections, std::vector<bool>{false});
    EXPECT_EQ(error, "timed out");
    EXPECT_TRUE(log.lost.empty());
}

TEST_F(RealtimeConnection, AHandlerMayDestroyTheClientMidBatch) {
    auto client = std::make_unique<platform::RealtimeClient>();
    int responses = 0;
    client->ExtensionResponseHandler.Add([&](const std::string&, const ParamObject&, const Room*) {
        ++responses;
        // Destroys the client while it is handing out events, and the function object may go with
        // it. This must stay the last statement, since nothing of the handler may be used
        // afterwards.
        client.reset();
    });
    client->Connect(ClientSettings());
    ASSERT_TRUE(PumpUntil({client.get()}, [&] { return client->IsConnected(); }));
    client->Login("acc-ann", "token-ann", "krvo");
    client->SendExtensionRequest("t.1", ParamObject());
    client->SendExtensionRequest("t.2", ParamObject());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // both replies in one batch
    const auto end = std::chrono::steady_clock::now() + WAIT;
    // PumpUntil was given a plain pointer, which would dangle once the handler has run. This loop
    // looks at the owning pointer on each turn and ends when it is null.
    while (client && std::chrono::steady_clock::now() < end) {
        client->ProcessEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(client, nullptr);
    // The second reply waited in the same batch, but must not be handed out once the client is
    // gone.
    EXPECT_EQ(responses, 1);
}

TEST_F(RealtimeConnection, TheLagMonitorReportsRoundTrips) {
    // Connected without a login, so the monitor is shown to work before one.
    Player ann = Connected();
    ann.client->SetLagMonitor(true, std::chrono::milliseconds(10));
    ASSERT_TRUE(PumpUntil({ann.client.get()}, [&] { return ann.log->pings.size() >= 3; }));
    for (int32_t lag : ann.log->pings) {
        // Loose limits on purpose: the load on the machine can stretch a round trip, so only a
        // negative or absurd value fails.
        EXPECT_GE(lag, 0);
        EXPECT_LT(lag, 10'000);
    }
}

TEST_F(RealtimeConnection, DebugLinesFollowTheSetting) {
    // Runs the same session with the setting off and on, with a new client and an empty list of
    // lines each time.
    for (bool debug : {false, true}) {
        platform::RealtimeClient client;
        std::vector<std::string> lines;
        client.LogHandler.Add([&](platform::RealtimeLogLevel level, const std::string& text) {
            // Lines of other levels may appear with either setting, so they are left out of the
            // comparison.
            if (level == platform::RealtimeLogLevel::Debug) {
                lines.push_back(text);
            }
        });
        platform::RealtimeSettings settings = ClientSettings();
        settings.debug = debug;
        client.Connect(settings);
        ASSERT_TRUE(PumpUntil({&client}, [&] { return client.IsConnected(); }));
        client.Login("acc-ann", "token-ann", "krvo");
        client.SendExtensionRequest("t.1", ParamObject());
        ASSERT_TRUE(PumpUntil({&client}, [&] { return client.IsLoggedIn(); }));
        // Checks both directions at once: with debug off the list must be empty, with debug on it
        // must hold something.
        EXPECT_EQ(lines.empty(), !debug);
        for (const std::string& line : lines) {
            EXPECT_EQ(line.find("token-ann"), std::string::npos) << line;  // no secret in logs
        }
    }
}

// A raw loopback socket for input no real client would send.
class RawConnection {
public:
    explicit RawConnection(uint16_t port) : _socket(_io) {
        _socket.connect({boost::asio::ip::make_address("127.0.0.1"), port});
        timeval timeout{10, 0};  // bounds every read below
        setsockopt(_socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    }

    void Write(const std::vector<uint8_t>& bytes) {
        // The server may close the connection in the middle of a write, which is what these tests
        // expect. The error is therefore dropped here, and ClosedByServer judges the outcome.
        boost::system::error_code ignored;
        boost::asio::write(_socket, boost::asio::buffer(bytes), ignored);
    }

    // True when the server closed the connection (reads end), false on a time-out.
    bool ClosedByServer() {
        std::array<uint8_t, 4096> buffer{};
        // Reads and drops replies, such as the answer to a login, until the stream ends.
        for (;;) {
            boost::system::error_code error;
            _socket.read_some(boost::asio::buffer(buffer), error);
            // Closing a TCP socket while received bytes are still unread sends a reset instead of
            // an orderly end, so both have to count as closed.
            if (error == boost::asio::error::eof || error == boost::asio::error::connection_reset) {
                return true;
            }
            if (error) {
                return false;
            }
        }
    }

private:
    boost::asio::io_context _io;
    boost::asio::ip::tcp::socket _socket;
};

std::vector<uint8_t> Frame(const ParamObject& object) {
    return platform::RealtimeProtocol::Frame(object);
}

// Puts a length in front of any bytes, decodable or not, whereas Frame starts from a ParamObject
// and so yields a well-encoded body. The length is four bytes, highest first: a body of 6 bytes
// gets 00 00 00 06.
std::vector<uint8_t> RawFrame(const std::vector<uint8_t>& body) {
    std::vector<uint8_t> frame;
    frame.reserve(4 + body.size());
    for (int shift = 24; shift >= 0; shift -= 8) {
        // The cast keeps the lowest 8 bits of the shifted size: for 300 the four passes give 0, 0,
        // 1 and 44.
        frame.push_back(static_cast<uint8_t>(body.size() >> shift));
    }
    for (uint8_t b : body) {
        frame.push_back(b);
    }
    return frame;
}

using RealtimeBadInput = RealtimeFixture;

TEST_F(RealtimeBadInput, TheOffendingConnectionIsClosedAndTheOthersGoOn) {
    Player ann = LoggedIn("acc-ann", "token-ann");
    // Sent first in the cases that test a logged-in connection. Without it the server would close
    // for the missing login, and the message under test would not be reached.
    const ParamObject login = platform::RealtimeProtocol::Envelope(platform::MessageType::Login)
                                  .PutUtfString("un", "acc-bob")
                                  .PutUtfString("pw", "token-bob")
                                  .PutUtfString("z", "krvo")
                                  .PutParamObject("p", ParamObject());
    struct Case {
        const char* name;
        std::vector<std::vector<uint8_t>> writes;
    };
    // The cases go from the outside inwards: broken framing, a body that does not decode, a
    // missing type, a message too early, and then wrong types or fields after a login. The huge
    // prefix announces 2,147,483,647 bytes and sends one, so it must be refused on the number
    // alone or by a time limit.
    const Case cases[] = {
        {"garbage", {{0xde, 0xad, 0xbe, 0xef, 0x00, 0x01, 0x02}}},
        {"a huge length prefix", {{0x7f, 0xff, 0xff, 0xff, 0x12}}},
        {"an undecodable body", {RawFrame({0x12, 0, 0, 0, 1, 0})}},
        {"an envelope without a type", {Frame(ParamObject().PutInt("x", 1))}},
        {"a request before the login",
         {Frame(platform::RealtimeProtocol::Envelope(platform::MessageType::Extension)
                    .PutUtfString("c", "t.1")
                    .PutParamObject("p", ParamObject()))}},
        {"an unknown message type after the login",
         {Frame(login), Frame(ParamObject().PutShort("t", 999))}},
        {"a server message from the client",
         {Frame(login), Frame(platform::RealtimeProtocol::Envelope(platform::MessageType::Pong))}},
        {"a malformed extension request",
         {Frame(login), Frame(platform::RealtimeProtocol::Envelope(platform::MessageType::Extension)
                                  .PutInt("c", 5))}},
        {"a malformed room search",
         {Frame(login), Frame(platform::RealtimeProtocol::Envelope(platform::MessageType::FindRooms)
                                  .PutParamArray("e", ParamArray().AddInt(1))
                                  .PutUtfString("g", "")
                                  .PutInt("l", 1))}},
    };
    for (const Case& c : cases) {
        RawConnection raw(server->Port());
        for (const auto& bytes : c.writes) {
            raw.Write(bytes);
        }
        // Waits for the close before Ann is checked, so her request is made after the server has
        // dealt with the bad input.
        EXPECT_TRUE(raw.ClosedByServer()) << c.name;
        // The logged-in client is untouched.
        const size_t before = ann.log->responses.size();
        ann.client->SendExtensionRequest("t.1", ParamObject());
        // Exactly one more reply than before, so a reply from an earlier case cannot stand in for
        // this one.
        ASSERT_TRUE(PumpUntil({ann.client.get()}, [&] {
            return ann.log->responses.size() == before + 1;
        })) << c.name;
    }
    // Checked once at the end: Ann's connection must have lasted through all the cases.
    EXPECT_TRUE(ann.log->lost.empty());
}

TEST_F(RealtimeBadInput, AnExtensionThatThrowsCostsOnlyTheSendersConnection) {
    Player ann = LoggedIn("acc-ann", "token-ann");
    Player bob = LoggedIn("acc-bob", "token-bob");
    ann.client->SendExtensionRequest("boom", ParamObject());
    // Waiting for Ann's loss first makes Bob's request come after the exception, so his reply
    // shows that the server outlived it.
    ASSERT_TRUE(PumpUntil({ann.client.get()}, [&] { return !ann.log->lost.empty(); }));
    bob.client->SendExtensionRequest("t.1", ParamObject());
    ASSERT_TRUE(PumpUntil({bob.client.get()}, [&] { return !bob.log->responses.empty(); }));
}

// Well-encoded envelopes of every message type with fields of random types under the
// protocol's keys: the server may close the connection but must stay up for everyone else.
TEST_F(RealtimeBadInput, RandomEnvelopesNeverBringTheServerDown) {
    Player ann = LoggedIn("acc-ann", "token-ann");
    // The type key \"t\" is not in this list, so random fields cannot replace the type chosen for
    // an envelope. Using known keys makes the random values land on fields the server may read.
    const char* keys[] = {"c", "p", "r", "rm", "rs", "n",  "lr", "aj", "s", "e",
                          "g", "l", "v", "ch", "un", "pw", "z",  "ui", "k"};
    const int16_t types[] = {1, 2, 3, 4, 5, 6, 7, 8, 101, 105, 999};
    // A fixed seed gives the same sequence on each run, so a failure in one round can be repeated.
    std::mt19937 random(7);
    // A lambda cannot refer to itself by name, so it receives itself as the second argument. The
    // return type is written out because the recursive calls use it before it could be deduced.
    const auto randomValue = [&](int depth, auto& self) -> ParamValue {
        // Beyond depth 2 only cases 0 to 7 can be drawn, none of which nests, so the recursion
        // ends at depth 3 at the latest. Above that, 8 gives an object, while 9 and 10 both give
        // an array.
        switch (random() % (depth > 2 ? 8 : 11)) {
            case 0:
                return ParamValue();
            case 1:
                return ParamValue(random() % 2 == 0);
            case 2:
                return ParamValue(static_cast<int8_t>(random()));
            case 3:
                return ParamValue(static_cast<int16_t>(random() % 4));
            case 4:
                // Small numbers from -2 to 5, so that some may match an id or count in use and
                // some are negative.
                return ParamValue(static_cast<int32_t>(random() % 8) - 2);
            case 5:
                return ParamValue(static_cast<int64_t>(random()));
            case 6:
                return ParamValue(std::string(random() % 3, 'a'));
            case 7:
                return ParamValue(std::vector<int32_t>{1, -1});
            case 8: {
                ParamObject object;
                // The bound is drawn again on each pass, so the loop ends at the first draw that
                // is not above i. As the highest draw is 3, at most three fields are put in.
                for (int i = 0; i < static_cast<int>(random() % 4); ++i) {
                    object.Put(keys[random() % std::size(keys)], self(depth + 1, self));
                }
                return ParamValue(std::move(object));
            }
            default: {
                ParamArray array;
                for (int i = 0; i < static_cast<int>(random() % 3); ++i) {
                    array.Add(self(depth + 1, self));
                }
                return ParamValue(std::move(array));
            }
        }
    };
    const ParamObject login = platform::RealtimeProtocol::Envelope(platform::MessageType::Login)
                                  .PutUtfString("un", "acc-bob")
                                  .PutUtfString("pw", "token-bob")
                                  .PutUtfString("z", "krvo")
                                  .PutParamObject("p", ParamObject());
    for (int round = 0; round < 40; ++round) {
        RawConnection raw(server->Port());
        // Logs in first, so the random messages are not all turned away for coming before a login.
        raw.Write(Frame(login));
        // One offending message is enough to close the connection, and the rest of its round is
        // then not handled. Forty rounds with new connections let many different messages be the
        // first to arrive.
        for (int message = 0; message < 25; ++message) {
            ParamObject envelope;
            envelope.PutShort("t", types[random() % std::size(types)]);
            // Drawn again on each pass, like the loops above: none to four fields.
            for (int i = 0; i < static_cast<int>(random() % 5); ++i) {
                envelope.Put(keys[random() % std::size(keys)], randomValue(0, randomValue));
            }
            raw.Write(Frame(envelope));
        }
        // An unknown type last: once the server closes, it has handled all of the above.
        raw.Write(Frame(ParamObject().PutShort("t", 999)));
        ASSERT_TRUE(raw.ClosedByServer()) << "round " << round;
    }
    // Ann was logged in before the first round and has stayed connected, so one more reply on her
    // old connection shows that the server is still up.
    const size_t before = ann.log->responses.size();
    ann.client->SendExtensionRequest("t.1", ParamObject());
    ASSERT_TRUE(
        PumpUntil({ann.client.get()}, [&] { return ann.log->responses.size() == before + 1; }));
}

TEST(RealtimeTimeOuts, ASlowSenderAndAnIdleConnectionAreClosed) {
    TableSessionVerifier verifier;
    RealtimeServerSettings settings;
    // Port 0 lets the system choose; server.Port() gives the real number once Start has succeeded.
    settings.port = 0;
    settings.idleTimeout = std::chrono::milliseconds(300);
    settings.frameTimeout = std::chrono::milliseconds(100);
    RealtimeServer server(settings, verifier);
    ASSERT_TRUE(server.Start());

    // Taken before connecting, so the time measured covers the whole idle period.
    const auto start = std::chrono::steady_clock::now();
    RawConnection idle(server.Port());
    EXPECT_TRUE(idle.ClosedByServer());
    // The limit is 300 ms; asking for only 250 leaves room for timer differences while still
    // ruling out a close that came at once.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));

    RawConnection slow(server.Port());
    slow.Write({0x00, 0x00, 0x00, 0x10, 0x12});  // 16 bytes announced, 1 sent
    EXPECT_TRUE(slow.ClosedByServer());

    // Frames that keep coming keep a connection open past the idle time.
    RawConnection busy(server.Port());
    const std::vector<uint8_t> ping =
        Frame(platform::RealtimeProtocol::Envelope(platform::MessageType::Ping));
    // Six pings 100 ms apart keep the connection in use for about 600 ms, twice the idle limit,
    // while each gap stays well below it.
    for (int i = 0; i < 6; ++i) {
        busy.Write(ping);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // Only the busy connection may be left, so the count also confirms that the server has dropped
    // the idle and the slow one from its own books.
    server.Execute([](RealtimeServer& s) { EXPECT_EQ(s.ConnectionCount(), 1U); });
}

}  // namespace
}  // namespace devserver::test
