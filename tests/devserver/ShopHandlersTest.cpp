// The shop, VIP and piggy-bank areas of the local backend, over real sockets: receipts checked
// and granted once, amounts computed from the catalogue and the ledger, rewards paid once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WebServiceTestSupport.h"
#include "devserver/webservice/AccountProfiles.h"
#include "devserver/webservice/ChipLedger.h"
#include "devserver/webservice/ShopCatalogue.h"
#include "platform/services/Store.h"
#include "platform/services/StoreSignature.h"

namespace {

using wstest::ErrorCode;
using wstest::Event;
using wstest::Json;

// A receipt as the local store writes it, signed with the given private key.
std::string Receipt(const std::string& product, const std::string& transaction,
                    const std::string& privatePem = testing_support::TestStoreKeys().privatePem) {
    // The data is dumped once, and that same text is both signed and embedded. The signature
    // covers the exact characters, so the data travels as a string inside the payload, and the
    // payload as a string inside the envelope.
    Json data = {{"product", product}, {"transaction", transaction}, {"time", 1'800'000'000'000}};
    std::string text = data.dump();
    Json payload = {{"data", text},
                    {"signature", platform::StoreSignature::Sign(privatePem, text)}};
    return Json{{"Store", platform::LocalStore::STORE_NAME},
                {"TransactionID", transaction},
                {"Payload", payload.dump()}}
        .dump();
}

// One buyer is logged in, and the tests act through its events. The helpers beside it prepare
// state that no client event could set, such as gems, VIP points and recorded rounds, and read the
// account and profile back from the database to confirm what a reply says.
class ShopBackend : public wstest::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        me = Connect();
        Json login = me->DeviceLogin("buyer-device");
        myId = login.value("userId", std::string());
        // The helpers below bind or pass this id, so a failed login stops the test here with the
        // reply printed.
        ASSERT_FALSE(myId.empty()) << login.dump();
    }

    // A column name cannot be bound as a parameter, so it is joined into the text and callers pass
    // literals; the id is bound. Without a matching row the result is -1, which no expected
    // balance equals. The lock is declared before the statement and so outlives it.
    int64_t Column(const char* column) {
        auto lock = server->Store().Db().Lock();
        devserver::Statement s(server->Store().Db(),
                               std::string("SELECT ") + column + " FROM accounts WHERE id = ?1");
        s.Bind(1, myId);
        return s.Step() ? s.Int(0) : -1;
    }
    void SetGems(int64_t gems) {
        auto lock = server->Store().Db().Lock();
        devserver::Statement s(server->Store().Db(), "UPDATE accounts SET gems = ?2 WHERE id = ?1");
        s.Bind(1, myId).Bind(2, gems).Run();
    }
    Json Profile() { return devserver::AccountProfiles(server->Store().Db()).Get(myId); }
    // Put takes a whole profile, so the current one is read first and only vipPoint is changed.
    // Writing a new object instead would lose the purchase fields.
    void SetVipPoints(int64_t points) {
        devserver::AccountProfiles profiles(server->Store().Db());
        Json profile = profiles.Get(myId);
        profile["vipPoint"] = points;
        profiles.Put(myId, profile);
    }
    Json Call(const std::string& key, const Json& members = Json::object()) {
        return me->Call(Event(key, members));
    }
    // isEditor is false by default because a receipt marked as coming from the editor is refused.
    Json BuyChip(const std::string& shopId, const std::string& receipt, bool isEditor = false) {
        return Call("shop_chip_buy_valid",
                    {{"shopId", shopId}, {"receipts", receipt}, {"isEditor", isEditor}});
    }
    // A round's change as the card-table server records it.
    void RecordRound(const std::string& tx, int64_t change) {
        // Each call needs a transaction name not yet used for this player. A failed ASSERT leaves
        // only this helper, so the test itself would run on and fail at its next check.
        ASSERT_TRUE(devserver::ChipLedger(server->Store().Db())
                        .Record(myId, tx, devserver::ChipLedger::TABLE_ROUND, change, "round"));
    }
    Json Bank() { return Call("save_money_get")["scriptData"]["saveMoneyData"]; }

    std::unique_ptr<wstest::Client> me;
    std::string myId;
};

