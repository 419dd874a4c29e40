// The border service against the real local backend: its start at login, the new-border mark
// read beside the reply's data, and a buy that tells who listens.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backend/AccountManager.h"
#include "backend/DataServiceTestSupport.h"
#include "devserver/webservice/AccountProfiles.h"
#include "devserver/webservice/OwnedBorders.h"
#include "economy/BorderService.h"

namespace {

using devserver::Json;
using krvo::BorderService;

// Each test gets a signed-in account and talks to the service directly, without any screens.
class BorderServiceTest : public backendtest::SignedInTest {
protected:
    static BorderService& Borders() { return BorderService::Instance(); }
    // Runs one start of the service and waits for its callback. The optional keeps "no answer yet"
    // apart from an answer of false.
    std::optional<bool> Init() {
        std::optional<bool> answer;
        Borders().InitService([&](bool ok) { answer = ok; });
        EXPECT_TRUE(Pump([&] { return answer.has_value(); }));
        return answer;
    }
    // A scripted reply that carries only an error, whatever the request holds.
    static std::optional<Json> Refuse(const Json&) { return Json{{"error", {{"code", "down"}}}}; }
};

TEST_F(BorderServiceTest, StartsWithTheWornBorderAndTheFirstStorePageAndFailsWithEither) {
    devserver::OwnedBorders::Add(server->Store(), myId, "border_3", "RARE");
    devserver::AccountProfiles profiles(server->Store().Db());
    Json profile = profiles.Get(myId);
    profile["borderId"] = "border_3";
    profiles.Put(myId, profile);
    // Made to differ from the backend's border_3, so that finding border_3 afterwards proves the
    // start copied it into the account.
    krvo::AccountManager::Instance().MyAccount.borderId = "border_0";
    EXPECT_EQ(Init(), true);
    ASSERT_TRUE(Borders().UserBorderData.has_value());
    EXPECT_EQ(Borders().UserBorderData->borderId, "border_3");
    EXPECT_EQ(krvo::AccountManager::Instance().MyAccount.borderId, "border_3");
    EXPECT_TRUE(Borders().HasNewShopBorder);

    for (const char* failing : {"border_user_get", "border_shop_gets"}) {
        // Clears the previous round's script so that exactly one of the two requests fails each
        // time. Otherwise border_user_get would still be refused in the second round and
        // border_shop_gets would prove nothing.
        server->ClearScripts();
        server->SetScript(failing, Refuse);
        EXPECT_EQ(Init(), false) << failing;
    }
}

TEST_F(BorderServiceTest, AStorePageWithoutTheNewMarkClearsIt) {
    EXPECT_EQ(Init(), true);
    // The mark has to be true beforehand, or finding it false at the end would not show that the
    // page cleared it.
    ASSERT_TRUE(Borders().HasNewShopBorder);
    server->SetScript("border_shop_gets", [](const Json&) -> std::optional<Json> {
        // The mark sits inside scriptData here, where the service must not look for it. Since none
        // stands beside the data, the answer counts as false.
        return Json{{"scriptData",
                     {{"paginationBorderDatas", {{"datas", Json::array()}, {"total", 0}}},
                      {"hasNewShopBorder", true}}}};
    });
    std::optional<bool> mark;
    Borders().GetBorderShops(
        0, 18, [&](bool hasNew, const BorderService::ShopBorderPage&) { mark = hasNew; }, {});
    ASSERT_TRUE(Pump([&] { return mark.has_value(); }));
    EXPECT_FALSE(*mark) << "read beside the data, not in it";
    EXPECT_FALSE(Borders().HasNewShopBorder);
}

TEST_F(BorderServiceTest, ABoughtBorderIsToldAndNothingFindsTheUnfilledList) {
    server->Store().Db().Exec("UPDATE accounts SET gems = 5000 WHERE id = '" + myId + "'");
    std::vector<std::string> told;
    // The result is kept in a local for the length of the test, so the subscription is held while
    // the buy is answered.
    auto subscription = Borders().OnBuyBorderCompleteHandler.Subscribe(
        [&](const std::string& id) { told.push_back(id); });
    std::optional<BorderService::Border> bought;
    Borders().BuyBorder("border_7", [&](const BorderService::Border& b) { bought = b; }, {});
    ASSERT_TRUE(Pump([&] { return bought.has_value(); }));
    EXPECT_EQ(bought->id, "border_7");
    EXPECT_EQ(bought->borderType, "VIP");
    EXPECT_TRUE(bought->isVip);
    EXPECT_GT(bought->gem, 0);
    // Exactly one notice with the bought id, so listeners are not told twice for one buy.
    EXPECT_EQ(told, std::vector<std::string>{"border_7"});
    // The buy hands its border to the callback but does not add it to the list that FindBorderById
    // searches, so even the border just bought is not found there.
    EXPECT_FALSE(Borders().FindBorderById("border_7").has_value());
}

}  // namespace
