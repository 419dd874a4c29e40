/*
 * Checks the client's copy of the signed-in player's account against a running test backend. Data
 * reaches that copy in three ways: replies to requests, messages the server pushes, and changes
 * made locally. Each test logs in, subscribes to the handlers it cares about, causes a change and
 * pumps until the callbacks have run. It then compares the handler calls, MyAccount and, where it
 * matters, the server's store. Where something must not happen, Settle gives it time to arrive
 * before the check. The service is shared by the whole process, so the fixture resets it around
 * each test.
 */
#include "backend/AccountManager.h"

#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "backend/ConfigManager.h"
#include "backend/WebserviceManager.h"
#include "devserver/webservice/ChipLedger.h"
#include "foundation/StorageManager.h"
#include "table/RealtimeAccountManager.h"

namespace {

using namespace backendtest;
using krvo::AccountManager;

// Holds the id of the logged-in account, which the tests use to address pushes and to read the
// store.
class AccountManagerTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // The service lives for the whole process: each test starts from the default record.
        Accounts().MyAccount = krvo::Account{};
        // Logging in does not fill MyAccount. A test that needs the loaded record calls Reload or
        // InitService itself.
        accountId = DeviceLogin();
        ASSERT_FALSE(accountId.empty());
    }

    // The service outlives the test: no subscriber of this test may hear a later one.
    void TearDown() override {
        // Cleared before the base teardown, while messages could still come in. The handlers hold
        // references to locals of a test body that has already ended.
        AccountManager& a = Accounts();
        a.UpdateMyAccountHandler.Clear();
        a.ChipUpdateHandler.Clear();
        a.GemUpdateHandler.Clear();
        a.ExperienceUpHandler.Clear();
        a.LevelUpHandler.Clear();
        a.UpdateMuteHandler.Clear();
        a.BanPlayerHandler.Clear();
        ServiceTest::TearDown();
    }

    AccountManager& Accounts() { return AccountManager::Instance(); }

    // Replaces MyAccount with the backend's record. No error callback is given, so a failed load
    // leaves done false and the result is false; callers assert on it.
    bool Reload() {
        bool done = false;
        Accounts().UpdateMyAccount([&](const auto&) { done = true; }, {});
        return Pump([&] { return done; });
    }

    std::string accountId;
};

TEST_F(AccountManagerTest, InitServiceLoadsTheOwnAccount) {
    std::optional<bool> answer;
    int updates = 0;
    Accounts().UpdateMyAccountHandler.Add([&](const krvo::Account&) { ++updates; });
    Accounts().InitService([&](bool ok) { answer = ok; });
    ASSERT_TRUE(Pump([&] { return answer.has_value(); }));
    EXPECT_TRUE(*answer);
    // One load raises the update exactly once.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Accounts().MyAccount.Id(), accountId);
    EXPECT_NE(Accounts().MyAccount.name.find("#guest"), std::string::npos);
    // The value for a new player without a place in the chip ranking.
    EXPECT_EQ(Accounts().MyAccount.ranking.chip, -1);
    EXPECT_TRUE(Accounts().MyAccount.newPlayer);
}

