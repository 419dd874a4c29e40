// Logout ends the realtime session with nothing of it left for the next player: commands the
// server pushed that were still waiting are dropped, the table is forgotten, and a second login
// in the same run reaches home with the realtime login like the first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppWorld.h"
#include "table/TableManager.h"
#include "table/TableStage.h"

namespace {

using apptest::AppWorld;

constexpr int PUSHED = 20;

TEST_F(AppWorld, LogoutDropsTheWaitingCommandsAndASecondLoginStartsOutOfAnyTable) {
    ASSERT_TRUE(RunUntil(HomeAndConnected)) << "stuck on " << Scene();
    ASSERT_TRUE(RunUntil([&] { return InZone(); }));
    std::vector<int32_t> handedOut;
    krvo::RealtimeManager::OnServerParamsEventHandler.Add(
        [&](const krvo::RealtimeManager::ServerParamsEvent& event) {
            if (event.Prefix == "z") {
                handedOut.push_back(event.Cmd);
            }
        });

    // The server pushes a burst; one command is handed out per frame, the rest wait.
    const std::string id = krvo::AccountManager::Instance().MyAccount.Id();
    realtime->Execute([&](devserver::RealtimeServer& server) {
        const devserver::RealtimeUser* user = server.FindUserByName(ZONE, id);
        ASSERT_NE(user, nullptr);
        for (int cmd = 1; cmd <= PUSHED; ++cmd) {
            server.Send("z." + std::to_string(cmd), platform::ParamObject{}, {user->Id()});
        }
    });
    krvo::RealtimeManager& manager = *krvo::RealtimeManager::Instance();
    ASSERT_TRUE(RunUntil([&] { return !handedOut.empty() && manager.PendingCount() > 0; }));
    // As if the player sat at a table when logging out.
    krvo::TableManager::Instance().Stage = krvo::TableStage::InTable;
    krvo::TableManager::Instance().Id = 7;

    const size_t before = handedOut.size();
    Controller().Logout();
    EXPECT_EQ(manager.PendingCount(), 0u);
    EXPECT_FALSE(manager.IsLogin());
    EXPECT_EQ(krvo::TableManager::Instance().Stage, krvo::TableStage::OutTable);
    EXPECT_EQ(krvo::TableManager::Instance().Id, -1);

    std::vector<krvo::TableStage> stageAtLogin;
    krvo::RealtimeManager::LoginHandler.Add(
        [&](bool) { stageAtLogin.push_back(krvo::TableManager::Instance().Stage); });
    ASSERT_TRUE(RunUntil([&] { return Scene() == "Login"; })) << "stuck on " << Scene();
    ASSERT_TRUE(RunUntil([&] { return HomeAndConnected() && InZone(); })) << "stuck on " << Scene();
    EXPECT_EQ(krvo::AccountManager::Instance().MyAccount.Id(), id) << "the same device's guest";
    EXPECT_EQ(stageAtLogin, (std::vector<krvo::TableStage>{krvo::TableStage::OutTable}));
    // A few more frames: nothing of the first session's burst comes late.
    const int64_t until = frames + 60;
    RunUntil([&] { return frames >= until; });
    EXPECT_EQ(handedOut.size(), before) << "a command of the old session reached the new one";
    EXPECT_EQ(manager.PendingCount(), 0u);
}

}  // namespace
