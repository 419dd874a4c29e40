/*
 * Drives the account events through a connected client and checks each reply against what the
 * server's store then holds. The fixture logs one device in before each test and keeps its
 * connection and account id; tests then prepare ledger rows, profiles or config records straight
 * in the database and look at the effect from the client's side. A chip or gem change takes two
 * steps: a row is recorded in the ledger, then the client names that row's transaction id to have
 * it settled. The config test needs no account, so it uses the plain server fixture and sends its
 * requests without a login.
 */
#include <gtest/gtest.h>

#include "WebServiceTestSupport.h"
#include "devserver/webservice/AccountProfiles.h"
#include "devserver/webservice/ChipLedger.h"
#include "devserver/webservice/DefaultConfig.h"

namespace {

using namespace wstest;

class AccountEventsTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        client = Connect();
        id = client->DeviceLogin("device-1")["userId"];
    }

    // Settles one recorded row the way a client does, with a one-entry transaction list, and
    // returns the error code, empty on success. The claimed amount goes out as "change" but has no
    // say: the balance moves by what the ledger row holds.
    std::string Transaction(const std::string& transactionId, int64_t claimed = 0) {
        return ErrorCode(client->Call(Event(
            "account_transaction",
            {{"jsonData",
              {{"transactions",
                {{{"transactionId", transactionId}, {"type", "win"}, {"change", claimed}}}}}}})));
    }

    std::unique_ptr<Client> client;
    std::string id;
};

TEST_F(AccountEventsTest, TheLedgerDecidesEveryChipChange) {
    devserver::ChipLedger ledger(server->Store().Db());
    ASSERT_TRUE(ledger.Record(id, "win-1", "win", 700, "t1"));
    // A transaction id is recorded once. The second Record is refused and the first row stands,
    // which is why the balance below is 700 and not 900.
    EXPECT_FALSE(ledger.Record(id, "win-1", "win", 900, "again"));
    ASSERT_TRUE(ledger.Record(id, "lose-big", "lose", -5000, "t2"));
    // With 700 chips already on the account, adding this amount would pass the end of a 64-bit
    // integer, so settling it must fail without touching the balance.
    ASSERT_TRUE(ledger.Record(id, "huge", "win", INT64_MAX, "t3"));
    ASSERT_TRUE(ledger.Record("someone", "theirs", "win", 10, "t4"));

    EXPECT_EQ(Transaction("win-1", 1'000'000), "");
    EXPECT_EQ(server->Store().AccountById(id)->chips, 700);
    // Replies carry no messageKey, so the default of an empty string lets the search pass over
    // them to the push.
    auto push = client->WaitFor([](const Json& f) {
        return f.value("messageKey", std::string()) == "currency_update_chip_msg";
    });
    ASSERT_TRUE(push);
    EXPECT_EQ((*push)["data"]["chip"], 700);

    struct Case {
        const char* transactionId;
        const char* code;
    };
    // The order counts: win-1 was settled above, so naming it again succeeds but pays nothing.
    // Another account's row gets the same code as an id that was never recorded.
    const Case cases[] = {{"win-1", ""},
                          {"lose-big", "not_enough_chip"},
                          {"huge", "invalid_change"},
                          {"theirs", "transaction_not_found"},
                          {"unknown", "transaction_not_found"},
                          {"", "invalid_transactionId"}};
    for (const auto& c : cases)
        EXPECT_EQ(Transaction(c.transactionId), c.code) << c.transactionId;
    EXPECT_EQ(server->Store().AccountById(id)->chips, 700);
    // A refused settlement leaves its row unapplied, so the row is not used up by the failure.
    EXPECT_FALSE(ledger.Find("lose-big")->applied);

    // No jsonData, jsonData that is a number, an empty list, and an entry that is no object. Each
    // must give some error; which one is left open.
    const Json badBodies[] = {Json::object(), Json{{"jsonData", 5}},
                              Json{{"jsonData", {{"transactions", Json::array()}}}},
                              Json{{"jsonData", {{"transactions", {5}}}}}};
    for (const auto& body : badBodies)
        EXPECT_NE(ErrorCode(client->Call(Event("account_transaction", body))), "") << body.dump();
}