// Three replies that bring no account: an error, a chip value of the wrong type, and an object
// without account data. The first two count as failures, the third as a success without an
// account. In each case MyAccount stays at the default record, which has no id.
TEST_F(AccountManagerTest, AFailedLoadAnswersFalseAndKeepsTheAccount) {
    server->SetScript("account_get", [](const Json&) -> std::optional<Json> {
        return Json{{"error", {{"code", "boom"}}}};
    });
    std::optional<bool> answer;
    Accounts().InitService([&](bool ok) { answer = ok; });
    ASSERT_TRUE(Pump([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);
    EXPECT_FALSE(Accounts().MyAccount.id.has_value());

    // A reply that cannot be read is a failure too, not a silence.
    server->SetScript("account_get", [](const Json&) -> std::optional<Json> {
        return Json{{"scriptData", {{"accountData", {{"chip", "lots"}}}}}};
    });
    // Emptied first, otherwise the next pump would stop at once on the earlier answer.
    answer.reset();
    Accounts().InitService([&](bool ok) { answer = ok; });
    ASSERT_TRUE(Pump([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);

    // No account in the reply: unchanged, still passed on.
    server->SetScript("account_get", [](const Json&) -> std::optional<Json> {
        return Json{{"scriptData", Json::object()}};
    });
    // The outer optional tells whether the callback ran, the inner one whether the reply held an
    // account.
    std::optional<std::optional<krvo::Account>> passed;
    Accounts().UpdateMyAccount([&](const std::optional<krvo::Account>& a) { passed = a; }, {});
    ASSERT_TRUE(Pump([&] { return passed.has_value(); }));
    EXPECT_FALSE(passed->has_value());
    EXPECT_FALSE(Accounts().MyAccount.id.has_value());
}

// The player's own profile is requested with the text "NaN" as target id, not with the real id, so
// the backend has to take it from the session.
TEST_F(AccountManagerTest, AnotherPlayersProfileIsAskedByIdAndTheOwnAsNaN) {
    std::optional<std::string> error;
    Accounts().GetAccount("nobody", {}, [&](const std::string& e) { error = e; });
    ASSERT_TRUE(Pump([&] { return error.has_value(); }));
    EXPECT_EQ(*error, "user_not_exists");
    ASSERT_TRUE(Reload());
    bool sawNaN = false;
    // Searches the raw text of the requests, since the quoted form on the wire is what matters.
    for (const auto& f : server->Received())
        sawNaN = sawNaN || f.text.find("\"targetId\":\"NaN\"") != std::string::npos;
    EXPECT_TRUE(sawNaN);
}

// The caller's callback runs before the account event. Code in the callback therefore runs before
// the event's subscribers have heard of the new name.
TEST_F(AccountManagerTest, ANameChangeReachesTheBackendAndTheAccount) {
    ASSERT_TRUE(Reload());
    std::vector<std::string> order;
    Accounts().UpdateMyAccountHandler.Add(
        [&](const krvo::Account& a) { order.push_back("event:" + a.name); });
    Accounts().UpdateName("Minh Anh",
                          [&](const std::string& n) { order.push_back("callback:" + n); }, {});
    ASSERT_TRUE(Pump([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"callback:Minh Anh", "event:Minh Anh"}));
    auto stored = server->Store().AccountById(accountId);
    EXPECT_EQ(stored->name, "Minh Anh");
    // Choosing a name also ends the new player state in the store.
    EXPECT_FALSE(stored->newPlayer);

    std::optional<std::string> error;
    // A name of nothing but spaces is refused, and the earlier name stays on the client.
    Accounts().UpdateName("   ", {}, [&](const std::string& e) { error = e; });
    ASSERT_TRUE(Pump([&] { return error.has_value(); }));
    EXPECT_EQ(*error, "invalid_name");
    EXPECT_EQ(Accounts().MyAccount.name, "Minh Anh");
}

// The local counters go up inside the call, before any reply, so the screen can show them at once.
// The later reload tells whether the backend counted the same.
TEST_F(AccountManagerTest, CountersAddLocallyFirstAndTheBackendKeepsThem) {
    ASSERT_TRUE(Reload());
    int done = 0;
    Accounts().AddChopPig(2, [&] { ++done; });
    Accounts().AddFourOfKind(1, [&] { ++done; });
    Accounts().CounGames("someone-else", [&] { ++done; }, {});
    // Checked before the first pump, so these numbers cannot come from the backend.
    EXPECT_EQ(Accounts().MyAccount.statistics.chopPig, 2);
    EXPECT_EQ(Accounts().MyAccount.statistics.fourOfKind, 1);
    ASSERT_TRUE(Pump([&] { return done == 3; }));
    // The counted game is the signed-in player's, whoever the message named.
    ASSERT_TRUE(Reload());
    // The reload has overwritten the local record, so the 2 is now the backend's own count.
    EXPECT_EQ(Accounts().MyAccount.statistics.chopPig, 2);
    EXPECT_EQ(Accounts().MyAccount.statistics.games, 1);
    // A failed send keeps the local count.
    server->SetScript("account_statistics_count", [](const Json&) -> std::optional<Json> {
        return Json{{"error", {{"code", "down"}}}};
    });
    std::optional<std::string> error;
    Accounts().AddKeepPig(3, {}, [&](const std::string& e) { error = e; });
    ASSERT_TRUE(Pump([&] { return error.has_value(); }));
    EXPECT_EQ(*error, "down");
    // Nothing is rolled back on an error: the client shows 3 while the backend refused to count,
    // until a later load replaces the record.
    EXPECT_EQ(Accounts().MyAccount.statistics.keepPig, 3);
}

// The ledger on the server decides the amount. The client's message only names the transaction,
// and its type and change are claims that do not set the balance.
TEST_F(AccountManagerTest, TransactionsApplyTheRecordedChangeOnceAndPushTheBalance) {
    ASSERT_TRUE(Reload());
    devserver::ChipLedger ledger(server->Store().Db());
    // Two recorded wins, only the first of which belongs to the signed-in player.
    ASSERT_TRUE(ledger.Record(accountId, "t-1", "win", 5000, "table 3"));
    ASSERT_TRUE(ledger.Record("other-account", "t-2", "win", 9000, "table 3"));

    std::vector<krvo::ChipChangeData> pushes;
    Accounts().ChipUpdateHandler.Add([&](const krvo::ChipChangeData& d) { pushes.push_back(d); });
    // The change the client claims is not what is applied.
    krvo::RealtimeAccountManager::TransactionMessage claimed{"t-1", "win", 1'000'000, "x"};
    std::optional<krvo::NewChangeChipDetal> detail;
    Accounts().Transaction(claimed, [&](const krvo::NewChangeChipDetal& d) { detail = d; });
    // Waits for the reply and the push together, so the test does not depend on which comes first.
    ASSERT_TRUE(Pump([&] { return detail && !pushes.empty(); }));
    ASSERT_EQ(detail->transactions.size(), 1u);
    EXPECT_EQ(detail->transactions[0].change, 5000);
    EXPECT_EQ(detail->transactions[0].type, "win");
    EXPECT_EQ(pushes[0].chip, 5000);
    EXPECT_EQ(pushes[0].chipChange, 5000);
    EXPECT_EQ(Accounts().MyAccount.chip, 5000);
    // The amounts inside the nested object travel as whole integers.
    bool sawFrame = false;
    // Compares the exact text, including the order of the keys. A number written as 1000000.0 or
    // in quotes would not match.
    for (const auto& f : server->Received()) {
        if (f.eventKey != "account_transaction")
            continue;
        sawFrame = true;
        EXPECT_NE(f.text.find(R"({"transactionId":"t-1","type":"win","change":1000000,"log":"x"})"),
                  std::string::npos)
            << f.text;
    }
    EXPECT_TRUE(sawFrame);

    // Sent again (a new request), it is not applied twice and pushes nothing.
    detail.reset();
    Accounts().Transaction(claimed, [&](const krvo::NewChangeChipDetal& d) { detail = d; });
    ASSERT_TRUE(Pump([&] { return detail.has_value(); }));
    // The reply alone would not show that no second push is on its way.
    Settle();
    EXPECT_EQ(pushes.size(), 1u);
    EXPECT_EQ(server->Store().AccountById(accountId)->chips, 5000);

    struct Case {
        const char* transactionId;
        const char* code;
    };
    // The first id exists but belongs to another account, the second was never recorded. Both get
    // the same code, so the answer does not tell them apart.
    const Case refused[] = {{"t-2", "transaction_not_found"}, {"t-9", "transaction_not_found"}};
    for (const auto& c : refused) {
        std::optional<std::string> error;
        Accounts().Transaction(
            krvo::RealtimeAccountManager::TransactionMessage{c.transactionId, "win", 0, ""}, {},
            [&](const std::string& e) { error = e; });
        ASSERT_TRUE(Pump([&] { return error.has_value(); })) << c.transactionId;
        EXPECT_EQ(*error, c.code) << c.transactionId;
    }
    // Recording a ledger entry for an unknown account and asking for it does not create that
    // account.
    EXPECT_EQ(server->Store().AccountById("other-account"), std::nullopt);
}

// A push carries only the new state, so the gain is worked out from the state held before. Across
// levels it is what was missing from the old level plus what is in the new one: (1000 - 900) + 50
// = 150, with nothing added for the skipped level 4. Within a level it is the plain difference,
// which may be negative: 250 - 300 = -50.
TEST_F(AccountManagerTest, ExperiencePushes) {
    struct Case {
        const char* name;
        krvo::Experience before, after;
        int64_t gain;
        std::vector<int32_t> levelUps;
    };
    const Case cases[] = {
        {"two levels at once", {3, 1000, 900}, {5, 3000, 50}, 150, {5}},
        {"same level", {4, 1000, 100}, {4, 1000, 250}, 150, {}},
        {"same level, lower", {4, 1000, 300}, {4, 1000, 250}, -50, {}},
    };
    for (const auto& c : cases) {
        // Set directly, so each case starts from its own state without a round trip.
        Accounts().MyAccount.experience = c.before;
        std::vector<int64_t> gains;
        std::vector<int32_t> levelUps;
        int updates = 0;
        auto a = Accounts().ExperienceUpHandler.Add(
            [&](int64_t gain, const krvo::Experience&) { gains.push_back(gain); });
        auto b = Accounts().LevelUpHandler.Add([&](int32_t level) { levelUps.push_back(level); });
        auto u = Accounts().UpdateMyAccountHandler.Add([&](const krvo::Account&) { ++updates; });
        server->Push(accountId, "account_update_experience_msg", krvo::WriteRecord(c.after));
        ASSERT_TRUE(Pump([&] { return !gains.empty(); })) << c.name;
        // Gives a second event time to arrive, since the vectors below must match exactly.
        Settle();
        EXPECT_EQ(gains, std::vector<int64_t>{c.gain}) << c.name;
        EXPECT_EQ(levelUps, c.levelUps) << c.name;
        // Experience has its own handlers; the general account update is not raised for it.
        EXPECT_EQ(updates, 0) << c.name;
        EXPECT_EQ(Accounts().MyAccount.experience.level, c.after.level) << c.name;
        // Taken off before the next case, because the lambdas refer to variables that end with
        // this pass of the loop.
        Accounts().ExperienceUpHandler.Remove(a);
        Accounts().LevelUpHandler.Remove(b);
        Accounts().UpdateMyAccountHandler.Remove(u);
    }
}

// Here the change starts in the server's own record, which is both stored and pushed, while the
// test above pushes a message without storing it.
TEST_F(AccountManagerTest, TheBackendsOwnExperienceChangeReachesTheAccount) {
    server->SetExperience(accountId, krvo::WriteRecord(krvo::Experience{3, 1000, 900}));
    // Loads the starting state before the handlers are added, so that only the second change is
    // counted.
    ASSERT_TRUE(Reload());
    ASSERT_EQ(Accounts().MyAccount.experience.level, 3);
    std::vector<int64_t> gains;
    std::vector<int32_t> levelUps;
    Accounts().ExperienceUpHandler.Add(
        [&](int64_t gain, const krvo::Experience&) { gains.push_back(gain); });
    Accounts().LevelUpHandler.Add([&](int32_t level) { levelUps.push_back(level); });

    server->SetExperience(accountId, krvo::WriteRecord(krvo::Experience{5, 3000, 50}));
    ASSERT_TRUE(Pump([&] { return !gains.empty(); }));
    Settle();
    EXPECT_EQ(gains, std::vector<int64_t>{150});
    EXPECT_EQ(levelUps, std::vector<int32_t>{5});
    // The backend keeps it: a reload reads the same record.
    ASSERT_TRUE(Reload());
    EXPECT_EQ(Accounts().MyAccount.experience.level, 5);
    EXPECT_EQ(Accounts().MyAccount.experience.current, 50);
}

TEST_F(AccountManagerTest, GemsTheBackendChargesArePushed) {
    {
        auto& db = server->Store().Db();
        // Locked for the direct write only. The block ends before the reload, which needs the same
        // store.
        auto lock = db.Lock();
        devserver::Statement s(db, "UPDATE accounts SET gems = 12 WHERE id = ?1");
        s.Bind(1, accountId).Run();
    }
    ASSERT_TRUE(Reload());
    std::vector<krvo::GemChangeData> pushed;
    Accounts().GemUpdateHandler.Add([&](const krvo::GemChangeData& d) { pushed.push_back(d); });
    // Web requests go to the same test server on its HTTP port, while the resulting push comes
    // back over the player's session.
    krvo::WebserviceManager::SetRestfulHost("127.0.0.1", *server->HttpPort());
    std::vector<int32_t> codes;
    auto buy = [&] {
        krvo::WebserviceManager::Instance()->Load<std::string>(
            "/daily-wheel/add-token", std::nullopt, krvo::HTTPMethod::POST,
            [&](const krvo::ServiceResponse<std::string>& r) { codes.push_back(r.Code); });
    };
    buy();
    ASSERT_TRUE(Pump([&] { return codes.size() == 1 && pushed.size() == 1; }));
    // Each charge costs 5: 12 becomes 7, then 7 becomes 2, and 2 is too little for a third.
    EXPECT_EQ(pushed[0].gem, 7);
    EXPECT_EQ(pushed[0].gemChange, -5);
    EXPECT_EQ(Accounts().MyAccount.gem, 7);

    // Down to 2 gems the third charge is refused, with no push.
    buy();
    // Sent without waiting for the one before, so the backend has to check the balance anew for
    // each.
    buy();
    ASSERT_TRUE(Pump([&] { return codes.size() == 3; }));
    Settle();
    EXPECT_EQ(codes, (std::vector<int32_t>{200, 200, 409}));
    ASSERT_EQ(pushed.size(), 2u);
    EXPECT_EQ(pushed[1].gem, 2);
    EXPECT_EQ(Accounts().MyAccount.gem, 2);
}

// Each accepted balance message raises its own handler first and the general update second. A null
// payload or an unknown event raises neither.
TEST_F(AccountManagerTest, BalancePushesAndEmptyOnesAreIgnored) {
    ASSERT_TRUE(Reload());
    std::vector<std::string> seen;
    Accounts().ChipUpdateHandler.Add(
        [&](const krvo::ChipChangeData& d) { seen.push_back("chip " + std::to_string(d.chip)); });
    Accounts().GemUpdateHandler.Add(
        [&](const krvo::GemChangeData& d) { seen.push_back("gem " + std::to_string(d.gem)); });
    Accounts().UpdateMyAccountHandler.Add([&](const krvo::Account&) { seen.push_back("update"); });
    // The ignored messages go out ahead of the real ones, so anything they caused would appear in
    // seen.
    server->Push(accountId, "currency_update_chip_msg", Json());
    server->Push(accountId, "currency_update_gem_msg", Json());
    server->Push(accountId, "some_other_msg", Json{{"chip", 1}});
    server->Push(accountId, "currency_update_chip_msg",
                 Json{{"chip", 12'000'000'000LL}, {"chipChange", 10}, {"log", "gift"}});
    server->Push(accountId, "currency_update_gem_msg", Json{{"gem", 7}, {"gemChange", 2}});
    ASSERT_TRUE(Pump([&] { return seen.size() == 4; }));
    Settle();
    EXPECT_EQ(seen, (std::vector<std::string>{"chip 12000000000", "update", "gem 7", "update"}));
    EXPECT_EQ(Accounts().MyAccount.chip, 12'000'000'000LL);
    EXPECT_EQ(Accounts().MyAccount.gem, 7);
}

// The player is made staff and bans its own account, so a single session both sends the request
// and receives the push.
TEST_F(AccountManagerTest, ABanByStaffIsPushedToThePlayer) {
    server->Store().SetAdmin(accountId, true);
    std::optional<krvo::BanDetail> ban;
    Accounts().BanPlayerHandler.Add([&](const krvo::BanDetail& d) { ban = d; });
    Json reply = Call(krvo::QorvexRequest::BanPlayerRequest()
                          .set_targetId(accountId)
                          .set_message("cheating")
                          .set_time(60'000));
    EXPECT_EQ(ErrorCode(reply), "");
    ASSERT_TRUE(Pump([&] { return ban.has_value(); }));
    EXPECT_EQ(ban->id, accountId);
    EXPECT_EQ(ban->messageBan, "cheating");
    EXPECT_EQ(ban->remainTime, 60'000);
}

// The list holds at most 100 ids and drops the oldest when another is added.
TEST_F(AccountManagerTest, MuteListKeepsTheNewestHundredOnTheDevice) {
    std::vector<std::string> events;
    Accounts().UpdateMuteHandler.Add([&](const std::string& id) { events.push_back(id); });
    // This adds p0 to p100, which is 101 ids, so the last one pushes out p0. The 101 events match
    // the additions; the dropped id gets no event of its own.
    for (int i = 0; i <= 100; ++i)
        Accounts().AddMute("p" + std::to_string(i));
    EXPECT_EQ(Accounts().Mutes().mutes.size(), 100u);
    EXPECT_FALSE(Accounts().IsMute("p0"));
    EXPECT_TRUE(Accounts().IsMute("p1"));
    EXPECT_TRUE(Accounts().IsMute("p100"));
    EXPECT_EQ(events.size(), 101u);

    Accounts().AddMute("p50");
    // Muting an id that is already in the list raises no event, while removing one that was never
    // there does.
    EXPECT_EQ(events.size(), 101u);
    Accounts().RemoveMute("never-muted");
    EXPECT_EQ(events.back(), "never-muted");
    Accounts().RemoveMute("p50");
    EXPECT_FALSE(Accounts().IsMute("p50"));

    auto stored = krvo::StorageManager::LoadJson<krvo::MuteList>(AccountManager::MUTES_KEY);
    // The stored copy has the same ids in the same order, oldest first, which the dropping depends
    // on after a restart.
    EXPECT_EQ(stored.mutes, Accounts().Mutes().mutes);
    EXPECT_EQ(stored.mutes.front(), "p1");
}

// The title is that of the last entry whose level_max is not above the level, so the value works
// as a lower bound. Level 15 is past 10 but not 20 and gives B; exactly 20 gives C. Below the
// first entry, as with -1, the first title is used.
TEST_F(AccountManagerTest, LevelTitles) {
    // Asked before the config is loaded, which gives an empty title and not an error.
    EXPECT_EQ(Accounts().FormatLevel(5), "");
    server->Store().SetConfig("levelConfig",
                              R"({"levels":[{"level_max":0,"name":"A"},{"level_max":10,"name":"B"},
                                            {"level_max":20,"name":"C"}]})");
    bool loaded = false;
    krvo::ConfigManager::Instance().GetConfigs([&] { loaded = true; }, {});
    ASSERT_TRUE(Pump([&] { return loaded; }));
    struct Case {
        int32_t level;
        const char* title;
    };
    const Case cases[] = {{15, "[B]"}, {25, "[C]"}, {-1, "[A]"},
                          {0, "[A]"},  {10, "[B]"}, {20, "[C]"}};
    for (const auto& c : cases)
        EXPECT_EQ(Accounts().FormatLevel(c.level), c.title) << c.level;
}

// These three change only the client's record and raise the update inside the call, which is why
// nothing is pumped before the count is checked.
TEST_F(AccountManagerTest, LocalChangesRaiseTheAccountUpdate) {
    int updates = 0;
    Accounts().UpdateMyAccountHandler.Add([&](const krvo::Account&) { ++updates; });
    Accounts().SetMyBorder("border_7");
    krvo::Account::Skin skin;
    skin.face = "face_9";
    Accounts().SetSkin(skin);
    Accounts().CounAgencyNumber();
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(Accounts().MyAccount.borderId, "border_7");
    EXPECT_EQ(Accounts().MyAccount.skin.face, "face_9");
    EXPECT_FLOAT_EQ(Accounts().MyAccount.agency.numberTransferAgency, 1.0f);
}

}  // namespace
