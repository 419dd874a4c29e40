// The local backend's own borders, avatar renewal and the carrying over of an old account: only
// owned borders are worn, the renewal is charged in gems by the backend, and an old account's
// data comes from the record the backend holds, once.
#include <gtest/gtest.h>

#include "WebServiceTestSupport.h"
#include "devserver/webservice/AccountProfiles.h"
#include "devserver/webservice/OldAccounts.h"
#include "devserver/webservice/OwnedBorders.h"

namespace {

using namespace wstest;

// Each test starts with client a signed in by device, so aId names a plain account that was not
// made from an old one. Checks read the store and the profile directly as well as the replies, so
// a reply that looks right over a wrong record still fails.
class BorderAndTransferHandlersTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        a = Connect();
        aId = a->DeviceLogin("device-a")["userId"];
    }

    // Dereferences the lookup without a check, so the id must belong to an existing account. The
    // record comes back by value: call again after a request to see its effect.
    devserver::AccountRecord Account(const std::string& id) {
        return *server->Store().AccountById(id);
    }
    Json Profile(const std::string& id) {
        return devserver::AccountProfiles(server->Store().Db()).Get(id);
    }
    // Writes the column directly, so a test can set an exact balance without going through a
    // charge.
    void SetGems(const std::string& id, int64_t gems) {
        server->Store().Db().Exec("UPDATE accounts SET gems = " + std::to_string(gems) +
                                  " WHERE id = '" + id + "'");
    }
    // Returns the whole reply, so the same helper serves the tests that read rows and those that
    // expect an error code. Pages count from zero.
    Json Pages(Client& client, int64_t page, int64_t limit) {
        return client.Call(Event("border_owner_gets", {{"page", page}, {"limit", limit}}));
    }
    // The numbers differ from each other, so a value carried into the wrong field shows up. The
    // worn border must stay one of the listed borders, as only owned ones may be worn.
    static Json OldRecord() {
        return Json{{"name", "Old <b>Timer</b>"},
                    {"chip", 123456},
                    {"gem", 78},
                    {"purchasedCount", 3},
                    {"experience", {{"level", 9}, {"current", 40}, {"full", 900}}},
                    {"statistics", {{"gamesWon", 30}, {"games", 70}, {"chopPig", 4}}},
                    {"giftPoint", 11},
                    {"ingameGifts", {{"rose", 2}, {"beer", 5}}},
                    {"borders", Json::array({"border_4", "border_7"})},
                    {"borderId", "border_7"}};
    }
    // The accountId member is what ties the registration to an old account; the password has the
    // least length accepted, four characters.
    Json Register(Client& client, const std::string& user, const std::string& oldId) {
        return client.Call(
            Request(".RegistrationRequest",
                    {{"userName", user}, {"password", "abcd"}, {"accountId", oldId}}));
    }

    std::unique_ptr<Client> a;
    std::string aId;
};

TEST_F(BorderAndTransferHandlersTest, ANewAccountOwnsItsFirstBorderAndWearsOnlyOwnedOnes) {
    Json page = Pages(*a, 0, 18)["scriptData"]["paginationOwnerBorderDatas"];
    EXPECT_EQ(page["total"], 1);
    ASSERT_EQ(page["datas"].size(), 1u);
    EXPECT_EQ(page["datas"][0]["borderId"], "border_0");
    EXPECT_EQ(page["datas"][0]["borderType"], "NORMAL");
    EXPECT_EQ(page["datas"][0]["userId"], aId);

    EXPECT_EQ(ErrorCode(a->Call(Event("border_user_equip", {{"borderId", "border_9"}}))),
              "border_not_owned");
    // A refused equip must leave the profile as it was, not only return an error.
    EXPECT_EQ(Profile(aId)["borderId"], "border_0");
    devserver::OwnedBorders::Add(server->Store(), aId, "border_9", "RARE");
    // The same request as before now passes, and the added ownership is the only difference
    // between the two calls.
    EXPECT_EQ(ErrorCode(a->Call(Event("border_user_equip", {{"borderId", "border_9"}}))), "");
    EXPECT_EQ(Profile(aId)["borderId"], "border_9");
}

TEST_F(BorderAndTransferHandlersTest, OwnedBordersComeAPageAtATimeWithTheirTotal) {
    // Adds 39 borders to the border_0 the account began with, which gives the total of 40 below.
    for (int i = 1; i < 40; ++i)
        devserver::OwnedBorders::Add(server->Store(), aId, "border_" + std::to_string(i), "RARE");
    struct Case {
        int64_t page, limit;
        size_t rows;
        const char* first;
    };
    // A page begins at page * limit: page 2 starts at 36 and has 40 - 36 = 4 rows, while page 3
    // would start at 54 and is empty without being an error. The first ids also pin the order,
    // since sorting by text would put border_10 right after border_1.
    for (const Case& c : {Case{0, 18, 18, "border_0"}, Case{1, 18, 18, "border_18"},
                          Case{2, 18, 4, "border_36"}, Case{3, 18, 0, ""}}) {
        Json page = Pages(*a, c.page, c.limit)["scriptData"]["paginationOwnerBorderDatas"];
        EXPECT_EQ(page["total"], 40);
        // Stops the test on a wrong count, because the next check indexes the first row.
        ASSERT_EQ(page["datas"].size(), c.rows) << c.page;
        if (c.rows > 0) {
            EXPECT_EQ(page["datas"][0]["borderId"], c.first) << c.page;
        }
    }
    EXPECT_EQ(ErrorCode(Pages(*a, -1, 18)), "invalid_page");
    EXPECT_EQ(ErrorCode(Pages(*a, 0, 0)), "invalid_limit");
    EXPECT_EQ(ErrorCode(Pages(*a, 0, 1000)), "invalid_limit");
}

