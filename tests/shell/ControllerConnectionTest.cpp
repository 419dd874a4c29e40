// The controller's realtime connection state: the watchdog on "Home", the one-day rule of the
// reconnection, the realtime login at a table or not (against the local realtime server), and
// the reaction to a lost connection.

#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "backend/ConfigManager.h"
#include "table/RealtimeManager.h"
#include "table/RealtimeWorld.h"
#include "table/TableManager.h"
#include "ui/popups/MessagePopup.h"

namespace controllertest {
namespace {

using krvo::ConnectType;

class ControllerConnection : public ControllerTest {
protected:
    // Logs each raised connection state in order. The handler is added after the base set-up, when
    // the controller exists.
    void SetUp() override {
        ControllerTest::SetUp();
        controller->ConnectHandler.Add([this](ConnectType type) { states.push_back(type); });
    }
    // The stage is kept in a singleton, so a test that sat at a table would otherwise leave the
    // next one there.
    void TearDown() override {
        krvo::TableManager::Instance().Stage = krvo::TableStage::OutTable;
        ControllerTest::TearDown();
    }

    // On "Home" with the services loaded and the connection lost.
    void HomeAndOffline() {
        LoginHome();
        RunSeconds(1.5);     // no realtime manager here: the connection step does nothing
        queue->RemoveAll();  // a daily bonus would hold the watchdog back
        CloseAllPopups();
        controller->SetSystemConnectType(ConnectType::None);
        // Cleared last, so that states recorded during the login and the change to None are not
        // mistaken for a reaction to the lost connection.
        states.clear();
    }

    // Searches the whole log rather than the current state, so a short-lived Connecting is found
    // too. Tests clear the log to choose the moment from which it counts.
    [[nodiscard]] bool Reconnected() const {
        return std::find(states.begin(), states.end(), ConnectType::Connecting) != states.end();
    }

    std::vector<ConnectType> states;
};

TEST_F(ControllerConnection, TheWatchdogReconnectsOnHomeOnceNoPopupIsOpen) {
    HomeAndOffline();
    krvo::MessagePopup::ShowPopup("t", "c");
    // With a check at least every 4 s, 9 s contain two or more of them, so the popup is shown to
    // hold back repeated attempts and not just the first.
    RunSeconds(9);
    EXPECT_FALSE(Reconnected()) << "an open popup postpones it";
    // Cleared first: the check may come while the popups are still closing.
    states.clear();
    CloseAllPopups();
    RunSeconds(3.25);
    EXPECT_TRUE(Reconnected()) << "checked every 3 to 4 s";
}

TEST_F(ControllerConnection, TheWatchdogLeavesOtherScenesAlone) {
    HomeAndOffline();
    controller->GotoChat();
    RunSeconds(9);
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(Scene(), "Chat");
}

TEST_F(ControllerConnection, ALoginOlderThanADayLogsInAgain) {
    HomeAndOffline();
    struct Case {
        int64_t since;
        bool reconnects;
    };
    // The limit is inclusive: exactly 24 hours after the login still reconnects, one second more
    // does not. A negative age, as after the clock was set back, counts as recent.
    for (const Case& c : {Case{24 * HOUR_MS, true}, Case{24 * HOUR_MS + 1000, false},
                          Case{-HOUR_MS, true}, Case{0, true}}) {
        SCOPED_TRACE(c.since);
        // The stale case ends on "Login", so each pass has to return to "Home" first. The clock is
        // then set from the last login time, not moved on from the previous case.
        controller->GotoHome();
        states.clear();
        engine::Clock::Set(controller->LastLoginTime() + c.since);
        controller->Reconnect();
        EXPECT_EQ(Reconnected(), c.reconnects);
        EXPECT_EQ(Scene(), c.reconnects ? "Home" : "Login");
    }
}

TEST_F(ControllerConnection, TheWatchdogSendsAStaleLoginBackToLogin) {
    HomeAndOffline();
    // No frame between the lost connection and the stale clock: a check in between would
    // reconnect with the login still recent.
    engine::Clock::Set(controller->LastLoginTime() + 24 * HOUR_MS + 1000);
    // Long enough for one check at the longest interval of 4 s.
    RunSeconds(4.25);
    EXPECT_EQ(Scene(), "Login");
    EXPECT_FALSE(Reconnected());
}

TEST_F(ControllerConnection, ALostConnectionTakesThePlayerOutOfTheLobbyOrTheTable) {
    LoginHome();
    // Queued so that the empty queue expected below proves that the lost connection discards
    // waiting popups.
    queue->AddPopup("NewDailyBonusPopup");
    controller->GotoLobby();
    krvo::RealtimeManager::DisconnectHandler.Raise();
    EXPECT_EQ(Scene(), "Home");
    EXPECT_EQ(controller->SystemConnectType(), ConnectType::None);
    EXPECT_EQ(queue->Count(), 0u);

    int left = 0;
    krvo::TableManager& table = krvo::TableManager::Instance();
    table.LeaveTableHandler.Add([&] { ++left; });
    // No table is really joined; the stage alone makes the controller treat the player as seated.
    // The 0.6 s after GotoIngame let the scene change finish before the connection is dropped.
    table.Stage = krvo::TableStage::InTable;
    controller->GotoIngame();
    engineLoop->Advance(0.6);
    ASSERT_EQ(Scene(), "InGame_2");
    krvo::RealtimeManager::DisconnectHandler.Raise();
    // The chain checked here is: the disconnect resets the stage, the leave event is raised once,
    // and the reaction to that event opens "Home".
    EXPECT_EQ(table.Stage, krvo::TableStage::OutTable);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(Scene(), "Home") << "through the controller's own table-left reaction";

    controller->GotoChat();
    krvo::RealtimeManager::DisconnectHandler.Raise();
    EXPECT_EQ(Scene(), "Chat") << "elsewhere the player stays";
}

// With the local realtime server and the app's realtime manager.
class ControllerRealtime : public ControllerConnection {
protected:
    // Port 0 lets the system pick a free port, so the real one can be read only after Start. The
    // endpoint is published before the configuration is fetched, and the login is left to each
    // test so that the realtime manager exists by then.
    void SetUp() override {
        ControllerConnection::SetUp();
        devserver::RealtimeServerSettings settings;
        settings.port = 0;
        settings.zones = {"krvo"};
        realtime = std::make_unique<devserver::RealtimeServer>(settings, server->Verifier());
        auto recording = std::make_unique<realtimetest::RecordingZone>();
        // The raw pointer is taken before ownership moves into the server. It stays usable until
        // the server is destroyed.
        zone = recording.get();
        realtime->SetZoneExtension("krvo", std::move(recording));
        ASSERT_TRUE(realtime->Start());
        server->SetRealtimeEndpoint("127.0.0.1", realtime->Port());
        manager = &engine::CreateObject("RealtimeManager").AddComponent<krvo::RealtimeManager>();
        bool loaded = false;
        krvo::ConfigManager::Instance().GetConfigs([&] { loaded = true; }, {});
        ASSERT_TRUE(Pump([&] { return loaded; }));
    }
    // The two handlers are static and would carry subscriptions into the next test. The realtime
    // server goes last, after the controller side has been shut down; zone is not valid after
    // that.
    void TearDown() override {
        ControllerConnection::TearDown();
        krvo::RealtimeManager::DisconnectHandler.Clear();
        krvo::RealtimeManager::LoginHandler.Clear();
        realtime.reset();
    }

