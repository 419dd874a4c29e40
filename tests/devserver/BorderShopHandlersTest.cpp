// The local backend's border store: the catalogue's borders for sale a page at a time with the
// player's marks and the new-border flag beside the page, and the buy, charged the catalogue's
// own price once, owned and worn at once, and refused for a border owned, not for sale or
// unknown.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WebServiceTestSupport.h"
#include "devserver/webservice/AccountProfiles.h"
#include "devserver/webservice/BorderCatalogue.h"
#include "devserver/webservice/OwnedBorders.h"
#include "devserver/webservice/TransactionLog.h"

namespace {

using namespace wstest;
using devserver::BorderCatalogue;
using devserver::OwnedBorders;

// The helpers read balance, ownership and worn border from the store on each call, so the tests
// compare what is recorded with what the reply says. Prices and counts come from the catalogue,
// which lets its figures change without touching most checks.
class BorderShopHandlersTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        a = Connect();
        aId = a->DeviceLogin("device-a")["userId"];
    }

    int64_t Gems() { return server->Store().AccountById(aId)->gems; }
    // Sets the balance past the buying code, so each case can start from an exact amount whatever
    // earlier cases spent.
    void SetGems(int64_t gems) {
        server->Store().Db().Exec("UPDATE accounts SET gems = " + std::to_string(gems) +
                                  " WHERE id = '" + aId + "'");
    }
    std::string Worn() {
        return devserver::AccountProfiles(server->Store().Db()).Get(aId)["borderId"];
    }
    bool Owns(const std::string& id) {
        return OwnedBorders::Get(server->Store(), aId).contains(id);
    }
    // Find's result is dereferenced unchecked, so this is only for ids the catalogue has;
    // border_999 must not be passed here.
    static int64_t Price(const std::string& id) { return (*BorderCatalogue::Find(id))["gem"]; }
    // Only builds the request; nothing is sent until Call or Send. The id is written last, so it
    // wins over a borderId in extra, while other members such as a made-up gem price travel along.
    static Json Buy(const std::string& id, Json extra = Json::object()) {
        extra["borderId"] = id;
        return Event("border_shop_buy", extra);
    }
    // Returns the full reply because the new-border flag lies outside scriptData.
    Json Shop(int64_t page, int64_t limit) {
        return a->Call(Event("border_shop_gets", {{"page", page}, {"limit", limit}}));
    }
    // Looks at the first 100 rows of the player's log and skips other kinds of entry. A test that
    // logs more than that would be undercounted.
    int LoggedBuys() {
        int count = 0;
        for (const Json& row : devserver::TransactionLog::Page(server->Store(), aId, 0, 100))
            count += row["log"] == "border_shop_buy" ? 1 : 0;
        return count;
    }
    static size_t ForSale() {
        size_t count = 0;
        for (const Json& border : BorderCatalogue::Borders())
            count += border["isSell"].get<bool>() ? 1 : 0;
        return count;
    }

    std::unique_ptr<Client> a;
    std::string aId;
};

TEST_F(BorderShopHandlersTest, TheWornBorderComesUnderItsOwnKey) {
    Json reply = a->Call(Event("border_user_get"));
    EXPECT_EQ(reply["scriptData"]["borderUserData"]["borderId"], "border_0");
}

