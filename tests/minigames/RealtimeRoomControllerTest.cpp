// The dice room layer on a logged-in realtime connection against the local servers: finding,
// creating and joining rooms, the room commands turned into seats and events, leaving, and the
// lookups of who sits where.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "backend/TableService.h"
#include "minigames/DiceTableWorld.h"

namespace realtimetest {
namespace {

// The tests share one rhythm: register handlers, call the controller, then pump until the server's
// answer has arrived. A check made without a pump therefore pins what the call did before
// returning.
class RoomController : public DiceRoomWorld {
protected:
    void SetUp() override {
        DiceRoomWorld::SetUp();
        // The base SetUp has to run first, since rooms is copied from it here. The fixture does
        // not delete the pointer.
        controller = rooms;
    }

    // Keeps the recorded order and any repeats and drops the parameters, so a test can compare the
    // whole sequence sent to the room.
    std::vector<std::string> RoomCommands() {
        std::vector<std::string> commands;
        for (const RecordingRoom::Request& r : RoomRequests()) {
            commands.push_back(r.cmd);
        }
        return commands;
    }

    // Joins a fresh room of seven through the controller and waits for it.
    void JoinSevenSeatRoom() { JoinRoom(); }

    Rooms* controller = nullptr;
};

TEST_F(RoomController, AQuickJoinFindingNoRoomOpensATableAndCreatesItsRoomOfSeven) {
    int begun = 0;
    controller->OnBeginJoinRoomHandler.Add([&] { ++begun; });
    // A room of the other currency is not a match.
    OfferRoom("gem-room", "gem");
    controller->QuickJoin("baucua", "chip");
    // Nothing has been pumped yet, so the begin event must come from inside QuickJoin, before any
    // answer about rooms.
    EXPECT_EQ(begun, 1);
    // The room is read through CurrentRoom below, which holds a value only after the join, so the
    // test must stop here if the join fails.
    ASSERT_TRUE(Pump([&] { return controller->IsInGame; }));

    EXPECT_TRUE(SawWebEvent("room_create"));
    ASSERT_EQ(joinedRooms.size(), 1u);
    EXPECT_NE(joinedRooms[0], "gem-room");
    const platform::Room& room = *controller->CurrentRoom;
    EXPECT_EQ(room.name, joinedRooms[0]);
    EXPECT_EQ(room.maxUsers, 7);
    EXPECT_EQ(room.maxSpectators, 0);
    EXPECT_TRUE(room.isGame);
    // The variables are read by position below, so their order is pinned along with their number.
    ASSERT_EQ(room.variables.size(), 3u);
    EXPECT_EQ(room.variables[0].name, "tableType");
    EXPECT_EQ(room.variables[1].name, "gameType");
    EXPECT_EQ(room.variables[2].name, "isPublic");
    EXPECT_EQ(room.variables[2].value, platform::ParamValue(true));

    EXPECT_EQ(controller->roomInfo.id, room.name);
    EXPECT_EQ(controller->roomInfo.maxPlayers, 7);
    EXPECT_EQ(controller->roomInfo.gameType, "baucua");
    EXPECT_EQ(controller->roomInfo.tableType, "chip");
    EXPECT_EQ(controller->Seats.size(), 7u);
    for (size_t i = 0; i < controller->Seats.size(); ++i) {
        // A seat's id equals its index, 0 to 6 for a room of seven. Room commands name seats by
        // the same number in playerId.
        EXPECT_EQ(controller->Seats[i].seatId, static_cast<int32_t>(i));
        EXPECT_TRUE(controller->Seats[i].IsEmpty());
    }
    // The web service is told of the room joined.
    ASSERT_TRUE(Pump([&] { return SawWebEvent("room_join_new"); }));
    EXPECT_EQ(krvo::TableService::Instance().TableId, room.name);
    EXPECT_EQ(krvo::TableService::Instance().TableType, "chip");
}

TEST_F(RoomController, AQuickJoinFindingRoomsJoinsOneOfThemAndTakesItsVariables) {
    OfferRoom("gem-a", "gem");
    OfferRoom("gem-b", "gem");
    OfferRoom("chip-c", "chip");
    controller->QuickJoin("baucua", "gem");
    ASSERT_TRUE(Pump([&] { return controller->IsInGame; }));
    ASSERT_EQ(joinedRooms.size(), 1u);
    // Two of the three offered rooms match the currency. Either is accepted, so the choice between
    // them is left open.
    EXPECT_TRUE(joinedRooms[0] == "gem-a" || joinedRooms[0] == "gem-b") << joinedRooms[0];
    EXPECT_EQ(controller->tableType, "gem");
    EXPECT_EQ(controller->gameType, "baucua");
    EXPECT_FALSE(SawWebEvent("room_create"));
}

TEST_F(RoomController, JoinAndCreateWhileInARoomAnswerWithTheTableErrorAndSendNothing) {
    JoinSevenSeatRoom();
    std::vector<Rooms::TableError> errors;
    int begun = 0;
    controller->OnTableErrorHandler.Add([&](Rooms::TableError e) { errors.push_back(e); });
    controller->OnBeginJoinRoomHandler.Add([&] { ++begun; });

    controller->JoinRoom("room-seven");
    controller->CreateNew("baucua", "chip", true);
    // The refusal is the event itself: the value it carries is None both times. It is raised
    // within the call, as nothing is pumped before this check.
    EXPECT_EQ(errors,
              (std::vector<Rooms::TableError>{Rooms::TableError::None, Rooms::TableError::None}));
    // Two calls were refused but one begin event was raised, so a begin event does not promise
    // that a join follows.
    EXPECT_EQ(begun, 1);

    // A quick join still runs its find; the join or create that follows is refused the same
    // way.
    controller->QuickJoin("baucua", "gem");
    // The third error needs a pump, unlike the first two, because the find has to be answered
    // before the join or create is tried and refused.
    ASSERT_TRUE(Pump([&] { return errors.size() == 3; }));
    EXPECT_EQ(errors.back(), Rooms::TableError::None);
    EXPECT_FALSE(SawWebEvent("room_create"));
    // The one entry is the room joined at the start of the test.
    EXPECT_EQ(joinedRooms.size(), 1u);
}

TEST_F(RoomController, JoiningARoomTheClientDoesNotKnowSendsNothing) {
    int begun = 0;
    controller->OnBeginJoinRoomHandler.Add([&] { ++begun; });
    controller->JoinRoom("no-such-room");
    EXPECT_EQ(begun, 1);
    // Gives a wrongly sent join time to be answered. Without this wait the two checks below would
    // pass before anything could arrive.
    Settle();
    EXPECT_FALSE(controller->IsInGame);
    EXPECT_TRUE(joinedRooms.empty());
}

TEST_F(RoomController, ARoomJoinErrorOfTheClientReachesTheJoinErrorEvent) {
    JoinSevenSeatRoom();
    std::vector<int16_t> codes;
    controller->OnJoinRoomErrorHandler.Add([&](int16_t code) { codes.push_back(code); });
    // Out here only: the server still has the player in the room and refuses a second join.
    controller->IsInGame = false;
    controller->JoinRoom("room-seven");
    // With IsInGame cleared, the call gets past the local refusal that raises a table error, and
    // the answer comes back through the client as a bare 16-bit code.
    ASSERT_TRUE(Pump([&] { return !codes.empty(); }));
    EXPECT_EQ(codes[0], static_cast<int16_t>(platform::RealtimeErrorCode::AlreadyInRoom));
}

TEST_F(RoomController, RoomCommandsFillAndEmptySeatsAndRaiseTheirEvents) {
    JoinSevenSeatRoom();
    int inits = 0;
    std::vector<std::string> entered, left;
    controller->OnInitRoomHandler.Add([&] { ++inits; });
    // Seat number and id are joined into one string: seat 5 with acc-5 gives "5acc-5", and seat 6
    // with an empty id gives just "6".
    controller->OnPlayerEnterHandler.Add(
        [&](const Rooms::Player& p) { entered.push_back(std::to_string(p.playerId) + p.id); });
    controller->OnPlayerLeaveHandler.Add(
        [&](const Rooms::Player& p) { left.push_back(std::to_string(p.playerId) + p.id); });

    platform::ParamArray seats;
    seats.AddParamObject(SeatRecord(0, "acc-0", "A", 1000, 3));
    seats.AddParamObject(SeatRecord(1, ""));  // an empty place
    seats.AddParamObject(SeatRecord(3, myId, "Me", 5000, 7));
    seats.AddParamObject(SeatRecord(9, "acc-9"));  // outside the room: dropped
    platform::ParamObject init;
    init.PutParamArray("seats", seats);
    Push("tn.1", init);
    ASSERT_TRUE(Pump([&] { return inits == 1; }));
    // Of the four records two are seated: seat 1 has no id and seat 9 is past the last index, 6.
    EXPECT_EQ(controller->GetAllPlayerOnGame(), (std::vector<std::string>{"acc-0", myId}));
    EXPECT_TRUE(controller->Seats[1].IsEmpty());
    // MyPlayer is taken from the record whose id is the logged-in player's, here seat 3 with 5000
    // chips and 7 gems.
    ASSERT_TRUE(controller->MyPlayer.has_value());
    EXPECT_EQ(controller->MyPlayer->playerId, 3);
    EXPECT_EQ(controller->MyPlayer->chip, 5000);
    EXPECT_EQ(controller->MyPlayer->gem, 7);
    EXPECT_EQ(controller->NumberPlayerRooms(), 2);

    struct Step {
        const char* cmd;
        platform::ParamObject params;
        // Both lists are running totals since the start of the test, not the events of one step,
        // so an event that should not have been raised shows up as an extra entry.
        std::vector<std::string> entered, left;
    };
    platform::ParamObject leaveEmpty, leaveTaken, leaveOutside;
    // The id "x" matches nobody. The last step still empties seat 5 and reports "5acc-5", so a
    // leave goes by playerId and the event carries the player stored in the seat.
    leaveEmpty.PutInt("playerId", 5).PutUtfString("id", "x");
    leaveTaken.PutInt("playerId", 0).PutUtfString("id", "acc-0");
    // A negative seat number must be dropped just like one past the end, before it is used as an
    // index.
    leaveOutside.PutInt("playerId", -1);
    const std::vector<Step> steps{
        {"tn.2", SeatRecord(5, "acc-5", "F"), {"5acc-5"}, {}},
        // An empty id is told, and takes no seat.
        {"tn.2", SeatRecord(6, ""), {"5acc-5", "6"}, {}},
        {"tn.2", SeatRecord(7, "acc-7"), {"5acc-5", "6"}, {}},  // outside: dropped
        {"tn.3", leaveOutside, {"5acc-5", "6"}, {}},
        {"tn.3", leaveTaken, {"5acc-5", "6"}, {"0acc-0"}},
        {"tn.3", leaveTaken, {"5acc-5", "6"}, {"0acc-0"}},  // now empty: nothing
        {"tn.3", leaveEmpty, {"5acc-5", "6"}, {"0acc-0", "5acc-5"}},
    };
    for (const Step& step : steps) {
        Push(step.cmd, step.params);
        // A marker after each step, so the step itself has surely been dispatched.
        Push("tn.99");
        // The same marker is sent in each step, so the wait is for the count to grow. Testing for
        // mere presence would be satisfied by an earlier step's marker from the second step on.
        const size_t marks = std::count(dispatched.begin(), dispatched.end(),
                                        std::pair<std::string, int32_t>{"tn", 99});
        ASSERT_TRUE(Pump([&] {
            return static_cast<size_t>(std::count(dispatched.begin(), dispatched.end(),
                                                  std::pair<std::string, int32_t>{"tn", 99})) >
                   marks;
        }));
        EXPECT_EQ(entered, step.entered) << step.cmd;
        EXPECT_EQ(left, step.left) << step.cmd;
    }
    // Seats 0 and 5 were emptied by the leave commands, which leaves seat 3.
    EXPECT_EQ(controller->GetAllPlayerOnGame(), (std::vector<std::string>{myId}));
    EXPECT_TRUE(controller->Seats[6].IsEmpty());
}

TEST_F(RoomController, TheLookupsFindSeatedPlayersOnly) {
    // No room is joined here, so the seats must be sized by hand before they are indexed.
    controller->Seats.resize(7);
    controller->Seats[3].playerData = Rooms::Player{3, "acc-3", "C", 0, 0};
    controller->Seats[0].playerData = Rooms::Player{0, "acc-0", "A", 0, 0};
    EXPECT_EQ(controller->GetAllPlayerOnGame(), (std::vector<std::string>{"acc-0", "acc-3"}));
    ASSERT_TRUE(controller->FindPlayerByUserId("acc-3").has_value());
    EXPECT_EQ(controller->FindPlayerByUserId("acc-3")->playerId, 3);
    EXPECT_FALSE(controller->FindPlayerByUserId("acc-9").has_value());
    // Five of the seven seats are empty at this point, and an empty id must not match one of them.
    EXPECT_FALSE(controller->FindPlayerByUserId("").has_value());
}

TEST_F(RoomController, TheReadySignalReachesTheRoomAndTheCurrencyChangeGoesToTheAccount) {
    JoinSevenSeatRoom();
    controller->SetInTable();
    ASSERT_TRUE(Pump([&] { return !RoomCommands().empty(); }));
    EXPECT_EQ(RoomCommands(), std::vector<std::string>{"tn.5"});

    platform::ParamObject change;
    change.PutUtfString("transactionId", "tx-1")
        .PutUtfString("type", "CHIP")
        .PutLong("change", -500)
        .PutUtfString("log", "api_rtv_baucua_lose");
    Push("tn.4", change);
    // The amount is negative, a loss of 500, and is passed on to the web service as a transaction.
    // The check covers that the event arrives, not its contents.
    ASSERT_TRUE(Pump([&] { return SawWebEvent("account_transaction"); }));
}

TEST_F(RoomController, LeavingForgetsTheRoomLeavesItOnTheServerAndTellsTheWebService) {
    std::optional<platform::Room> joined;
    krvo::RealtimeManager::OnRoomJoinHandler.Add([&](const platform::Room& r) { joined = r; });
    platform::RoomSettings settings;
    settings.name = "table-1";
    settings.isGame = true;
    settings.maxUsers = 7;
    // The room is created through the client directly, so the controller's own state is filled in
    // by hand below to match it.
    manager->Client()->CreateRoom(settings, true, nullptr);
    ASSERT_TRUE(Pump([&] { return joined.has_value(); }));
    // The handler refers to the local variable joined but is registered on the class, so it is
    // removed while that variable still exists.
    krvo::RealtimeManager::OnRoomJoinHandler.Clear();
    controller->IsInGame = true;
    controller->CurrentRoom = joined;
    controller->roomInfo = {"table-1", 7, "baucua", "chip"};

    std::vector<std::string> left;
    controller->OnLeavedRoomHandler.Add(
        [&](const Rooms::RealtimeRoomInfo& info) { left.push_back(info.id); });
    controller->LeaveRoom();
    EXPECT_FALSE(controller->IsInGame);
    EXPECT_FALSE(controller->CurrentRoom.has_value());
    // The event still carries the id of the room being left, although CurrentRoom is already empty
    // when LeaveRoom returns.
    EXPECT_EQ(left, std::vector<std::string>{"table-1"});
    ASSERT_TRUE(Pump([&] {
        // Starts with a dummy user, so the wait ends on the server's empty list and not on a list
        // that was never filled.
        std::vector<int32_t> users{0};
        realtime->Execute([&](devserver::RealtimeServer& s) { users = s.RoomUsers(joined->id); });
        return users.empty();
    }));
    ASSERT_TRUE(Pump([&] { return SawWebEvent("room_leave"); }));
}

TEST_F(RoomController, LeavingWithoutARoomStillEndsTheGameAndTells) {
    controller->IsInGame = true;
    int left = 0;
    controller->OnLeavedRoomHandler.Add([&](const Rooms::RealtimeRoomInfo&) { ++left; });
    controller->LeaveRoom();
    EXPECT_FALSE(controller->IsInGame);
    EXPECT_EQ(left, 1);
    // Leaving ends the game but keeps the login, so another room can be joined on the same
    // connection.
    EXPECT_TRUE(manager->IsLogin());
}

TEST_F(RoomController, ThePlayerListHasTheOccupiedSeatsInSeatOrder) {
    // Before a room is joined the list is empty rather than an error.
    EXPECT_TRUE(controller->GetAllPlayerOnGame().empty());
    controller->Seats.resize(7);
    // Seat 3 is filled before seat 0, so the expected order shows that the list follows the seats
    // and not the order of arrival.
    controller->Seats[3].playerData = Rooms::Player{3, "acc-3", "C", 0, 0};
    controller->Seats[0].playerData = Rooms::Player{0, "acc-0", "A", 0, 0};
    EXPECT_EQ(controller->GetAllPlayerOnGame(), (std::vector<std::string>{"acc-0", "acc-3"}));
    // The table service lists the dice room's players from here.
    krvo::TableService::Instance().GameType = krvo::TableService::DICE_GAME;
    EXPECT_EQ(krvo::TableService::Instance().GetAllAccountIdOnTable(),
              (std::vector<std::string>{"acc-0", "acc-3"}));
}

}  // namespace
}  // namespace realtimetest
