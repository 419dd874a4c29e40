#include "backend/WebserviceManager.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(NewEvents(), (Keys{"friend_get", "friend_request_get", "border_user_get"}));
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
    Settle();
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

}  // namespace
