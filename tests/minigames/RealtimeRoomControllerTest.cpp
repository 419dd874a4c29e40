// The dice room layer's leave and player list on a logged-in realtime connection.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backend/TableService.h"
#include "minigames/RealtimeRoomController.h"
#include "table/RealtimeWorld.h"

namespace realtimetest {
namespace {

class RoomController : public RealtimeWorld {
protected:
    void SetUp() override {
        RealtimeWorld::SetUp();
        controller = &engine::CreateObject("Rooms").AddComponent<krvo::RealtimeRoomController>();
        engineLoop->Step();
        ASSERT_TRUE(ConnectAndLogin());
    }

    krvo::RealtimeRoomController* controller = nullptr;
};

TEST_F(RoomController, LeavingForgetsTheRoomLeavesItOnTheServerAndTellsTheWebService) {
    std::optional<platform::Room> joined;
    krvo::RealtimeManager::OnRoomJoinHandler.Add([&](const platform::Room& r) { joined = r; });
    platform::RoomSettings settings;
    settings.name = "table-1";
    settings.isGame = true;
    settings.maxUsers = 7;
    manager->Client()->CreateRoom(settings, true, nullptr);
    ASSERT_TRUE(Pump([&] { return joined.has_value(); }));
    krvo::RealtimeManager::OnRoomJoinHandler.Clear();
    controller->IsInGame = true;
    controller->CurrentRoom = joined;
    controller->roomInfo = {"table-1", 7, "baucua", 0};

    std::vector<std::string> left;
    controller->OnLeavedRoomHandler.Add(
        [&](const krvo::RealtimeRoomController::RealtimeRoomInfo& info) {
            left.push_back(info.id);
        });
    controller->LeaveRoom();
    EXPECT_FALSE(controller->IsInGame);
    EXPECT_FALSE(controller->CurrentRoom.has_value());
    EXPECT_EQ(left, std::vector<std::string>{"table-1"});
    ASSERT_TRUE(Pump([&] {
        std::vector<int32_t> users{0};
        realtime->Execute([&](devserver::RealtimeServer& s) { users = s.RoomUsers(joined->id); });
        return users.empty();
    }));
    ASSERT_TRUE(Pump([&] {
        for (const auto& f : web->Received()) {
            if (f.eventKey == "room_leave") {
                return true;
            }
        }
        return false;
    }));
}

TEST_F(RoomController, LeavingWithoutARoomStillEndsTheGameAndTells) {
    controller->IsInGame = true;
    int left = 0;
    controller->OnLeavedRoomHandler.Add(
        [&](const krvo::RealtimeRoomController::RealtimeRoomInfo&) { ++left; });
    controller->LeaveRoom();
    EXPECT_FALSE(controller->IsInGame);
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(manager->IsLogin());
}

TEST_F(RoomController, ThePlayerListHasTheOccupiedSeatsInSeatOrder) {
    EXPECT_TRUE(controller->GetAllPlayerOnGame().empty());
    controller->Seats.resize(7);
    controller->Seats[3].playerData = krvo::RealtimeRoomController::Player{3, "acc-3", "C", 0, 0};
    controller->Seats[0].playerData = krvo::RealtimeRoomController::Player{0, "acc-0", "A", 0, 0};
    EXPECT_EQ(controller->GetAllPlayerOnGame(), (std::vector<std::string>{"acc-0", "acc-3"}));
    // The table service lists the dice room's players from here.
    krvo::TableService::Instance().GameType = krvo::TableService::DICE_GAME;
    EXPECT_EQ(krvo::TableService::Instance().GetAllAccountIdOnTable(),
              (std::vector<std::string>{"acc-0", "acc-3"}));
}

}  // namespace
}  // namespace realtimetest