TEST_F(ShopBackend, AChipPackGrantsItsAmountUnderTheRunningSaleOffOnce) {
    // Setting the sale-off here keeps the expected amount independent of the one chip_3 already
    // has. 15 percent on 1,000,000 chips gives 1,150,000, and the exact comparison shows that the
    // float percentage does not leave the amount a chip short.
    devserver::ShopCatalogue(server->Store().Db())
        .SetSaleOff("chip_3", 0.15f, engine::Clock::NowUtcMs() + 60'000);
    int64_t before = Column("chips");
    // The receipt names the store's product, krvo.chip.3, while the request names the pack,
    // chip_3. The two have to belong together.
    Json reply = BuyChip("chip_3", Receipt("krvo.chip.3", "tx-1"));
    ASSERT_EQ(ErrorCode(reply), "") << reply.dump();
    const Json& package = reply["scriptData"]["packageShops"][0];
    EXPECT_EQ(package["value"].get<int64_t>(), 1'150'000);
    EXPECT_EQ(package["type"], "CHIP");
    EXPECT_EQ(package["id"], "chip_3");
    EXPECT_EQ(Column("chips"), before + 1'150'000);
    Json profile = Profile();
    EXPECT_EQ(profile["vipPoint"].get<int64_t>(), 50);
    EXPECT_EQ(profile["paidUser"], true);
    EXPECT_EQ(profile["purchasedCount"].get<int64_t>(), 1);
    auto push = me->WaitFor([](const Json& f) {
        return f.value("messageKey", std::string()) == "currency_update_chip_msg";
    });
    ASSERT_TRUE(push);
    // The push carries the new balance, not the amount that was added.
    EXPECT_EQ((*push)["data"]["chip"].get<int64_t>(), before + 1'150'000);

    Json gem = Call(
        "shop_gem_buy_valid",
        {{"shopId", "gem_2"}, {"receipts", Receipt("krvo.gem.2", "tx-2")}, {"isEditor", false}});
    ASSERT_EQ(ErrorCode(gem), "") << gem.dump();
    EXPECT_EQ(gem["scriptData"]["packageShops"][0]["value"].get<int64_t>(), 550);
    // Chip and gem purchases share one count.
    EXPECT_EQ(Profile()["purchasedCount"].get<int64_t>(), 2);
}

TEST_F(ShopBackend, ABadReceiptIsRefusedAndGrantsNothing) {
    // One good purchase comes first, so that "used" is a spent transaction. The chips and the
    // profile are taken after it and must stay the same through all the cases.
    ASSERT_EQ(ErrorCode(BuyChip("chip_1", Receipt("krvo.chip.1", "used"))), "");
    int64_t chips = Column("chips");
    Json profile = Profile();
    // This key makes a well-formed signature, but not one that belongs to the store key the other
    // receipts are signed with.
    const std::string otherKey = platform::StoreSignature::Generate().privatePem;
    std::string tampered = Receipt("krvo.chip.1", "tampered");
    // The transaction stands in the receipt twice, in TransactionID and in the signed data. Only
    // the first occurrence is replaced, so the two no longer agree; the new word is equally long,
    // so the rest of the text keeps its shape.
    tampered.replace(tampered.find("tampered"), 8, "tamperex");
    // Apart from the replay, each well-formed receipt has a transaction of its own, so an earlier
    // use cannot be what refuses it.
    const struct {
        const char* what;
        std::string shopId, receipt;
        bool isEditor;
    } cases[] = {
        {"replayed", "chip_1", Receipt("krvo.chip.1", "used"), false},
        {"signed by another key", "chip_1", Receipt("krvo.chip.1", "t-other", otherKey), false},
        {"not JSON", "chip_1", "not a receipt {", false},
        {"empty", "chip_1", "", false},
        {"of another pack's product", "chip_5", Receipt("krvo.chip.1", "t-product"), false},
        {"from the editor", "chip_1", Receipt("krvo.chip.1", "t-editor"), true},
        {"of an unknown pack", "chip_9", Receipt("krvo.chip.1", "t-unknown"), false},
        {"with its envelope changed", "chip_1", tampered, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Json reply = BuyChip(c.shopId, c.receipt, c.isEditor);
        EXPECT_NE(ErrorCode(reply), "") << reply.dump();
        EXPECT_EQ(Column("chips"), chips);
        // Comparing the whole profile also catches a refused purchase that still adds VIP points,
        // sets paidUser or raises the purchase count.
        EXPECT_EQ(Profile(), profile);
    }
}

TEST_F(ShopBackend, TheSameReceiptOnTwoConnectionsAtOnceGrantsOnce) {
    auto second = Connect();
    // The same device logs in to the same account, so two connections now act for one player.
    ASSERT_EQ(second->DeviceLogin("buyer-device").value("userId", std::string()), myId);
    int64_t before = Column("chips");
    std::string receipt = Receipt("krvo.chip.2", "tx-twice");
    // The two events are built separately, so they are two requests that share only the receipt.
    // The receipt's transaction has to be what stops the second grant.
    Json a = Event("shop_chip_buy_valid",
                   {{"shopId", "chip_2"}, {"receipts", receipt}, {"isEditor", false}});
    Json b = Event("shop_chip_buy_valid",
                   {{"shopId", "chip_2"}, {"receipts", receipt}, {"isEditor", false}});
    // Both are sent before either answer is read. Using Call would wait for the first answer and
    // the requests would never overlap.
    me->Send(a);
    second->Send(b);
    // Answers are picked by requestId because pushes can arrive on the same connection before
    // them.
    auto replyOf = [](wstest::Client& client, const Json& request) {
        return client
            .WaitFor([&](const Json& f) {
                return f.value("requestId", std::string()) == request["requestId"];
            })
            .value_or(Json());
    };
    Json ra = replyOf(*me, a);
    Json rb = replyOf(*second, b);
    // Either connection may win, so the successes are counted instead of expecting a certain one
    // to be refused.
    int granted = (ErrorCode(ra).empty() ? 1 : 0) + (ErrorCode(rb).empty() ? 1 : 0);
    EXPECT_EQ(granted, 1) << ra.dump() << rb.dump();
    EXPECT_EQ(Column("chips"), before + 250'000);
    EXPECT_EQ(Profile()["purchasedCount"].get<int64_t>(), 1);
}

TEST_F(ShopBackend, SaleOffsAreKeyedByPackAndEndAtTheirTime) {
    devserver::ShopCatalogue catalogue(server->Store().Db());
    int64_t now = engine::Clock::NowUtcMs();
    // One sale-off ends 1500 ms from now and the other ended 1 ms ago. The clock moves only when
    // advanced, so the remaining time below can be compared exactly.
    catalogue.SetSaleOff("chip_1", 0.3f, now + 1500);
    catalogue.SetSaleOff("chip_2", 0.3f, now - 1);
    Json sales = Call("shop_sale_get")["scriptData"]["sales"];
    ASSERT_TRUE(sales.contains("chip_1")) << sales.dump();
    EXPECT_EQ(sales["chip_1"]["id"], "chip_1");
    EXPECT_EQ(sales["chip_1"]["remainTime"].get<int64_t>(), 1500);
    EXPECT_FLOAT_EQ(sales["chip_1"]["percent"].get<float>(), 0.3f);
    EXPECT_FALSE(sales.contains("chip_2")) << "an ended sale-off is not served";
    // The catalogue's own sale-offs run from the first start.
    EXPECT_TRUE(sales.contains("chip_3"));

    Json shops = Call("shop_get")["scriptData"];
    EXPECT_EQ(shops["shops"].size(), 5u);
    EXPECT_EQ(shops["gemShops"].size(), 3u);
    Json config = me->Call(wstest::Request(".ConfigRequest"));
    // The configuration lists a pack by its id alone; the comparison is of the whole object, so
    // any further member would fail it.
    EXPECT_EQ(config["scriptData"]["shopConfig"]["shops"][0], (Json{{"id", "chip_1"}}))
        << config.dump();
    EXPECT_EQ(config["scriptData"]["shopConfig"]["gemShops"].size(), 3u);
}

TEST_F(ShopBackend, VipLevelsComeFromPointsAndEachRewardIsPaidOnce) {
    // The levels begin at 1000, 5000 and 20000 points, and min and max are the bounds of the
    // current level. 6000 points lie between 5000 and 20000, so the level is 2. At the top there
    // is no next bound, and both are 20000.
    const struct {
        int64_t points;
        int32_t level;
        int64_t min, max;
    } levels[] = {{0, 0, 0, 1000},
                  {999, 0, 0, 1000},
                  {1000, 1, 1000, 5000},
                  {6000, 2, 5000, 20000},
                  {25000, 3, 20000, 20000}};
    for (const auto& c : levels) {
        SCOPED_TRACE(c.points);
        SetVipPoints(c.points);
        Json vip = Call("vip_get")["scriptData"]["vipData"];
        EXPECT_EQ(vip["vipLevel"].get<int32_t>(), c.level);
        EXPECT_EQ(vip["currentVipPoint"].get<int64_t>(), c.points);
        EXPECT_EQ(vip["min"].get<int64_t>(), c.min);
        EXPECT_EQ(vip["max"].get<int64_t>(), c.max);
    }
    SetVipPoints(999);
    EXPECT_EQ(ErrorCode(Call("vip_claim", {{"vipId", "vip_1"}})), "vip_not_reached");
    SetVipPoints(1000);
    int64_t before = Column("chips");
    std::vector<Json> requests;
    // Four separate claims are sent without waiting for answers, so the later ones arrive while
    // the first may still be in work. Only one of them may be paid.
    for (int i = 0; i < 4; ++i) {
        requests.push_back(Event("vip_claim", {{"vipId", "vip_1"}}));
        me->Send(requests.back());
    }
    int paid = 0;
    for (const Json& r : requests) {
        auto reply = me->WaitFor(
            [&](const Json& f) { return f.value("requestId", std::string()) == r["requestId"]; });
        ASSERT_TRUE(reply);
        paid += ErrorCode(*reply).empty() ? 1 : 0;
    }
    EXPECT_EQ(paid, 1);
    // The reward is 50,000 chips, and the balance shows it once even though four claims were made.
    EXPECT_EQ(Column("chips"), before + 50'000);
    EXPECT_EQ(Call("vip_get")["scriptData"]["vipData"]["claimeds"]["vip_1"], true);
    EXPECT_EQ(ErrorCode(Call("vip_claim", {{"vipId", "vip_9"}})), "vip_not_exists");
}

// Each step goes on from the bank the step before left. 300,000 less 50,000 leaves 250,000; a loss
// of 900,000 would go below zero and stops at 0; a win of 4,000,000 stops at 1,000,000, the most
// level 1 holds.
TEST_F(ShopBackend, ThePiggyBankBanksTheLastRecordedRoundOnly) {
    // maxes [1,000,000; 5,000,000; 20,000,000]
    const struct {
        const char* what;
        const char* round;  // null: no new entry
        int64_t change;
        int64_t current;
    } steps[] = {
        {"no round yet", nullptr, 0, 0},
        {"a won round", "r1", 300'000, 300'000},
        {"the same round again", nullptr, 0, 300'000},
        {"a lost round of -50,000", "r2", -50'000, 250'000},
        {"a loss beyond the bank", "r3", -900'000, 0},
        {"a win beyond the level's max", "r4", 4'000'000, 1'000'000},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        // Steps without a round only repeat the request. The last round has been banked already,
        // so the amount must not change.
        if (s.round)
            RecordRound(s.round, s.change);
        // The client's "chip" is never what is banked.
        Json reply = Call("save_money_add", {{"chip", 123456789}});
        ASSERT_EQ(ErrorCode(reply), "") << reply.dump();
        EXPECT_EQ(reply["scriptData"]["saveMoneyData"]["current"].get<int64_t>(), s.current);
    }
    // A full bank does not raise the level; that takes a step of its own, paid in gems.
    EXPECT_EQ(Bank()["level"].get<int64_t>(), 1);
}

TEST_F(ShopBackend, ThePiggyLevelStepChargesItsGemsUntilTheTop) {
    // levelUps [0; 10; 50]: level 1 -> 2 costs 10, 2 -> 3 costs 50.
    SetGems(5);
    EXPECT_EQ(ErrorCode(Call("save_money_level_up")), "not_enough_gem");
    EXPECT_EQ(Column("gems"), 5);
    // From 100 gems the two steps leave 90 and then 40. The third is refused because the top is
    // reached, and it charges nothing.
    SetGems(100);
    Json up = Call("save_money_level_up");
    ASSERT_EQ(ErrorCode(up), "") << up.dump();
    EXPECT_EQ(up["scriptData"]["saveMoneyData"]["level"].get<int64_t>(), 2);
    EXPECT_EQ(Column("gems"), 90);
    ASSERT_EQ(ErrorCode(Call("save_money_level_up")), "");
    EXPECT_EQ(Column("gems"), 40);
    EXPECT_EQ(ErrorCode(Call("save_money_level_up")), "save_money_level_max");
    EXPECT_EQ(Column("gems"), 40);
    EXPECT_EQ(Bank()["level"].get<int64_t>(), 3);
}

TEST_F(ShopBackend, BreakingThePiggyBankPaysAValidReceiptOnceAtTheThreshold) {
    RecordRound("r1", 750'000);
    // A recorded round reaches the bank only through this request, and only the last one counts,
    // so it follows each RecordRound.
    Call("save_money_add", {{"chip", 0}});
    auto claim = [&](const std::string& receipt) {
        return Call("save_money_claim_valid", {{"isEditor", false}, {"receipts", receipt}});
    };
    EXPECT_EQ(ErrorCode(claim(Receipt("krvo.piggy", "p1"))), "save_money_not_enough");
    // 750,000 was too little to break the bank. With this round the sum would be 1,050,000, which
    // is cut to the level's 1,000,000, and that is enough.
    RecordRound("r2", 300'000);
    Call("save_money_add", {{"chip", 0}});
    ASSERT_EQ(Bank()["current"].get<int64_t>(), 1'000'000);
    int64_t before = Column("chips");
    // The bank is full at this point, so only the product can be the reason for the refusal. The
    // bank has to survive it, since the next claim pays the full amount.
    EXPECT_NE(ErrorCode(claim(Receipt("krvo.chip.1", "p2"))), "") << "another product";
    Json paid = claim(Receipt("krvo.piggy", "p3"));
    ASSERT_EQ(ErrorCode(paid), "") << paid.dump();
    EXPECT_EQ(paid["scriptData"]["saveMoneyPackage"][0]["value"].get<int64_t>(), 1'000'000);
    EXPECT_EQ(Column("chips"), before + 1'000'000);
    EXPECT_EQ(Bank()["current"].get<int64_t>(), 0);
    EXPECT_EQ(Profile()["vipPoint"].get<int64_t>(), 100);
    // The bank is filled again so that the repeated claim cannot fail for having too little in it.
    // What remains is the receipt p3, which has been used.
    RecordRound("r3", 1'000'000);
    Call("save_money_add", {{"chip", 0}});
    EXPECT_EQ(ErrorCode(claim(Receipt("krvo.piggy", "p3"))), "receipt_used");
    EXPECT_EQ(Column("chips"), before + 1'000'000);
}

}  // namespace