TEST_F(BorderShopHandlersTest, ABuyIsChargedTheCatalogPriceOnceOrRefusedAndChargesNothing) {
    // Sets up the case of a border owned already.
    OwnedBorders::Add(server->Store(), aId, "border_3", "RARE");
    struct Case {
        const char* name;
        Json request;
        int64_t gems;
        const char* error;
        int64_t gemsAfter;
        bool owned;
    };
    const int64_t p4 = Price("border_4");
    const int64_t p5 = Price("border_5");
    // The case that sends a gem price of 1 proves nothing unless the real price is something else.
    ASSERT_GT(p4, 1);
    const std::vector<Case> cases = {
        {"unknown", Buy("border_999"), 1000, "border_not_found", 1000, false},
        {"not for sale", Buy("border_10"), 1000, "border_not_for_sale", 1000, false},
        {"first border, not sold", Buy("border_0"), 1000, "border_not_for_sale", 1000, true},
        {"owned already", Buy("border_3"), 1000, "store_view_is_owner", 1000, true},
        {"a gem short", Buy("border_5"), p5 - 1, "not_enough_gem", p5 - 1, false},
        {"exactly the price", Buy("border_5"), p5, "", 0, true},
        {"the price sent is not taken", Buy("border_4", {{"gem", 1}}), 1000, "", 1000 - p4, true},
        {"bad path", Buy("../border_1"), 1000, "border_not_found", 1000, false},
    };
    // The cases run in order on one account and ownership carries over between them. border_5 must
    // therefore be refused for a missing gem before the case that buys it, or the answer would be
    // store_view_is_owner. Only the gems are reset each time.
    for (const Case& c : cases) {
        SetGems(c.gems);
        // Taken before the call, as an earlier successful case may already have changed the worn
        // border.
        const std::string worn = Worn();
        Json reply = a->Call(c.request);
        const std::string id = c.request["borderId"];
        EXPECT_EQ(ErrorCode(reply), c.error) << c.name;
        EXPECT_EQ(Gems(), c.gemsAfter) << c.name;
        // For a refusal this is the ownership from before the call: true for border_0 and
        // border_3, false for the others.
        EXPECT_EQ(Owns(id), c.owned) << c.name;
        if (std::string(c.error).empty()) {
            EXPECT_EQ(Worn(), id) << c.name << ": a bought border is worn";
            EXPECT_EQ(reply["scriptData"]["borderData"]["id"], id) << c.name;
            EXPECT_EQ(reply["scriptData"]["borderData"]["gem"], Price(id)) << c.name;
            // Each successful buy also sends the new balance and the signed change. With p5 gems
            // and a price of p5, gem is 0 and gemChange is -p5.
            auto push = a->WaitFor([](const Json& f) {
                return f.value("messageKey", std::string()) == "currency_update_gem_msg";
            });
            ASSERT_TRUE(push.has_value()) << c.name;
            EXPECT_EQ((*push)["data"]["gem"], c.gemsAfter) << c.name;
            EXPECT_EQ((*push)["data"]["gemChange"], -Price(id)) << c.name;
        } else {
            // A refused buy must not change what the player wears, even where the border is owned.
            EXPECT_EQ(Worn(), worn) << c.name;
        }
    }
}

TEST_F(BorderShopHandlersTest, TwoBuysSentAtOnceAreChargedOnce) {
    // The second connection signs in with the same device and so reaches the same account, which
    // lets two buys compete for one balance.
    auto b = Connect();
    ASSERT_EQ(b->DeviceLogin("device-a")["userId"], aId);
    const int64_t price = Price("border_6");
    // Three times the price makes gems plentiful, so the second buy can only fail on ownership,
    // and a double charge would leave one price instead of two.
    SetGems(3 * price);
    Json first = Buy("border_6");
    Json second = Buy("border_6");
    // Both requests go out before either reply is awaited. Using Call here would finish the first
    // buy before the second was sent.
    a->Send(first);
    b->Send(second);
    // Replies are matched by requestId, as other messages such as the gem push can arrive on the
    // same connection. Without a match the reply becomes a null Json.
    Json one = a->WaitFor([&](const Json& f) {
                    return f.value("requestId", "") == first["requestId"];
                }).value_or(Json());
    Json two = b->WaitFor([&](const Json& f) {
                    return f.value("requestId", "") == second["requestId"];
                }).value_or(Json());
    std::vector<std::string> errors = {ErrorCode(one), ErrorCode(two)};
    // Either connection may win, so the codes are sorted; the empty code of the successful buy
    // sorts first.
    std::sort(errors.begin(), errors.end());
    EXPECT_EQ(errors, (std::vector<std::string>{"", "store_view_is_owner"}));
    EXPECT_EQ(Gems(), 2 * price);
    EXPECT_EQ(LoggedBuys(), 1) << "one row in the transaction log";

    // Two borders at once with gems for one: the charge itself refuses the second.
    const int64_t p7 = Price("border_7");
    const int64_t p8 = Price("border_8");
    // Enough for either border but not both. With prices of 50 and 80 the balance is 80: buying
    // the first leaves 30, short of 80, and buying the second leaves 0, short of 50.
    SetGems(std::max(p7, p8));
    Json seven = Buy("border_7");
    Json eight = Buy("border_8");
    a->Send(seven);
    b->Send(eight);
    Json r7 = a->WaitFor([&](const Json& f) {
                   return f.value("requestId", "") == seven["requestId"];
               }).value_or(Json());
    Json r8 = b->WaitFor([&](const Json& f) {
                   return f.value("requestId", "") == eight["requestId"];
               }).value_or(Json());
    const bool bought7 = ErrorCode(r7).empty();
    const bool bought8 = ErrorCode(r8).empty();
    ASSERT_TRUE(bought7 || bought8);
    // Checks the reply of the one that lost. Had both been bought, bought7 selects r8, whose empty
    // code fails this check.
    EXPECT_EQ(ErrorCode(bought7 ? r8 : r7), "not_enough_gem");
    EXPECT_EQ(Gems(), std::max(p7, p8) - (bought7 ? p7 : p8));
    // Ownership must agree with the replies, so a border refused for gems is not left with the
    // player.
    EXPECT_EQ(Owns("border_7"), bought7);
    EXPECT_EQ(Owns("border_8"), bought8);
    // The log still holds the buy of border_6, and exactly one more row joins it; the refused buy
    // leaves none.
    EXPECT_EQ(LoggedBuys(), 2);
}