TEST_F(BorderAndTransferHandlersTest, ARenewalCostsItsGemPriceAndIsRefusedOneGemShort) {
    Json info = a->Call(Event("avatar_get"))["scriptData"]["avatarData"];
    // The price is taken from the backend's own answer, so the test holds when the price changes.
    // It must be above zero for cost - 1 to be a valid balance.
    const int64_t cost = info["cost"].get<int64_t>();
    ASSERT_GT(cost, 0);
    EXPECT_EQ(info["skin"], Profile(aId)["skin"]);

    SetGems(aId, cost - 1);
    EXPECT_EQ(ErrorCode(a->Call(Event("avatar_new"))), "not_enough_gem");
    // Neither the gems nor the skin may move on a refusal; a charge made before the check would
    // show here.
    EXPECT_EQ(Account(aId).gems, cost - 1);
    EXPECT_EQ(Profile(aId)["skin"], info["skin"]);

    // Exactly the price is enough and leaves zero, which together with the refusal above pins the
    // comparison at its edge.
    SetGems(aId, cost);
    Json renewed = a->Call(Event("avatar_new"))["scriptData"]["avatarData"];
    EXPECT_EQ(Account(aId).gems, 0);
    EXPECT_EQ(renewed["cost"], cost);
    EXPECT_NE(renewed["skin"], info["skin"]);
    EXPECT_EQ(Profile(aId)["skin"], renewed["skin"]);
    // The balance also arrives as a message of its own, found by its key rather than as part of
    // the reply. It carries the new balance and a signed change, negative for a charge.
    auto push = a->WaitFor([](const Json& f) {
        return f.value("messageKey", std::string()) == "currency_update_gem_msg";
    });
    ASSERT_TRUE(push.has_value());
    EXPECT_EQ((*push)["data"]["gem"], 0);
    EXPECT_EQ((*push)["data"]["gemChange"], -cost);
}

TEST_F(BorderAndTransferHandlersTest, AnOldAccountIsRegisteredOnceAndTakesItsOwnRecordOnce) {
    // The record has to be in the backend before registration, since an id it does not hold is
    // refused, as the next call shows.
    devserver::OldAccounts(server->Store()).Put("old-1", OldRecord());
    auto b = Connect();
    EXPECT_EQ(ErrorCode(Register(*b, "nobody@x.org", "old-unknown")), "not_allowed");
    Json signedIn = Register(*b, "old@x.org", "old-1");
    ASSERT_EQ(ErrorCode(signedIn), "");
    const std::string id = signedIn["userId"];
    // The name is carried over character for character, with its tags kept as text.
    EXPECT_EQ(Account(id).name, "Old <b>Timer</b>");
    EXPECT_FALSE(signedIn["newPlayer"].get<bool>()) << "no new-player steps";
    // Uses a fresh connection, so the refusal comes from old-1 being taken and not from b being
    // signed in already.
    EXPECT_EQ(ErrorCode(Register(*Connect(), "other@x.org", "old-1")), "account_id_existed");

    // The request's own numbers are not what is taken.
    auto claimed = [] {
        // Every number here differs from the old record, for example 999999999 chips against
        // 123456, so the checks after the call show which source was used.
        return Event("transfer_account", {{"accountData", {{"chip", 999999999}, {"gem", 999}}},
                                          {"borderData", {{"borderId", "border_99"}}}});
    };
    ASSERT_EQ(ErrorCode(b->Call(claimed())), "");
    devserver::AccountRecord account = Account(id);
    EXPECT_EQ(account.chips, 123456);
    EXPECT_EQ(account.gems, 78);
    Json profile = Profile(id);
    EXPECT_EQ(profile["experience"]["level"], 9);
    EXPECT_EQ(profile["statistics"]["gamesWon"], 30);
    EXPECT_EQ(profile["statistics"]["games"], 70);
    // The old record has no whiteWin, and the missing counter reads as zero.
    EXPECT_EQ(profile["statistics"]["whiteWin"], 0);
    EXPECT_EQ(profile["purchasedCount"], 3);
    EXPECT_EQ(profile["ingameGift"]["point"], 11);
    // Counts the kinds of gift, rose and beer, not the seven pieces they add up to.
    EXPECT_EQ(profile["ingameGift"]["gifts"].size(), 2u);
    EXPECT_EQ(profile["borderId"], "border_7");
    Json page = Pages(*b, 0, 18)["scriptData"]["paginationOwnerBorderDatas"];
    // border_0 from the new account plus border_4 and border_7 from the record; the claimed
    // border_99 is not among them.
    EXPECT_EQ(page["total"], 3);

    // The second transfer fails with the same code as registering the old account twice, and the
    // chips are not added again.
    EXPECT_EQ(ErrorCode(b->Call(claimed())), "account_id_existed");
    EXPECT_EQ(Account(id).chips, 123456);
    // An account made otherwise has nothing to take.
    const int64_t before = Account(aId).chips;
    EXPECT_EQ(ErrorCode(a->Call(claimed())), "not_allowed");
    EXPECT_EQ(Account(aId).chips, before);
}

}  // namespace