    // Frames of 1/60 s, so that the realtime client's fixed steps run.
    bool Live(const std::function<bool()>& done) {
        // The limit is 10 s of real time, because replies come over a real socket. The condition
        // is evaluated after a step, so at least one frame runs even if it already holds.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            engineLoop->Step();
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return false;
    }

    std::unique_ptr<devserver::RealtimeServer> realtime;
    realtimetest::RecordingZone* zone = nullptr;
    krvo::RealtimeManager* manager = nullptr;
};

TEST_F(ControllerRealtime, AfterTheLoginTheRealtimeLoginChecksForATableAndSendsTheProfile) {
    int completed = 0;
    controller->LoginRealtimeCompletedHandler.Add([&] { ++completed; });
    LoginHome();
    ASSERT_TRUE(Live([&] { return controller->SystemConnectType() == ConnectType::Connected; }));
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(controller->IsFullLoggedIn());
    ASSERT_TRUE(Live([&] { return !zone->Requests("a.7").empty(); }));
    // Checked without waiting: once the profile has arrived, the table request must already be
    // there, exactly once.
    EXPECT_EQ(zone->Requests("t.19").size(), 1u);
    EXPECT_EQ(zone->Requests("a.7")[0].params.GetUtfString("accountId"),
              krvo::AccountManager::Instance().MyAccount.Id());
    EXPECT_EQ(Scene(), "Home");
}

TEST_F(ControllerRealtime, ARealtimeLoginAtATableGoesHomeWithoutAskingForTheTable) {
    LoginHome();
    ASSERT_TRUE(Live([&] { return controller->SystemConnectType() == ConnectType::Connected; }));
    // The first session's profile reaches the server before that session is replaced.
    ASSERT_TRUE(
        Live([&] { return !zone->Requests("t.19").empty() && zone->Requests("a.7").size() == 1; }));
    controller->GotoLobby();
    krvo::TableManager::Instance().Stage = krvo::TableStage::InTable;
    manager->CreateNewConnect();
    // The second profile marks the end of the second login. Waiting for it gives the unchanged
    // table count below a meaning, since the request would have been sent by then.
    ASSERT_TRUE(Live([&] { return zone->Requests("a.7").size() == 2; }));
    EXPECT_EQ(zone->Requests("t.19").size(), 1u) << "not asked again";
    EXPECT_EQ(Scene(), "Home");
}

TEST_F(ControllerRealtime, AFailedRealtimeLoginLeavesTheStateNone) {
    LoginHome();
    ASSERT_TRUE(Live([&] { return controller->SystemConnectType() == ConnectType::Connected; }));
    states.clear();
    // Raised by hand while a real session is up, so the one recorded state can come only from the
    // controller's reaction to the failed login.
    krvo::RealtimeManager::LoginHandler.Raise(false);
    EXPECT_EQ(states, std::vector<ConnectType>{ConnectType::None});
}

TEST_F(ControllerRealtime, LogoutAlsoEndsTheRealtimeSessionWithoutRaisingTheState) {
    LoginHome();
    ASSERT_TRUE(Live([&] { return controller->SystemConnectType() == ConnectType::Connected; }));
    // Confirms that there is a session to end; without it the later check could pass on a manager
    // that was not logged in.
    ASSERT_TRUE(manager->IsLogin());
    states.clear();
    controller->Logout();
    Settle();
    EXPECT_FALSE(manager->IsLogin()) << "the next player must not inherit this session";
    EXPECT_TRUE(states.empty());
}

}  // namespace
}  // namespace controllertest
