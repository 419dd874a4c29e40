// The data services' tests: the service world of ServiceTestSupport.h on the manual UTC clock,
// signed in by device with the own account loaded, plus other players that speak to the same
// local backend over their own sockets.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "ServiceTestSupport.h"
#include "backend/AccountManager.h"
#include "backend/ConfigManager.h"
#include "devserver/WebServiceTestSupport.h"
#include "platform/engine/Clock.h"

namespace backendtest {

// 2027-01-15 08:00:00 UTC: mid-day, so a test can move hours without crossing midnight.
constexpr int64_t TEST_NOW_MS = 1'800'000'000'000 - 1'800'000'000'000 % 86'400'000 + 8 * 3'600'000;

// Another player: its own socket, signed in by device.
struct OtherPlayer {
    std::unique_ptr<wstest::Client> socket;
    std::string id;

    Json Call(const std::string& eventKey, const Json& members = Json::object()) {
        return socket->Call(wstest::Event(eventKey, members));
    }
    // The next push with that key, or none within the limit.
    std::optional<Json> Push(const std::string& messageKey,
                             std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        auto frame = socket->WaitFor(
            [&](const Json& f) {
                return f.value("@class", std::string()) == ".ScriptMessage" &&
                       f.value("messageKey", std::string()) == messageKey;
            },
            limit);
        if (!frame)
            return std::nullopt;
        return (*frame)["data"];
    }
};

class SignedInTest : public ServiceTest {
protected:
    void SetUp() override {
        engine::Clock::Set(TEST_NOW_MS);
        ServiceTest::SetUp();
        myId = DeviceLogin();
        ASSERT_FALSE(myId.empty());
        bool loaded = false;
        krvo::AccountManager::Instance().UpdateMyAccount([&](const auto&) { loaded = true; }, {});
        ASSERT_TRUE(Pump([&] { return loaded; }));
        ASSERT_EQ(krvo::AccountManager::Instance().MyAccount.Id(), myId);
    }

    void TearDown() override {
        others.clear();
        ServiceTest::TearDown();
        engine::Clock::UseSystem();
    }

    OtherPlayer& AddOther(const std::string& deviceId) {
        OtherPlayer player;
        player.socket = std::make_unique<wstest::Client>(server->Port());
        Json login = player.socket->DeviceLogin(deviceId);
        player.id = login.value("userId", std::string());
        EXPECT_FALSE(player.id.empty()) << login.dump();
        others.push_back(std::move(player));
        return others.back();
    }

    bool LoadConfig() {
        bool done = false;
        krvo::ConfigManager::Instance().GetConfigs([&] { done = true; }, {});
        return Pump([&] { return done; });
    }

    int64_t MyChips() {
        auto account = server->Store().AccountById(myId);
        return account ? account->chips : -1;
    }

    // Awaits a service call that answers through a flag.
    bool Await(const bool& flag) {
        return Pump([&] { return flag; });
    }

    std::string myId;
    std::deque<OtherPlayer> others;  // stable references
};

}  // namespace backendtest