TEST_F(AccountEventsTest, GemEntriesMoveGemsAndALedgerOfChipsOnlyGainsTheirColumn) {
    auto& db = server->Store().Db();
    {
        // A ledger made before gems were settled in it.
        auto lock = db.Lock();
        // The table has no currency column. A plain CREATE TABLE fails on an existing table, so
        // this has to run before anything opens a ledger on this database.
        db.Exec(
            "CREATE TABLE chip_ledger (id INTEGER PRIMARY KEY AUTOINCREMENT, transaction_id TEXT "
            "NOT NULL UNIQUE, account_id TEXT NOT NULL, type TEXT NOT NULL, change INTEGER NOT "
            "NULL, log TEXT NOT NULL, applied INTEGER NOT NULL DEFAULT 0, created_at INTEGER NOT "
            "NULL)");
        // The applied column is left to its default of 0, so this old row can still be settled.
        db.Exec(
            "INSERT INTO chip_ledger (transaction_id, account_id, type, change, log, "
            "created_at) VALUES ('old-1', '" +
            id + "', 'win', 300, 'old', 0)");
    }
    // Opening the ledger on the old table must add the missing column and keep the rows, with
    // old-1 read as a chip entry.
    devserver::ChipLedger ledger(db);
    EXPECT_EQ(ledger.Find("old-1")->currency, devserver::Currency::Chip);
    ASSERT_TRUE(ledger.Record(id, "gem-1", "win", 40, "gems", devserver::Currency::Gem));
    ASSERT_TRUE(ledger.Record(id, "gem-big", "lose", -1'000, "gems", devserver::Currency::Gem));
    const int64_t gems = server->Store().AccountById(id)->gems;

    EXPECT_EQ(Transaction("gem-1"), "");
    EXPECT_EQ(Transaction("old-1"), "");
    // The starting gems are read, not assumed, so both outcomes are spelled out. From 0 the
    // account reaches 40 and the loss of 1,000 is refused; from 2,000 it would reach 2,040 and end
    // at 1,040.
    EXPECT_EQ(Transaction("gem-big"), gems + 40 >= 1'000 ? "" : "not_enough_gem");
    EXPECT_EQ(server->Store().AccountById(id)->gems, gems + 40 - (gems + 40 >= 1'000 ? 1'000 : 0));
    EXPECT_EQ(server->Store().AccountById(id)->chips, 300);
    auto push = client->WaitFor([](const Json& f) {
        return f.value("messageKey", std::string()) == "currency_update_gem_msg";
    });
    ASSERT_TRUE(push);
    EXPECT_EQ((*push)["data"]["gem"], gems + 40);
    EXPECT_EQ((*push)["data"]["gemChange"], 40);
}

TEST_F(AccountEventsTest, StatisticsAcceptKnownCountersWithinBounds) {
    struct Case {
        Json members;
        const char* code;
    };
    // A count must be a whole number: 2.0 passes although it is written as a float, 1.5 does not.
    // 0 and 101 lie just outside the accepted range, and "chips" is no counter a client may raise.
    const Case cases[] = {
        {{{"statisticsId", "chopPig"}, {"count", 2.0}}, ""},
        {{{"statisticsId", "games"}, {"count", 1}}, ""},
        {{{"statisticsId", "chips"}, {"count", 1}}, "invalid_statisticsId"},
        {{{"statisticsId", "games"}, {"count", 0}}, "invalid_count"},
        {{{"statisticsId", "games"}, {"count", 101}}, "invalid_count"},
        {{{"statisticsId", "games"}, {"count", 1.5}}, "invalid_count"},
        {{{"statisticsId", "games"}}, "invalid_count"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorCode(client->Call(Event("account_statistics_count", c.members))), c.code)
            << c.members.dump();
    // The target "NaN" means the caller's own account. The totals of 2 and 1 also show that the
    // refused cases added nothing.
    Json account = client->Call(Event("account_get", {{"targetId", "NaN"}}));
    EXPECT_EQ(account["scriptData"]["accountData"]["statistics"]["chopPig"], 2);
    EXPECT_EQ(account["scriptData"]["accountData"]["statistics"]["games"], 1);
}

TEST_F(AccountEventsTest, NamesAreCheckedBeforeTheyAreKept) {
    struct Case {
        std::string name;
        const char* code;
        // Null where the name is refused, which skips the look into the store.
        const char* kept;
    };
    // Length is counted in letters, not bytes: "Ân" takes three bytes in UTF-8 but has two letters
    // and is refused, while "Bảo" has three letters and passes.
    const Case cases[] = {
        {"  Lan  ", "", "Lan"},
        {"   ", "invalid_name", nullptr},
        {std::string(51, 'a'), "invalid_name", nullptr},
        {std::string("a\x01b"), "invalid_name", nullptr},
        {std::string("a\x7f"), "invalid_name", nullptr},
        {"Nguyễn Văn An", "", "Nguyễn Văn An"},
        // Too short once trimmed, or a guest's name: the app would send the player back to
        // the set-up.
        {" ab ", "invalid_name", nullptr},
        {"Ân", "invalid_name", nullptr},
        {"Bảo", "", "Bảo"},
        {"x#guest12", "invalid_name", nullptr},
        {"#guest", "invalid_name", nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorCode(client->Call(Event("account_update_name", {{"name", c.name}}))),
                  c.code);
        if (c.kept) {
            EXPECT_EQ(server->Store().AccountById(id)->name, c.kept);
        }
    }
    // An accepted name ends the account's time as a new player.
    EXPECT_FALSE(server->Store().AccountById(id)->newPlayer);
}

TEST_F(AccountEventsTest, TheFullAccountRecordCarriesEveryPart) {
    Json account = client->Call(Event("account_get", {{"targetId", "NaN"}}));
    const Json& a = account["scriptData"]["accountData"];
    for (const char* key : {"id", "name", "chip", "gem", "elo", "createDate", "newPlayer",
                            "borderId", "skin", "experience", "statistics", "ingameGift",
                            "vipLevel", "vipPoint", "ranking", "isAgency", "agency", "externalIds"})
        EXPECT_TRUE(a.contains(key)) << key;
    EXPECT_EQ(a["id"], id);
    EXPECT_EQ(ErrorCode(client->Call(Event("account_get", {{"targetId", "nobody"}}))),
              "user_not_exists");
}

// Replies of account_get are reused while nothing changed: every kind of change in between,
// through a handler or straight into the store, must show in the next reply.
TEST_F(AccountEventsTest, AnAccountReplyShowsEveryChangeSinceTheLastOne) {
    auto accountData = [&] {
        Json account = client->Call(Event("account_get", {{"targetId", "NaN"}}));
        return account["scriptData"]["accountData"];
    };
    const Json first = accountData();
    // Two requests with nothing changed in between must give equal data, whether or not the second
    // reply is a reused one.
    EXPECT_EQ(accountData(), first);

    EXPECT_EQ(ErrorCode(client->Call(Event("account_update_name", {{"name", "Lan"}}))), "");
    EXPECT_EQ(accountData()["name"], "Lan");

    devserver::ChipLedger ledger(server->Store().Db());
    ASSERT_TRUE(ledger.Record(id, "win-cache", "win", 300, "t1"));
    EXPECT_EQ(Transaction("win-cache"), "");
    EXPECT_EQ(accountData()["chip"], first["chip"].get<int64_t>() + 300);

    EXPECT_EQ(ErrorCode(client->Call(
                  Event("account_statistics_count", {{"statisticsId", "games"}, {"count", 3}}))),
              "");
    EXPECT_EQ(accountData()["statistics"]["games"], 3);

    // This write goes past the event handlers, so a reply kept from before must be dropped because
    // of the store's change, not because of an event.
    server->Store().SetAdmin(id, true);
    EXPECT_EQ(accountData()["admin"], true);

    // A separate profile object on the same database, so the server's own handlers see nothing of
    // the write. The whole profile is read, changed and put back, which keeps its other members.
    devserver::AccountProfiles profiles(server->Store().Db());
    Json profile = profiles.Get(id);
    profile["vipLevel"] = 4;
    profiles.Put(id, profile);
    EXPECT_EQ(accountData()["vipLevel"], 4);
}

TEST_F(AccountEventsTest, LoginTimeServicesAnswer) {
    for (const char* key :
         {"shop_get", "shop_sale_get", "friend_get", "friend_request_get", "border_user_get",
          "avatar_get", "level_get", "vip_get", "save_money_get"})
        EXPECT_EQ(ErrorCode(client->Call(Event(key))), "") << key;
    // Unlike the events above, this one needs a member: without a leaderboard id it is refused.
    EXPECT_EQ(ErrorCode(client->Call(Event("leaderboard_get", {{"leaderboardId", "topchip"}}))),
              "");
    EXPECT_EQ(ErrorCode(client->Call(Event("leaderboard_get"))), "invalid_leaderboardId");
}

TEST_F(ServerTest, StoredRecordsReplaceTheDefaultsOfTheirShortCode) {
    auto client = Connect();
    Json all = client->Call(Request(".ConfigRequest"));
    // The default links name this server's own plain-HTTP listener.
    std::string defaults = devserver::DefaultConfig().dump();
    // 21 is the length of the searched text. The loop ends because each replacement removes one
    // occurrence, so the server's own base must not contain that text.
    for (size_t at; (at = defaults.find("http://127.0.0.1:8090")) != std::string::npos;)
        defaults.replace(at, 21, server->HttpBase());
    EXPECT_EQ(all["scriptData"], Json::parse(defaults));
    EXPECT_EQ(all["scriptData"]["assetBundleConfig"]["krvo_border"]["androidUrl"],
              server->HttpBase() + "/assetbundles/krvo_borders.assetbundle");
    server->Store().SetConfig("realtimeConfig", R"({"zone":"test"})");
    // A stored record that is not JSON is left out of the reply and does not spoil the rest.
    server->Store().SetConfig("broken", "not json");
    all = client->Call(Request(".ConfigRequest"));
    EXPECT_EQ(all["scriptData"]["realtimeConfig"], Json::parse(R"({"zone":"test"})"));
    EXPECT_FALSE(all["scriptData"].contains("broken"));
    // A short code narrows the reply to that one record, here still the default since nothing was
    // stored for it.
    Json one = client->Call(Request(".ConfigRequest", {{"shortCode", "levelConfig"}}));
    EXPECT_EQ(one["scriptData"].size(), 1u);
    EXPECT_EQ(one["scriptData"]["levelConfig"], devserver::DefaultConfig()["levelConfig"]);
}

}  // namespace
