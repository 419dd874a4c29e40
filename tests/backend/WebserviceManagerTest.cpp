#include "backend/WebserviceManager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ServiceTestSupport.h"
#include "backend/AccountManager.h"
#include "economy/AvatarService.h"

namespace {

using namespace backendtest;
using krvo::WebserviceManager;

class RegistryTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        accountId = DeviceLogin();
        registry = WebserviceManager::Instance();
        ASSERT_NE(registry, nullptr);
        registry->InitWebserviceCompleteHandler.Add([this] { ++completes; });
        registry->InitWebserviceFailHandler.Add([this] { ++fails; });
        server->ClearReceived();
    }

    // The event keys received since the last call.
    std::set<std::string> NewEvents() {
        Settle();
        std::set<std::string> out;
        auto all = server->Received();
        for (size_t i = seen; i < all.size(); ++i)
            out.insert(all[i].eventKey);
        seen = all.size();
        return out;
    }

    void AdvanceOneSecond() {
        engineLoop->Advance(1.0);
        engineLoop->Step(0.005);
    }

    // Frames of a quarter second: an exact step, within the engine's longest frame.
    void RunSeconds(int seconds) {
        for (int i = 0; i < seconds * 4; ++i)
            engineLoop->Step(0.25);
    }

    void LoadRequired() {
        registry->InitRequiteService();
        engineLoop->Advance(4.5);
        Settle();
        ASSERT_TRUE(registry->IsInitService());
    }

    std::string accountId;
    WebserviceManager* registry = nullptr;
    int completes = 0;
    int fails = 0;
    size_t seen = 0;
};

using Keys = std::set<std::string>;

TEST_F(RegistryTest, LoadsTheNineRequiredServicesInTheirTimedOrder) {
    registry->InitRequiteService();
    EXPECT_EQ(NewEvents(), Keys{"account_get"});
    AdvanceOneSecond();
    EXPECT_EQ(NewEvents(), (Keys{"shop_get", "shop_sale_get", "leaderboard_get"}));
    AdvanceOneSecond();
    // The border service asks for the first store page once its worn border is in.
    EXPECT_EQ(NewEvents(),
              (Keys{"friend_get", "friend_request_get", "border_user_get", "border_shop_gets"}));
    AdvanceOneSecond();
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(registry->IsInitService());
    EXPECT_EQ(NewEvents(), (Keys{"avatar_get", "level_get"}));
    AdvanceOneSecond();
    EXPECT_EQ(NewEvents(), (Keys{"vip_get", "save_money_get"}));
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(fails, 0);
    EXPECT_TRUE(registry->IsInitService());
    EXPECT_EQ(krvo::AccountManager::Instance().MyAccount.Id(), accountId);

    // Logout: not loaded until the next complete loading.
    registry->ResetData();
    EXPECT_FALSE(registry->IsInitService());
    registry->InitRequiteService();
    engineLoop->Advance(4.5);
    Settle();
    EXPECT_EQ(completes, 2);
    EXPECT_TRUE(registry->IsInitService());
}

TEST_F(RegistryTest, OneFalseFailsTheLoadingOnce) {
    auto refuse = [](const Json&) -> std::optional<Json> {
        return Json{{"error", {{"code", "down"}}}};
    };
    server->SetScript("border_user_get", refuse);
    server->SetScript("vip_get", refuse);
    registry->InitRequiteService();
    engineLoop->Advance(4.5);
    Settle();
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(registry->IsInitService());
    // The services after the failure were started all the same.
    EXPECT_EQ(ReceivedEvents("save_money_get"), 1u);
}

TEST_F(RegistryTest, ALoadThatNeverAnswersKeepsTheLoadingOpen) {
    server->SetScript("level_get", [](const Json&) -> std::optional<Json> { return std::nullopt; });
    registry->InitRequiteService();
    engineLoop->Advance(10);
    Settle(1);  // the level is never answered
    EXPECT_EQ(completes + fails, 0);
    EXPECT_FALSE(registry->IsInitService());
}

TEST_F(RegistryTest, TheAvatarIsLoadedButNotRegistered) {
    registry->InitRequiteService();
    Settle();
    auto* avatar = &krvo::AvatarService::Instance();
    const auto& required = registry->Requires();
    EXPECT_EQ(required.size(), 9u);
    EXPECT_NE(std::find(required.begin(), required.end(), avatar), required.end());
    for (auto* service : registry->Services())
        EXPECT_NE(service, static_cast<krvo::BaseServiceManager*>(avatar));
    EXPECT_EQ(registry->Services().size(), 12u);
}

// A service of the test's own, registered with the real registry, counting what reaches it.
class TickCounter : public krvo::BaseServiceManager {
public:
    void StartService() override { ++starts; }
    void ResetService() override {
        ++resets;
        seen.clear();
    }
    void UpdateService() override { Note("second"); }
    void UpdateServiceByMinute() override { Note("minute"); }
    void UpdateServiceByHour() override { Note("hour"); }
    int Count(const std::string& tick) const { return seen.contains(tick) ? seen.at(tick) : 0; }

    int starts = 0;
    int resets = 0;
    std::map<std::string, int> seen;

private:
    void Note(const std::string& tick) { ++seen[tick]; }
};

class RegistryTickTest : public RegistryTest {
protected:
    TickCounter service;  // outlives the registry, which the engine ends in TearDown
};

TEST_F(RegistryTickTest, TicksReachTheServicesOnlyWhileLoaded) {
    registry->AddService(service);
    EXPECT_EQ(service.starts, 1);
    EXPECT_EQ(registry->Services().back(), &service);

    // Not loaded: whole periods of every loop pass without a call.
    RunSeconds(3601);
    EXPECT_TRUE(service.seen.empty());

    LoadRequired();
    service.seen.clear();
    RunSeconds(3600);
    EXPECT_NEAR(service.Count("second"), 3600, 1);
    EXPECT_NEAR(service.Count("minute"), 60, 1);
    EXPECT_EQ(service.Count("hour"), 1);

    // Logout resets the service and silences the loops until the next complete loading.
    registry->ResetData();
    EXPECT_EQ(service.resets, 1);
    EXPECT_TRUE(service.seen.empty());
    RunSeconds(3601);
    EXPECT_TRUE(service.seen.empty());

    LoadRequired();
    service.seen.clear();
    RunSeconds(2);
    EXPECT_NEAR(service.Count("second"), 2, 1);
    EXPECT_GE(service.Count("second"), 1);
}

}  // namespace