TEST_F(BorderShopHandlersTest, TheStoreListsWhatIsForSaleAPageAtATimeWithThePlayersMarks) {
    const size_t forSale = ForSale();
    // With 18 or fewer for sale there would be no second page to check.
    ASSERT_GT(forSale, 18u);
    OwnedBorders::Add(server->Store(), aId, "border_2", "NORMAL");
    Json first = Shop(0, 18);
    Json page = first["scriptData"]["paginationBorderDatas"];
    // The total covers the whole list for sale, not the rows of this page.
    EXPECT_EQ(page["total"], forSale);
    ASSERT_EQ(page["datas"].size(), 18u);
    EXPECT_EQ(page["datas"][0]["id"], "border_1") << "the first border is not for sale";
    for (const Json& border : page["datas"]) {
        EXPECT_TRUE(border["isSell"].get<bool>());
        // Compares the mark on each row, so it must be set on border_2 and clear on all the
        // others. The player's border_0 does not appear, as it is not for sale.
        EXPECT_EQ(border["isOwner"].get<bool>(), border["id"] == "border_2") << border["id"];
        EXPECT_TRUE(border.contains("borderType") && border.contains("gem") &&
                    border.contains("isVip") && border.contains("isNew"));
    }
    Json second = Shop(1, 18)["scriptData"]["paginationBorderDatas"];
    // Holds while at most 36 borders are for sale, since a page gives no more than its limit of
    // 18. A larger catalogue needs this check changed.
    EXPECT_EQ(second["datas"].size(), forSale - 18);
    // A page past the end is an empty list and not an error, unlike a negative page or a zero
    // limit.
    EXPECT_EQ(Shop(9, 18)["scriptData"]["paginationBorderDatas"]["datas"].size(), 0u);
    EXPECT_EQ(ErrorCode(Shop(-1, 18)), "invalid_page");
    EXPECT_EQ(ErrorCode(Shop(0, 0)), "invalid_limit");

    // The new-border flag sits beside the page, and goes once every new border is owned.
    EXPECT_EQ(first["hasNewShopBorder"], true);
    EXPECT_FALSE(first["scriptData"].contains("hasNewShopBorder"));
    // Takes the new borders from the catalogue, each with its own type, so the loop still covers
    // them when the set changes.
    for (const Json& border : BorderCatalogue::Borders())
        if (border["isNew"].get<bool>())
            OwnedBorders::Add(server->Store(), aId, border["id"], border["borderType"]);
    // A page of one row is enough, as the flag speaks for the whole store and not for the rows
    // returned.
    EXPECT_EQ(Shop(0, 1)["hasNewShopBorder"], false);
}

}  // namespace
