// The realtime manager against the local servers: zone login, the one-command-per-frame
// dispatch by prefix, the scene-change hold, keep-alive cadence and connection failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RealtimeWorld.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "table/GameManager.h"
#include "table/ListenerManager.h"
#include "table/RealtimeAccountManager.h"

namespace realtimetest {
namespace {

using Dispatched = std::vector<std::pair<std::string, int32_t>>;

using RealtimeManagerTest = RealtimeWorld;

// Checks how the realtime manager logs in, queues what the server sends and passes it on by
// prefix, and what is left after a connection fails, is lost, replaced or dropped. Push makes the
// server send a command, which waits in the manager's queue until a frame gives it to the manager
// of that prefix and to the event that fills dispatched. The counting manager owns the prefix z
// and records its commands, resets and saves. Tests about single frames hold the queue with the
// scene-change mark and then step by hand; the others wait with Pump or WaitDispatched.
TEST_F(RealtimeManagerTest, SendBeforeTheFirstConnectSendsNothing) {
    EXPECT_EQ(manager->Client(), nullptr);
    EXPECT_FALSE(manager->IsLogin());
    EXPECT_FALSE(manager->Send("t.19"));
    EXPECT_FALSE(krvo::TableManager::Instance().Send(krvo::TableManager::CMD_RECONNECT));
}

TEST_F(RealtimeManagerTest, TheFourManagersAreRegisteredUnderTheirPrefixes) {
    EXPECT_EQ(krvo::RealtimeAccountManager::Instance().Prefix(), "a");
    EXPECT_EQ(krvo::TableManager::Instance().Prefix(), "t");
    EXPECT_EQ(krvo::GameManager::Instance().Prefix(), "g");
    EXPECT_EQ(krvo::ListenerManager::Instance().Prefix(), "l");
    ASSERT_TRUE(ConnectAndLogin());
    std::vector<int> leftTables;
    // The stage is set by hand, without a real join, so that t.2 has something to leave; the
    // changed stage shows that the command reached the table manager.
    krvo::TableManager::Instance().Stage = krvo::TableStage::InTable;
    krvo::TableManager::Instance().LeaveTableHandler.Add([&] { leftTables.push_back(1); });
    Push("t.2");
    ASSERT_TRUE(WaitDispatched("t", 2));
    EXPECT_EQ(leftTables.size(), 1U);
    EXPECT_EQ(krvo::TableManager::Instance().Stage, krvo::TableStage::OutTable);
}

TEST_F(RealtimeManagerTest, ZoneLoginWithTheWebSessionGivesTheBackendsNameAndChips) {
    ASSERT_TRUE(ConnectAndLogin());
    EXPECT_TRUE(manager->IsLogin());
    EXPECT_EQ(logins, std::vector<bool>{true});
    const auto account = web->Store().AccountById(myId);
    ASSERT_TRUE(account.has_value());
    const auto& login = manager->Client()->CurrentLogin();
    ASSERT_TRUE(login.has_value());
    EXPECT_EQ(login->userName, myId);
    EXPECT_EQ(login->params.GetUtfString("name"), account->name);
    EXPECT_EQ(login->params.GetLong("chip"), account->chips);
    // MyUserId gives 0 when the server has no user for the account, as the disconnecting test uses
    // it.
    EXPECT_NE(MyUserId(), 0);
}

TEST_F(RealtimeManagerTest, ALoginWithoutAWebSessionIsRefused) {
    krvo::Qorvex::Instance()->SetAccessToken("");
    EXPECT_FALSE(ConnectAndLogin());
    EXPECT_EQ(logins, std::vector<bool>{false});
    EXPECT_FALSE(manager->IsLogin());
    // A refused login is not a lost connection: the client stays connected, and no disconnect is
    // told.
    EXPECT_TRUE(manager->Client()->IsConnected());
    EXPECT_EQ(disconnects, 0);
}

TEST_F(RealtimeManagerTest, TwoCommandsOfOneFixedStepGoOutInTwoFramesInArrivalOrder) {
    ASSERT_TRUE(ConnectAndLogin());
    // Held by the scene-change mark until both are queued, so the frames below show the
    // dispatch alone.
    krvo::KRVO_Controller::Instance()->GotoHome();
    Push("z.1");
    Push("z.2");
    ASSERT_TRUE(Pump([&] { return manager->PendingCount() == 2; }));
    krvo::KRVO_Controller::Instance()->EndLoadScene();
    // A step of zero time still runs a frame, and a frame takes one command from the queue, so the
    // second waits for the next step.
    engineLoop->Step(0);
    EXPECT_EQ(counting.commands, std::vector<int32_t>{1});
    EXPECT_EQ(dispatched, (Dispatched{{"z", 1}}));
    engineLoop->Step(0);
    EXPECT_EQ(counting.commands, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(dispatched, (Dispatched{{"z", 1}, {"z", 2}}));
}

TEST_F(RealtimeManagerTest, CommandsWaitWhileASceneChangeIsMarkedAndKeepTheirOrder) {
    ASSERT_TRUE(ConnectAndLogin());
    krvo::KRVO_Controller::Instance()->GotoHome();
    ASSERT_TRUE(krvo::KRVO_Controller::Instance()->IsLoaddingScene());
    Push("z.5");
    Push("z.6");
    Push("z.7");
    ASSERT_TRUE(Pump([&] { return manager->PendingCount() == 3; }));
    // The frames run with all three commands queued, so an empty result is due to the mark and not
    // to late arrival.
    for (int i = 0; i < 30; ++i) {
        engineLoop->Step();
    }
    EXPECT_TRUE(dispatched.empty());
    krvo::KRVO_Controller::Instance()->EndLoadScene();
    for (int i = 0; i < 3; ++i) {
        engineLoop->Step(0);
    }
    EXPECT_EQ(counting.commands, (std::vector<int32_t>{5, 6, 7}));
}

TEST_F(RealtimeManagerTest, CommandNamesThatAreNotPrefixDotNumberAreDropped) {
    ASSERT_TRUE(ConnectAndLogin());
    engine::LogCapture log;
    // In arrival order; the marker ends the wait.
    for (const char* cmd : {"tn.3", "keep-alive", "t.1.2", "t.x", "t.", "z.99999999999", ".4",
                            "l.0", "z.-1", "z.2"}) {
        // Commands keep their order on one connection, so once the final z.2 is dispatched, the
        // names before it have been handled or dropped.
        Push(cmd);
    }
    ASSERT_TRUE(WaitDispatched("z", 2));
    // tn.3 has no manager and still reaches the event; ".4" has an empty prefix.
    EXPECT_EQ(dispatched, (Dispatched{{"tn", 3}, {"", 4}, {"l", 0}, {"z", -1}, {"z", 2}}));
    // A minus sign is accepted as part of the number, so z.-1 arrives as -1.
    EXPECT_EQ(counting.commands, (std::vector<int32_t>{-1, 2}));
    // Five of the ten names are dropped. Three have one dot but no int32 after it: t.x, t. and
    // z.99999999999, which is above 2147483647. The other two, keep-alive and t.1.2, do not split
    // into a prefix and a number.
    EXPECT_EQ(log.Count("bad number"), 3U);
}

TEST_F(RealtimeManagerTest, KeepAliveWaitsForTheLoginThenGoesEverySixtySeconds) {
    // The client's own debug lines show every request it sends.
    web->Store().SetConfig("realtimeConfig",
                           R"({"host":"","local_host":"","port":1,"zone":"krvo","debug":true})");
    ASSERT_TRUE(LoadConfig());
    std::vector<double> keepAlives;
    // Each connect brings a new client, so this is called again after the second login; a handler
    // on the old client would hear nothing of the new one.
    const auto watch = [&] {
        manager->Client()->LogHandler.Add(
            [&](platform::RealtimeLogLevel level, const std::string& text) {
                if (level == platform::RealtimeLogLevel::Debug &&
                    text.find("keep-alive") != std::string::npos) {
                    keepAlives.push_back(engine::Time::GameTime());
                }
            });
    };

    // Connected, login refused: nothing for half a minute.
    krvo::Qorvex::Instance()->SetAccessToken("");
    EXPECT_FALSE(ConnectAndLogin());
    watch();
    engineLoop->Advance(30);
    EXPECT_TRUE(keepAlives.empty());

    // The session is written straight to the store, which gives the second login a token the
    // server accepts.
    const std::string token = web->Store().CreateSession(myId);
    krvo::Qorvex::Instance()->SetAccessToken(token);
    ASSERT_TRUE(ConnectAndLogin());
    watch();
    const double loggedInAt = engine::Time::GameTime();
    ASSERT_TRUE(Pump([&] { return !keepAlives.empty(); }));
    // The first keep-alive does not wait a full minute: it comes within about five seconds of the
    // login.
    EXPECT_LE(keepAlives[0] - loggedInAt, 5.1);
    // The two advances bracket the interval: 59.5 seconds bring no second request, and one more
    // second passes the 60 mark.
    engineLoop->Advance(59.5);
    EXPECT_EQ(keepAlives.size(), 1U);
    engineLoop->Advance(1);
    ASSERT_EQ(keepAlives.size(), 2U);
    EXPECT_NEAR(keepAlives[1] - keepAlives[0], 60.0, 0.1);
}

TEST_F(RealtimeManagerTest, ALostConnectionResetsEveryManagerThenTellsOnce) {
    ASSERT_TRUE(ConnectAndLogin());
    const int32_t userId = MyUserId();
    realtime->Execute([&](devserver::RealtimeServer& s) { s.Disconnect(userId, "test"); });
    ASSERT_TRUE(Pump([&] { return disconnects > 0; }));
    // Extra time after the first notice, so that a second one would be counted.
    Settle();
    EXPECT_EQ(disconnects, 1);
    EXPECT_EQ(counting.resets, 1);
    EXPECT_FALSE(manager->IsLogin());
    EXPECT_FALSE(manager->Send("t.19"));
}

TEST_F(RealtimeManagerTest, AFailedFirstConnectionTellsWithoutResetting) {
    realtime->Stop();
    manager->CreateNewConnect();
    ASSERT_TRUE(Pump([&] { return disconnects > 0; }));
    Settle();
    EXPECT_EQ(disconnects, 1);
    // No session was ever established, so there is nothing for the managers to reset, unlike after
    // a lost connection.
    EXPECT_EQ(counting.resets, 0);
    EXPECT_TRUE(logins.empty());
}

TEST_F(RealtimeManagerTest, ANewConnectionNeverDeliversTheOldClientsLaterCommands) {
    ASSERT_TRUE(ConnectAndLogin());
    Push("z.1");
    // Let it reach the old client without taking it in.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // z.1 is still with the old client when this connect replaces it, and must go with it.
    ASSERT_TRUE(ConnectAndLogin());
    Push("z.2");
    ASSERT_TRUE(WaitDispatched("z", 2));
    Settle();
    EXPECT_EQ(counting.commands, std::vector<int32_t>{2});
    EXPECT_EQ(disconnects, 0);
    EXPECT_EQ(logins, (std::vector<bool>{true, true}));
}

TEST_F(RealtimeManagerTest, DisconnectingDropsTheClientItsQueueAndTheSessionWithoutTelling) {
    ASSERT_TRUE(ConnectAndLogin());
    // The mark holds z.1 in the queue, so that the disconnect has a waiting command to drop.
    krvo::KRVO_Controller::Instance()->GotoHome();
    Push("z.1");
    ASSERT_TRUE(Pump([&] { return manager->PendingCount() == 1; }));
    krvo::TableManager::Instance().Stage = krvo::TableStage::InTable;
    manager->Disconnect();
    EXPECT_EQ(manager->PendingCount(), 0u);
    EXPECT_EQ(krvo::TableManager::Instance().Stage, krvo::TableStage::OutTable);
    // The mark is lifted before the check; otherwise it alone could explain why z.1 was not
    // dispatched.
    krvo::KRVO_Controller::Instance()->EndLoadScene();
    Settle();
    EXPECT_EQ(manager->Client(), nullptr);
    EXPECT_FALSE(manager->IsLogin());
    EXPECT_TRUE(dispatched.empty());
    EXPECT_EQ(disconnects, 0);
    EXPECT_EQ(counting.resets, 1) << "the managers forget the session";
    // The server notices the closed connection in its own time, so its side is waited for.
    ASSERT_TRUE(Pump([&] { return MyUserId() == 0; }));
}

TEST_F(RealtimeManagerTest, ASecondManagerRemovesItselfAndTheFirstSavesOnDestroy) {
    engine::SceneObject& copy = engine::CreateObject("Copy");
    copy.AddComponent<krvo::RealtimeManager>();
    // The copy gets a frame to remove itself; the first manager must still be the instance, and
    // the copy's end must not save.
    engineLoop->Step();
    EXPECT_EQ(krvo::RealtimeManager::Instance(), manager);
    EXPECT_EQ(counting.saves, 0);
    ASSERT_TRUE(ConnectAndLogin());
    engine::Destroy(manager->Object());
    engineLoop->Step();
    EXPECT_EQ(krvo::RealtimeManager::Instance(), nullptr);
    EXPECT_EQ(counting.saves, 1);
    // Without an instance, a manager's Send returns false, the same answer as before the first
    // connect.
    EXPECT_FALSE(krvo::TableManager::Instance().Send(krvo::TableManager::CMD_RECONNECT));
}

}  // namespace
}  // namespace realtimetest
