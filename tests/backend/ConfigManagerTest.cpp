/*
 * Checks how configuration and system messages get from the local backend to the client's two
 * service singletons. A configuration load is all or nothing: a good reply replaces the held
 * records and raises the complete event, while a bad one leaves them as they were and only reports
 * an error. Maintenance state is fetched by a separate call and handed to its callback without
 * being held. The system service tests push notices to a signed-in user and inspect the frame of a
 * restore request.
 */
#include "backend/ConfigManager.h"

#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "backend/SystemService.h"
#include "devserver/webservice/DefaultConfig.h"

namespace {

using namespace backendtest;
using krvo::ConfigManager;

class ConfigManagerTest : public ServiceTest {
protected:
    // The services outlive the test: no subscriber of this test may hear a later one.
    void TearDown() override {
        Config().LoadConfigCompleteHandler.Clear();
        krvo::SystemService::Instance().OnReceiveCodeHandler.Clear();
        ServiceTest::TearDown();
    }

    ConfigManager& Config() { return ConfigManager::Instance(); }

    // None on success, else the error text.
    std::optional<std::string> Load() {
        // A separate flag is needed because an empty error means success as well as no answer yet.
        bool done = false;
        std::optional<std::string> error;
        Config().GetConfigs([&] { done = true; },
                            [&](const std::string& e) {
                                error = e;
                                done = true;
                            });
        EXPECT_TRUE(Pump([&] { return done; }));
        return error;
    }
};

TEST_F(ConfigManagerTest, EmptyUntilLoadedThenEveryRecordIsHeld) {
    EXPECT_FALSE(Config().App());
    EXPECT_FALSE(Config().LevelConfig());
    int completes = 0;
    Config().LoadConfigCompleteHandler.Add([&] { ++completes; });
    ASSERT_EQ(Load(), std::nullopt);
    EXPECT_EQ(completes, 1);
    ASSERT_TRUE(Config().App() && Config().InGameGiftConfig() && Config().Realtime() &&
                Config().Version() && Config().BonusConfig() && Config().GlobalChatConfig() &&
                Config().LevelConfig() && Config().LuckyTicketConfig() &&
                Config().saveMoneyConfig() && Config().VipConfig() && Config().assetBundleConfig());
    // Compared with the backend's own default, so the test does not depend on the values in that
    // table.
    EXPECT_EQ(Config().Realtime()->zone,
              devserver::DefaultConfig()["realtimeConfig"]["zone"].get<std::string>());
    EXPECT_EQ(Config().App()->variants.size(),
              devserver::DefaultConfig()["appConfig"]["variants"].size());
}

TEST_F(ConfigManagerTest, ARefusedConfigurationKeepsThePreviousOne) {
    ASSERT_EQ(Load(), std::nullopt);
    // A copy, so the checks below compare with the zone from before the refused loads.
    auto zone = Config().Realtime()->zone;
    int completes = 0;
    Config().LoadConfigCompleteHandler.Add([&] { ++completes; });

    struct Case {
        const char* shortCode;
        const char* record;
    };
    // Each record breaks one expectation: a port given as text, a list in place of an object, a
    // text among the bets, and a bare string. The first also carries a readable new zone, which
    // must not be taken over from a refused record.
    const Case cases[] = {
        {"realtimeConfig", R"({"zone":"other","port":"9933"})"},
        {"vipConfig", R"([1,2])"},
        {"appConfig", R"({"variants":[{"bets":[100,"lots"]}]})"},
        {"levelConfig", R"("none")"},
    };
    for (const auto& c : cases) {
        server->Store().SetConfig(c.shortCode, c.record);
        EXPECT_EQ(Load(), std::string(ConfigManager::INVALID_CONFIG)) << c.shortCode;
        EXPECT_EQ(Config().Realtime()->zone, zone) << c.shortCode;
        ASSERT_TRUE(Config().VipConfig()) << c.shortCode;
        // Puts the good record back, so the next case can fail only through its own.
        server->Store().SetConfig(c.shortCode, devserver::DefaultConfig()[c.shortCode].dump());
    }
    // A refused load must not raise the complete event, or listeners would take the old records
    // for new ones.
    EXPECT_EQ(completes, 0);

    // A reply without a record at all is refused too.
    server->SetScript(".ConfigRequest", [](const Json&) -> std::optional<Json> {
        Json data = devserver::DefaultConfig();
        data.erase("bonusConfig");
        return Json{{"scriptData", data}};
    });
    EXPECT_EQ(Load(), std::string(ConfigManager::INVALID_CONFIG));
    server->SetScript(".ConfigRequest", [](const Json&) -> std::optional<Json> {
        return Json{{"error", {{"code", "busy"}}}};
    });
    // A code from the backend is passed on as it is and not turned into INVALID_CONFIG.
    EXPECT_EQ(Load(), "busy");
    EXPECT_EQ(completes, 0);
}

TEST_F(ConfigManagerTest, TheSecondLoadReplacesTheFirst) {
    ASSERT_EQ(Load(), std::nullopt);
    // The new record has a single field. If records were merged, the variants of the first load
    // would survive; instead they end up empty, and the absent giftCodes falls back to four
    // entries.
    server->Store().SetConfig("appConfig", R"({"gamesUnlockGift":7})");
    ASSERT_EQ(Load(), std::nullopt);
    EXPECT_EQ(Config().App()->gamesUnlockGift, 7);
    EXPECT_TRUE(Config().App()->variants.empty());
    EXPECT_EQ(Config().App()->giftCodes.size(), 4u);
}

TEST_F(ConfigManagerTest, MaintenanceIsPassedOnNotKept) {
    struct Case {
        const char* record;
        bool isTurnOn;
    };
    const Case cases[] = {{R"({"isTurnOn":false})", false},
                          {R"({"isTurnOn":true,"message":"back at 9"})", true}};
    for (const auto& c : cases) {
        server->Store().SetConfig("MaintenanceConfig", c.record);
        std::optional<krvo::MaintenanceConfig> got;
        Config().CheckMaintenance([&](const krvo::MaintenanceConfig& m) { got = m; }, {});
        ASSERT_TRUE(Pump([&] { return got.has_value(); })) << c.record;
        EXPECT_EQ(got->isTurnOn, c.isTurnOn) << c.record;
    }
    // The configuration requests sent so far must name only the maintenance record, so the check
    // did not load the full configuration on the side.
    for (const auto& f : server->Received()) {
        if (f.requestClass == ".ConfigRequest") {
            EXPECT_EQ(Json::parse(f.text)["shortCode"], "MaintenanceConfig");
        }
    }
    EXPECT_FALSE(Config().App());
}

TEST_F(ConfigManagerTest, WithoutConnectionTheLoadFailsAtOnce) {
    // Stopped, not only dropped: a dropped client can reconnect before the wait sees it down.
    server->Stop();
    ASSERT_TRUE(Pump([] { return !krvo::Qorvex::IsAvailable(); }));
    std::optional<std::string> error;
    Config().GetConfigs({}, [&](const std::string& e) { error = e; });
    // No frame is stepped after GetConfigs, so the callback must have run inside that call.
    EXPECT_EQ(error, "no_connection");
}

class SystemServiceTest : public ServiceTest {};

TEST_F(SystemServiceTest, SystemNoticesReachSubscribers) {
    Json login = Call(krvo::QorvexRequest::DeviceAuthenticationRequest());
    std::string id = login["userId"];
    auto& system = krvo::SystemService::Instance();
    // Nobody listens yet: nothing is kept for later.
    server->Push(id, "system_code_msg", Json{{"code", "c0"}, {"message", "early"}});
    // Lets the first notice arrive while there is no subscriber; otherwise it could still be on
    // its way and be counted below.
    SettlePushes(id);
    std::vector<krvo::SystemService::SystemMessage> got;
    system.OnReceiveCodeHandler.Add(
        [&](const krvo::SystemService::SystemMessage& m) { got.push_back(m); });
    server->Push(id, "system_code_msg", Json{{"code", "c1"}, {"message", "hello"}});
    // A message of another type must not reach the handler, so the four pushes from c1 to c4 give
    // three notices.
    server->Push(id, "other_msg", Json{{"code", "c2"}});
    server->Push(id, "system_code_msg",
                 Json{{"code", "c3"}, {"message", "bye"}, {"needLogout", true}});
    server->Push(id, "system_code_msg", Json{{"code", "c4"}});
    ASSERT_TRUE(Pump([&] { return got.size() == 3; }));
    // Keeps going after the third notice so that a surplus one would show in the second size
    // check.
    Settle();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].code, "c1");
    EXPECT_EQ(got[0].message, "hello");
    EXPECT_FALSE(got[0].needLogout);
    EXPECT_TRUE(got[1].needLogout);
    // Absent fields have defaults: needLogout is false, as in c1, and a missing message stays
    // empty instead of becoming an empty text.
    EXPECT_EQ(got[2].message, std::nullopt);
}

TEST_F(SystemServiceTest, RestoreSendsExactlyItsTwoAttributes) {
    Call(krvo::QorvexRequest::DeviceAuthenticationRequest());
    std::optional<std::string> error;
    // The code is not valid for this account, so the error callback marks the end of the exchange
    // and the sent frame can be read.
    krvo::SystemService::Instance().RestoreAccount("acc-1", "code-1", {},
                                                   [&](const std::string& e) { error = e; });
    ASSERT_TRUE(Pump([&] { return error.has_value(); }));
    EXPECT_EQ(*error, "restore_not_allowed");
    for (const auto& f : server->Received()) {
        if (f.requestClass != ".RestorePlayerDataRequest")
            continue;
        Json frame = Json::parse(f.text);
        std::vector<std::string> keys;
        for (auto& [k, v] : frame.items())
            keys.push_back(k);
        // The comparison covers order as well as names, so an extra, missing or moved field fails
        // it.
        EXPECT_EQ(keys,
                  (std::vector<std::string>{"requestId", "@class", "targetId", "restoreCode"}));
    }
}

}  // namespace
