// The staff events of the local backend through real clients: the staff gate (a player is
// refused every one, changing nothing, each audited; a revoked right holds from the next
// request), and the rules each event keeps.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>
#include <string>
#include <vector>

#include "WebServiceTestSupport.h"
#include "backend/MyQorvex.h"
#include "devserver/webservice/AdminGate.h"
#include "devserver/webservice/ServiceBooks.h"
#include "devserver/webservice/TransactionLog.h"

namespace {

using devserver::Json;
using wstest::Client;
using wstest::ErrorCode;
using wstest::Event;
using wstest::Request;

// Kept as a 64-bit value because the tests multiply it: 3000 days are 259,200,000,000 ms, far
// beyond 32 bits.
constexpr int64_t DAY_MS = 24LL * 3600 * 1000;

// One logged-in device with its own connection. It owns the client, so it can be moved but not
// copied.
struct Actor {
    std::unique_ptr<Client> client;
    std::string id;
    std::string token;
};

// Gives each test two accounts on separate connections, one with the staff right and one without.
// Tests act through events and then compare replies, pushes and the store, which they also read
// and write directly.
class AdminHandlersTest : public wstest::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        staff = Login("staff-device");
        // The right is set in the store after the login, on a connection that is already open.
        // That works because the server looks the right up at each request and not at login.
        server->Store().SetAdmin(staff.id, true);
        player = Login("player-device");
    }

    // Opens a new connection and logs in by device. Tests pass a different device name for each
    // account they need; the fixture has already used "staff-device" and "player-device".
    Actor Login(const std::string& device) {
        Actor actor;
        actor.client = Connect();
        Json login = actor.client->DeviceLogin(device);
        actor.id = login["userId"].get<std::string>();
        actor.token = login["accessToken"].get<std::string>();
        return actor;
    }
    Json Call(Actor& actor, const std::string& event, const Json& members = Json::object()) {
        return actor.client->Call(Event(event, members));
    }
    // Returns the whole reply, errors included, for tests that expect a refusal; Ok is the one for
    // calls that must succeed.
    Json Staff(const std::string& event, const Json& members = Json::object()) {
        return Call(staff, event, members);
    }
    // The staff call's scriptData; fails the test on an error.
    Json Ok(const std::string& event, const Json& members = Json::object()) {
        Json reply = Staff(event, members);
        // An EXPECT, since gtest's ASSERT macros work only in functions that return nothing. After
        // a failure the helper goes on and returns an empty object if the reply has no scriptData.
        EXPECT_EQ(ErrorCode(reply), "") << event << " " << reply.dump();
        return reply.value("scriptData", Json::object());
    }
    // Writes both balances straight into the accounts table, past the event handlers. Leaving gems
    // out sets them to 0; it does not keep the old number.
    void SetChips(const std::string& id, int64_t chips, int64_t gems = 0) {
        auto& db = server->Store().Db();
        auto lock = db.Lock();
        devserver::Statement s(db, "UPDATE accounts SET chips = ?2, gems = ?3 WHERE id = ?1");
        s.Bind(1, id).Bind(2, chips).Bind(3, gems).Run();
    }
    // Reads the account anew on each call, so a test sees the state after its last request. The id
    // must exist, since the result is dereferenced unchecked.
    devserver::AccountRecord Account(const std::string& id) {
        return *server->Store().AccountById(id);
    }
    // Reads the profile through a staff event, which itself adds an audit row. A test that counts
    // audit rows has to count this call too.
    Json Profile(const std::string& id) {
        return Ok("admin_account_search_id", {{"targetId", id}})["accountData"];
    }
    // Waits on this actor's own connection for a push with the given key. The result is empty if
    // none is found, so callers assert it before reading it.
    std::optional<Json> PushTo(Actor& actor, const std::string& key) {
        return actor.client->WaitFor(
            [&](const Json& f) { return f.value("messageKey", "") == key; });
    }

    // Every row of every table that holds game data (not the audit, sessions or remembered
    // replies), as text.
    std::string Snapshot() {
        auto& db = server->Store().Db();
        auto lock = db.Lock();
        std::vector<std::string> tables;
        {
            // The names come from the schema, so a table added later is compared without a change
            // here. The fixed order makes two snapshots comparable as plain text.
            devserver::Statement s(db,
                                   "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY "
                                   "name");
            while (s.Step())
                tables.push_back(s.Text(0));
        }
        // A refused request still writes its audit row, so comparing these tables would report a
        // change where no game data moved. sqlite_sequence holds only SQLite's own AUTOINCREMENT
        // counters.
        const std::set<std::string> skipped = {"admin_audit", "sessions", "handled_replies",
                                               "sqlite_sequence"};
        std::string out;
        for (const auto& table : tables) {
            if (skipped.count(table))
                continue;
            out += "[" + table + "]\n";
            // A table name cannot be bound as a parameter, so it is joined into the text. Sorting
            // by rowid keeps the row order the same between two snapshots.
            sqlite3_exec(
                db.Handle(), ("SELECT * FROM " + table + " ORDER BY rowid").c_str(),
                [](void* text, int n, char** values, char**) {
                    // SQLite takes a plain function pointer, so the lambda captures nothing and
                    // the output string comes in through the void pointer. A NULL column arrives
                    // as a null pointer and is written as "NULL"; a return value other than 0
                    // would stop the query.
                    auto* dump = static_cast<std::string*>(text);
                    for (int i = 0; i < n; ++i)
                        *dump += std::string(values[i] ? values[i] : "NULL") + "|";
                    *dump += "\n";
                    return 0;
                },
                &out, nullptr);
        }
        return out;
    }

    Actor staff;
    Actor player;
};

// Plausible attributes for every staff event, so that a refusal can only be the gate's.
Json Attributes(const std::string& victim) {
    // One shared set for all events: the gate test copies from it just those attributes that an
    // event declares, by name. An event with an attribute not listed here is sent without it.
    return Json{{"targetId", victim},
                {"toId", victim},
                {"type", "DATE"},
                {"name", "Renamed"},
                {"chipChange", 500},
                {"gemChange", 5},
                {"isShop", true},
                {"isVip", true},
                {"vipPoint", 10},
                {"message", "a message for everyone"},
                {"dayTime", 2},
                {"code", "GLOBAL1"},
                {"needLogout", true},
                {"shopId", "chip_1"},
                {"sale", 50},
                {"saleDayTime", 2},
                {"title", "A title"},
                {"jsonData", {{"packages", {{{"type", "CHIP"}, {"value", 100}}}}}},
                {"shortCode", "adm_ad"},
                {"link", "https://krvo.example/promo"},
                {"imageLink", "https://krvo.example/promo.png"},
                {"leaderboardId", "topchip"},
                {"numberCode", 3},
                {"expireDayTime", 2},
                {"page", 0},
                {"limit", 50},
                {"isAgency", true},
                {"levelAgency", 2},
                {"bonusAgency", 0.1},
                {"time", 60000}};
}

TEST_F(AdminHandlersTest, APlayerIsRefusedEveryStaffEventChangesNothingAndEachIsAudited) {
    Actor victim = Login("victim-device");
    SetChips(victim.id, 1000, 10);
    const Json attributes = Attributes(victim.id);
    struct Sent {
        std::string name;
        Json request;
    };
    std::vector<Sent> sent;
    // The events are taken from the app's own event table, so a new one whose key starts with
    // "admin_" is tested without being added here. If it needs an attribute of a new name, that
    // belongs in Attributes.
    for (const auto& event : krvo::MyQorvex::Events()) {
        const std::string key = event.key;
        if (!key.starts_with("admin_"))
            continue;
        Json members = Json::object();
        for (const auto& attribute : event.attributes)
            if (attributes.contains(attribute.name))
                members[attribute.name] = attributes[attribute.name];
        sent.push_back({key, Event(key, members)});
    }
    // Banning is a request type of its own and not an "admin_" event, so the loop above cannot
    // find it.
    sent.push_back({".BanPlayerRequest",
                    Request(".BanPlayerRequest",
                            {{"targetId", victim.id}, {"message", "cheating"}, {"time", 60000}})});
    // Guards against an empty or mostly filtered list, with which the loops below would pass
    // without testing anything.
    ASSERT_GT(sent.size(), 30u);

    // Taken after the victim's login and balances are in place, so that any later difference comes
    // from the refused requests.
    const std::string before = Snapshot();
    const size_t framesBefore = victim.client->frames.size();
    for (const Sent& request : sent)
        EXPECT_EQ(ErrorCode(player.client->Call(request.request)), "not_allowed") << request.name;
    EXPECT_EQ(Snapshot(), before);
    // Nothing reached the target either (a push would be a change).
    EXPECT_EQ(Call(victim, "account_get")["scriptData"]["accountData"]["chip"], 1000);
    // The reply to account_get is among these frames too. Replies have no messageKey, so its
    // presence marks a push.
    for (size_t i = framesBefore; i < victim.client->frames.size(); ++i)
        EXPECT_FALSE(victim.client->frames[i].contains("messageKey"))
            << victim.client->frames[i].dump();

    const Json rows = devserver::AdminGate::AuditRows(server->Store());
    // One row for each request and none besides, in the order they were sent; the logins of the
    // set-up leave no row.
    ASSERT_EQ(rows.size(), sent.size());
    for (size_t i = 0; i < sent.size(); ++i) {
        SCOPED_TRACE(sent[i].name);
        EXPECT_EQ(rows[i]["event"], sent[i].name);
        EXPECT_EQ(rows[i]["staffId"], player.id);
        EXPECT_EQ(rows[i]["outcome"], "not_allowed");
        // Exact equality needs a clock that stands still between the requests and this check.
        // Tests that want time to pass move it themselves with AdvanceMs.
        EXPECT_EQ(rows[i]["when"], engine::Clock::NowUtcMs());
    }
    // Relies on admin_account_all being the first staff event in the app's table. The last row
    // belongs to the ban request, which was appended after the loop.
    EXPECT_EQ(rows[0]["targetId"], "") << "admin_account_all names no target";
    EXPECT_EQ(rows.back()["targetId"], victim.id);

    // The same requests from staff pass the gate: the refusals above were the gate's.
    for (const Sent& request : sent) {
        // A copy under its old request id could be taken for a resend and never reach the handler,
        // so each one gets a new id.
        Json again = request.request;
        again["requestId"] = wstest::NextRequestId();
        // Only the gate is tested here. With these shared attributes an event may still be refused
        // for a reason of its own.
        EXPECT_NE(ErrorCode(staff.client->Call(again)), "not_allowed") << request.name;
    }
}

TEST_F(AdminHandlersTest, TheStaffRightIsReadAtEachRequest) {
    const Json search = {{"targetId", player.id}};
    EXPECT_EQ(ErrorCode(Staff("admin_account_search_id", search)), "");
    server->Store().SetAdmin(staff.id, false);
    EXPECT_EQ(ErrorCode(Staff("admin_account_search_id", search)), "not_allowed");
    // A right given to the same connection counts at once too.
    server->Store().SetAdmin(player.id, true);
    EXPECT_EQ(ErrorCode(Call(player, "admin_account_search_id", {{"targetId", staff.id}})), "");
    const Json rows = devserver::AdminGate::AuditRows(server->Store());
    // Three requests, three rows: the grant and the withdrawal themselves were made in the store
    // and are not audited.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["outcome"], "ok");
    EXPECT_EQ(rows[1]["outcome"], "not_allowed");
    EXPECT_EQ(rows[2]["outcome"], "ok");
    EXPECT_EQ(rows[2]["targetId"], staff.id);
    // A failed staff request is audited with its error and changes nothing.
    SetChips(player.id, 100);
    // The caller has 100 chips and the target, a fresh account, has none. The refusal shows that
    // the target's balance is the one checked.
    EXPECT_EQ(ErrorCode(Call(player, "admin_account_chip_change",
                             {{"targetId", staff.id}, {"chipChange", -1}})),
              "not_enough_chip");
    EXPECT_EQ(devserver::AdminGate::AuditRows(server->Store()).back()["outcome"],
              "not_enough_chip");
}

TEST_F(AdminHandlersTest, OnlyTheServerGrantsTheRightByUserName) {
    auto client = Connect();
    Json reg = client->Call(Request(".RegistrationRequest",
                                    {{"userName", "Boss@Example.com"}, {"password", "pw1234"}}));
    ASSERT_EQ(ErrorCode(reg), "");
    // A user name that nobody registered gives an empty result and makes no account.
    EXPECT_FALSE(devserver::AdminGate::SetStaff(server->Store(), "nobody@example.com", true));
    // The name was registered with capitals and is given here in lower case with a leading space,
    // so the lookup has to trim it and ignore case.
    auto id = devserver::AdminGate::SetStaff(server->Store(), " boss@example.com", true);
    ASSERT_TRUE(id);
    EXPECT_TRUE(Account(*id).isAdmin);
    // Nothing a client sends makes staff: the profile flag it might name is not the right.
    EXPECT_EQ(ErrorCode(Call(player, "admin_account_all", {{"type", "DATE"}, {"admin", true}})),
              "not_allowed");
}

TEST_F(AdminHandlersTest, AccountListsFollowTheirOrderAndHoldAtMostAHundred) {
    auto& store = server->Store();
    std::vector<std::string> ids;
    // With the two accounts of the set-up this makes 105, more than the 100 a list may hold.
    for (int i = 0; i < 103; ++i) {
        // A second between accounts gives each its own creation time. Without it the order by date
        // would be a tie.
        engine::Clock::AdvanceMs(1000);
        ids.push_back(store
                          .CreateAccount("bulk-" + std::to_string(i), std::nullopt, "",
                                         "Bulk " + std::to_string(i))
                          .id);
    }
    // The richest in chips and the richest in gems are different accounts, so a list sorted by the
    // wrong balance shows a wrong first entry.
    SetChips(ids[5], 9000, 1);
    SetChips(ids[7], 8000, 50);
    // A change of 0 marked as a shop purchase moves no chips but counts as one purchase, which
    // puts this account first under PURCHASE.
    Ok("admin_account_chip_change", {{"targetId", ids[9]}, {"chipChange", 0}, {"isShop", true}});

    struct Case {
        const char* type;
        std::string first;
    };
    for (const Case& c : {Case{"DATE", ids.back()}, Case{"CHIP", ids[5]}, Case{"GEM", ids[7]},
                          Case{"PURCHASE", ids[9]}}) {
        SCOPED_TRACE(c.type);
        Json accounts = Ok("admin_account_all", {{"type", c.type}})["accounts"];
        ASSERT_EQ(accounts.size(), 100u);
        EXPECT_EQ(accounts[0]["id"], c.first);
    }
    Json byDate = Ok("admin_account_all", {{"type", "DATE"}})["accounts"];
    // The newest account is ids[102], so the second row must be ids[101]: newest first. The type
    // names are case-sensitive, as the lower-case one below shows.
    EXPECT_EQ(byDate[1]["id"], ids[101]);
    EXPECT_EQ(ErrorCode(Staff("admin_account_all", {{"type", "date"}})), "invalid_type");
}

TEST_F(AdminHandlersTest, NameSearchIsACaseInsensitiveSubstringWithoutWildcards) {
    auto& store = server->Store();
    // "axb" is there to be found by mistake: if "_" worked as SQL's wildcard for one character,
    // the search for it would return more than "a_b".
    for (const char* name : {"Ann", "JOANNA", "Bob", "100% real", "a_b", "axb", "Đức Anh"})
        store.CreateAccount(std::string("dev-") + name, std::nullopt, "", name);
    struct Case {
        const char* query;
        std::set<std::string> names;
    };
    // The query is trimmed, and "đỨC" must find "Đức Anh". SQLite's built-in case folding covers
    // ASCII letters only, so it would not be enough for this one. No match gives an empty list,
    // not an error.
    const Case cases[] = {
        {"ann", {"Ann", "JOANNA"}}, {"  NN ", {"Ann", "JOANNA"}},
        {"%", {"100% real"}},       {"_", {"a_b"}},
        {"đỨC", {"Đức Anh"}},       {"zzz", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        std::set<std::string> names;
        const Json accounts = Ok("admin_account_search_name", {{"name", c.query}})["accounts"];
        for (const Json& a : accounts)
            names.insert(a["name"].get<std::string>());
        EXPECT_EQ(names, c.names);
    }
    // A query that is blank once trimmed is refused; as an empty substring it would match every
    // name.
    EXPECT_EQ(ErrorCode(Staff("admin_account_search_name", {{"name", "  "}})), "invalid_name");
}

TEST_F(AdminHandlersTest, BalanceChangesKeepTheirRules) {
    SetChips(player.id, 1000, 10);
    struct Case {
        const char* event;
        Json members;
        const char* error;
        int64_t chips, gems;
    };
    // The cases build on each other: 1000 - 500 = 500, then -501 would leave -1 and is refused,
    // then 500 + 16777217 = 16777717. That amount is 2^24 + 1, which a 32-bit float cannot hold
    // exactly. A balance may fall to exactly 0, as the gems do.
    const Case cases[] = {
        {"admin_account_chip_change", {{"chipChange", -500}}, "", 500, 10},
        {"admin_account_chip_change", {{"chipChange", -501}}, "not_enough_chip", 500, 10},
        {"admin_account_chip_change", {{"chipChange", 16777217}}, "", 16777717, 10},
        {"admin_account_gem_change", {{"gemChange", -11}}, "not_enough_gem", 16777717, 10},
        {"admin_account_gem_change", {{"gemChange", -10}}, "", 16777717, 0},
        {"admin_account_chip_change", {{"chipChange", 1.5}}, "invalid_chipChange", 16777717, 0},
        {"admin_account_chip_change",
         {{"chipChange", 5}, {"vipPoint", -1}, {"isVip", true}},
         "invalid_vipPoint",
         16777717,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members.dump());
        Json members = c.members;
        members["targetId"] = player.id;
        EXPECT_EQ(ErrorCode(Staff(c.event, members)), c.error);
        // Both balances are compared after refusals too. In the last case the chip change of 5 is
        // valid by itself, but the bad vipPoint must stop the whole request before anything is
        // paid.
        EXPECT_EQ(Account(player.id).chips, c.chips);
        EXPECT_EQ(Account(player.id).gems, c.gems);
    }
    // The player hears the exact new balance.
    auto push = player.client->WaitFor([](const Json& f) {
        // The change of -500 sent a push with the same key, so the amount picks the right one. The
        // key is tested first because only a frame with it is sure to have the data read next.
        return f.value("messageKey", "") == "currency_update_chip_msg" &&
               f["data"]["chipChange"] == 16777217;
    });
    ASSERT_TRUE(push);
    EXPECT_EQ((*push)["data"]["chip"], 16777717);

    // A shop change counts a purchase; a VIP one adds the points.
    Ok("admin_account_gem_change", {{"targetId", player.id},
                                    {"gemChange", 5},
                                    {"isShop", true},
                                    {"isVip", true},
                                    {"vipPoint", 300}});
    Json profile = Profile(player.id);
    // The earlier changes did not set isShop, so this is the first one to count as a purchase.
    EXPECT_EQ(profile["purchasedCount"], 1);
    EXPECT_EQ(profile["paidUser"], true);
    EXPECT_EQ(profile["vipPoint"], 300);
    Ok("admin_account_chip_change",
       {{"targetId", player.id}, {"chipChange", 1}, {"isShop", false}, {"vipPoint", 50}});
    EXPECT_EQ(Profile(player.id)["vipPoint"], 300) << "points count only with isVip";

    Json rows = devserver::TransactionLog::Page(server->Store(), player.id, 0, 10);
    ASSERT_GE(rows.size(), 4u);
    // The newest row comes first: the change of 1 chip just made, and before it the 5 gems.
    // Refused changes leave no row to get in between.
    EXPECT_EQ(rows[0]["currencyChange"], 1);
    EXPECT_EQ(rows[1]["type"], "GEM");
    EXPECT_EQ(rows[1]["log"], "admin_gem_change");
}

TEST_F(AdminHandlersTest, RenamesFollowThePlayerNameRules) {
    struct Case {
        const char* name;
        const char* error;
        const char* stored;
    };
    // Each row names what the store holds afterwards, so a refused name must leave "Tên Mới" in
    // place. "ab" is too short and "Abc" is just long enough.
    const Case cases[] = {
        {"  Tên Mới  ", "", "Tên Mới"},
        {"ab", "invalid_name", "Tên Mới"},
        {"#guest123", "invalid_name", "Tên Mới"},
        {"bad\x01name", "invalid_name", "Tên Mới"},
        {"Abc", "", "Abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorCode(Staff("admin_account_name_update",
                                  {{"targetId", player.id}, {"name", c.name}})),
                  c.error);
        EXPECT_EQ(Account(player.id).name, c.stored);
    }
    // The name is valid here, so the error can only be about the unknown account.
    EXPECT_EQ(ErrorCode(Staff("admin_account_name_update",
                              {{"targetId", "no-such-id"}, {"name", "Someone"}})),
              "user_not_exists");
}

TEST_F(AdminHandlersTest, BansAndChatBansAreHeldAndPushed) {
    // More than 3000 days is held to 3000, whatever the number.
    Json ban = Request(
        ".BanPlayerRequest",
        {{"targetId", player.id}, {"message", "cheating"}, {"time", 9'000'000'000'000'000'000LL}});
    ASSERT_EQ(ErrorCode(staff.client->Call(ban)), "");
    // The end of the ban is stored as a point in time: now plus the 3000 days, which are
    // 259,200,000,000 ms. The clock has not moved since the request, so the comparison is exact.
    EXPECT_EQ(Account(player.id).bannedUntilMs, engine::Clock::NowUtcMs() + 3000 * DAY_MS);
    auto push = PushTo(player, "system_player_ban_msg");
    ASSERT_TRUE(push);
    EXPECT_EQ((*push)["data"]["remainTime"], 3000 * DAY_MS);

    // The number of days may arrive as a float if it is whole. The push gives the time in
    // milliseconds, so 2.0 becomes 172,800,000.
    Ok("admin_global_chat_ban", {{"targetId", player.id}, {"dayTime", 2.0}});
    auto chatPush = PushTo(player, "global_chat_ban_msg");
    ASSERT_TRUE(chatPush);
    EXPECT_EQ((*chatPush)["data"]["playerId"], player.id);
    EXPECT_EQ((*chatPush)["data"]["banTime"], 2 * DAY_MS);

    // After half a day both remaining times must have shrunk by that much: 3000 days to 2999.5,
    // and the chat ban from 2 days to 1.5.
    engine::Clock::AdvanceMs(DAY_MS / 2);
    Json status = Ok("admin_system_ban_status", {{"targetId", player.id}});
    EXPECT_EQ(status["banData"]["isBan"], true);
    EXPECT_EQ(status["banData"]["remainTime"], 3000 * DAY_MS - DAY_MS / 2);
    EXPECT_EQ(status["banChatData"]["isBan"], true);
    EXPECT_EQ(status["banChatData"]["remainTime"], DAY_MS * 3 / 2);

    // A length of 0 lifts a ban before its time; a negative one is refused, as the end of the test
    // shows.
    Ok("admin_global_chat_ban", {{"targetId", player.id}, {"dayTime", 0}});
    ASSERT_EQ(ErrorCode(staff.client->Call(Request(
                  ".BanPlayerRequest", {{"targetId", player.id}, {"message", ""}, {"time", 0}}))),
              "");
    status = Ok("admin_system_ban_status", {{"targetId", player.id}});
    EXPECT_EQ(status["banData"], (Json{{"isBan", false}, {"remainTime", 0}}));
    EXPECT_EQ(status["banChatData"], (Json{{"isBan", false}, {"remainTime", 0}}));
    EXPECT_EQ(ErrorCode(Staff("admin_global_chat_ban", {{"targetId", player.id}, {"dayTime", -1}})),
              "invalid_dayTime");
}

TEST_F(AdminHandlersTest, SystemMessagesAreSentAsTheSystemCodePush) {
    Ok("admin_system_message_send", {{"targetId", player.id},
                                     {"code", "reverse_old_login"},
                                     {"message", "Hệ thống"},
                                     {"needLogout", true}});
    auto push = PushTo(player, "system_code_msg");
    ASSERT_TRUE(push);
    EXPECT_EQ((*push)["data"],
              (Json{{"code", "reverse_old_login"}, {"message", "Hệ thống"}, {"needLogout", true}}));
    // An empty code and a missing message are both refused. The target is added to each, so that
    // it cannot be the reason.
    for (const Json& members : {Json{{"code", ""}, {"message", "m"}}, Json{{"code", "c"}}}) {
        Json m = members;
        m["targetId"] = player.id;
        EXPECT_NE(ErrorCode(Staff("admin_system_message_send", m)), "") << m.dump();
    }
}

TEST_F(AdminHandlersTest, AResetPasswordIsAnsweredOnceKeptHashedAndEndsTheLogins) {
    auto client = Connect();
    Json reg = client->Call(Request(".RegistrationRequest",
                                    {{"userName", "lost@example.com"}, {"password", "old-pw"}}));
    ASSERT_EQ(ErrorCode(reg), "");
    const std::string id = reg["userId"];
    const std::string oldToken = reg["accessToken"];
    Json info = Ok("admin_system_player_info", {{"targetId", id}});
    // The whole object is compared, so a further member in this reply, such as the password hash,
    // would fail the test.
    EXPECT_EQ(info["playerData"], (Json{{"_id", id}, {"userName", "lost@example.com"}}));

    // Kept in a variable so that the very same request, with the same request id, can be sent
    // again below.
    Json request = Event("admin_system_reset_password", {{"targetId", id}});
    Json reply = staff.client->Call(request);
    ASSERT_EQ(ErrorCode(reply), "");
    const std::string password = reply["scriptData"]["newPassword"];
    EXPECT_GE(password.size(), 10u);
    // The reset ends logins made before it: a token handed out at registration no longer verifies.
    EXPECT_FALSE(server->Verifier().Verify(oldToken));
    // A resend of the same request does not hear the password again.
    EXPECT_EQ(ErrorCode(staff.client->Call(request)), "reply_not_kept");
    EXPECT_EQ(Account(id).passwordHash.find(password), std::string::npos);

    // Each attempt uses a new connection, so no earlier login can influence it. The temporary
    // client lives until the whole expression has been worked out.
    auto login = [&](const std::string& pw) {
        return ErrorCode(Connect()->Call(Request(
            ".AuthenticationRequest", {{"userName", "lost@example.com"}, {"password", pw}})));
    };
    EXPECT_EQ(login("old-pw"), "password_not_correct");
    EXPECT_EQ(login(password), "");
    // Neither the store nor the audit holds it in the clear.
    EXPECT_EQ(Snapshot().find(password), std::string::npos);
    // Snapshot leaves out the audit and the remembered replies, so these two are searched
    // separately, here and in the block below.
    EXPECT_EQ(devserver::AdminGate::AuditRows(server->Store()).dump().find(password),
              std::string::npos);
    {
        auto& db = server->Store().Db();
        auto lock = db.Lock();
        devserver::Statement s(db, "SELECT COUNT(*) FROM handled_replies WHERE reply LIKE ?1");
        s.Bind(1, "%" + password + "%");
        // COUNT(*) gives one row even when nothing matches, so a missing row would mean that the
        // query itself failed.
        ASSERT_TRUE(s.Step());
        EXPECT_EQ(s.Int(0), 0);
    }
    // The player logged in by device and has no user name or password that could be reset.
    EXPECT_EQ(ErrorCode(Staff("admin_system_reset_password", {{"targetId", player.id}})),
              "no_user_login");
}

TEST_F(AdminHandlersTest, SaleOffsNeedAKnownPackAPercentAndDays) {
    struct Case {
        const char* shop;
        Json sale, days;
        const char* error;
    };
    // The refused numbers lie just outside the limits: 0 and 101 percent, 0 and 366 days. The
    // accepted ones sit on them: 100 percent for 365 days, and 1 percent for 1 day. Whole floats
    // count as integers.
    const Case cases[] = {
        {"chip_9", 10, 1, "shop_not_exists"},
        {"chip_1", 0, 1, "invalid_sale"},
        {"chip_1", 101, 1, "invalid_sale"},
        {"chip_1", 10, 0, "invalid_saleDayTime"},
        {"chip_1", 10, 366, "invalid_saleDayTime"},
        {"chip_1", 100.0, 365.0, ""},
        {"gem_1", 1, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shop) + " " + c.sale.dump() + " " + c.days.dump());
        EXPECT_EQ(ErrorCode(Staff("admin_shop_sale_add",
                                  {{"shopId", c.shop}, {"sale", c.sale}, {"saleDayTime", c.days}})),
                  c.error);
    }
    Json sales = Call(player, "shop_sale_get")["scriptData"]["sales"];
    ASSERT_TRUE(sales.contains("chip_1")) << sales.dump();
    // Staff enter a percentage, but players are sent a fraction: 100 becomes 1.0 and 1 becomes
    // 0.01.
    EXPECT_FLOAT_EQ(sales["chip_1"]["percent"].get<float>(), 1.0f);
    EXPECT_EQ(sales["chip_1"]["remainTime"], 365 * DAY_MS);
    EXPECT_FLOAT_EQ(sales["gem_1"]["percent"].get<float>(), 0.01f);
}

TEST_F(AdminHandlersTest, GiftCodesAreClaimedAsCreated) {
    const Json packages = {
        {"packages", {{{"type", "CHIP"}, {"value", 500000}}, {{"type", "GEM"}, {"value", 10}}}}};
    struct Case {
        Json number, days, data;
        const char* error;
    };
    // 0 and 1001 codes are refused, and so is a code that would be expired at once. Packages are
    // checked when the code is made: a type that cannot be given this way or a negative value
    // never gets as far as a claim.
    const Case cases[] = {
        {0, 1, packages, "invalid_numberCode"},
        {1001, 1, packages, "invalid_numberCode"},
        {1, 0, packages, "invalid_expireDayTime"},
        {1, 1, Json{{"packages", {{{"type", "BORDER"}, {"value", 1}}}}}, "invalid_jsonData"},
        {1, 1, Json{{"packages", {{{"type", "CHIP"}, {"value", -5}}}}}, "invalid_jsonData"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorCode(Staff(
                      "admin_gift_code_create",
                      {{"numberCode", c.number}, {"jsonData", c.data}, {"expireDayTime", c.days}})),
                  c.error)
            << c.number << " " << c.data.dump();

    Json codes = Ok("admin_gift_code_create",
                    {{"numberCode", 3.0}, {"jsonData", packages}, {"expireDayTime", 2.0}})["codes"];
    ASSERT_EQ(codes.size(), 3u);
    // Putting the codes into a set drops duplicates, so a size of 3 proves them all different.
    EXPECT_EQ(std::set<Json>(codes.begin(), codes.end()).size(), 3u);
    Actor other = Login("other-device");
    auto claim = [&](Actor& who, const std::string& code) {
        return Call(who, "gift_code_claim", {{"code", code}});
    };
    Json paid = claim(player, codes[0]);
    ASSERT_EQ(ErrorCode(paid), "");
    EXPECT_EQ(paid["scriptData"]["giftPackages"].size(), 2u);
    EXPECT_EQ(Account(player.id).chips, 500000);
    // Another player tries the code, so the refusal comes from the code being spent and not from a
    // second claim by the same player.
    EXPECT_EQ(ErrorCode(claim(other, codes[0])), "gift_code_used_up") << "a one-off code";

    // A global code: upper-cased, once per player, any number of players.
    Ok("admin_gift_code_global_create",
       {{"code", "krvo26"}, {"jsonData", {{"packages", Json::array()}}}, {"expireDayTime", 1}});
    EXPECT_EQ(ErrorCode(claim(player, "KRVO26")), "");
    EXPECT_EQ(ErrorCode(claim(player, "KRVO26")), "gift_code_already_claimed");
    EXPECT_EQ(ErrorCode(claim(other, "KRVO26")), "");
    EXPECT_EQ(ErrorCode(Staff("admin_gift_code_global_create",
                              {{"code", "KRVO26"}, {"jsonData", packages}, {"expireDayTime", 1}})),
              "gift_code_exists");
    // "KRVO5" is one character shorter than the accepted "KRVO26"; the others contain a space or
    // punctuation.
    for (const char* bad : {"KRVO5", "HAS SPACE", "'; DROP"})
        EXPECT_EQ(ErrorCode(Staff("admin_gift_code_global_create",
                                  {{"code", bad}, {"jsonData", packages}, {"expireDayTime", 1}})),
                  "invalid_code")
            << bad;
    // One millisecond past the code's single day. A new player claims it, since the other two
    // already have and could be refused for that reason.
    engine::Clock::AdvanceMs(DAY_MS + 1);
    Actor late = Login("late-device");
    EXPECT_EQ(ErrorCode(claim(late, "KRVO26")), "gift_code_expired");
}

TEST_F(AdminHandlersTest, TransactionsComeNewestFirstAtMostFiftyAPage) {
    // Each change equals its number in the sequence, so the amount in a row tells which
    // transaction it is. The clock steps on to give each its own time.
    for (int i = 1; i <= 60; ++i) {
        engine::Clock::AdvanceMs(10);
        Ok("admin_account_chip_change", {{"targetId", player.id}, {"chipChange", i}});
    }
    struct Case {
        Json page, limit;
        size_t rows;
        int64_t firstChange;
    };
    // With 60 rows and the newest first, page 1 of 50 starts at change 10 and holds the last 10
    // rows; page 1 of 5 starts at 55. A negative page counts as page 0, a limit of 500 is cut to
    // 50, and a page past the end is empty.
    const Case cases[] = {
        {0, 50, 50, 60}, {1, 50, 10, 10}, {-3, 50, 50, 60}, {0, 500, 50, 60},
        {0, 5, 5, 60},   {1, 5, 5, 55},   {9, 50, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page.dump() + " " + c.limit.dump());
        Json rows =
            Ok("admin_transaction_get",
               {{"targetId", player.id}, {"page", c.page}, {"limit", c.limit}})["transactions"];
        ASSERT_EQ(rows.size(), c.rows);
        if (c.rows > 0) {
            EXPECT_EQ(rows[0]["currencyChange"], c.firstChange);
            EXPECT_EQ(rows[0]["type"], "CHIP");
            EXPECT_EQ(rows[0]["userId"], player.id);
        }
    }
    EXPECT_EQ(ErrorCode(Staff("admin_transaction_get",
                              {{"targetId", "nobody"}, {"page", 0}, {"limit", 50}})),
              "user_not_exists");
}

TEST_F(AdminHandlersTest, HouseAdsAreAddedEditedAndDeleted) {
    // The list may already hold ads when the server starts, so the later sizes are compared with
    // this number.
    const size_t seeded = Ok("admin_ads_all")["allAds"].size();
    const Json ad = {{"shortCode", "promo_1"},
                     {"name", "Promo"},
                     {"type", "BIG"},
                     {"link", "https://krvo.example/p"},
                     {"imageLink", "https://krvo.example/p.png"}};
    Ok("admin_ads_add", ad);
    EXPECT_EQ(ErrorCode(Staff("admin_ads_add", ad)), "ads_exists");
    // The short code stays the same because it is the key by which the update finds its ad.
    Json edited = ad;
    edited["name"] = "Promo two";
    edited["type"] = "SMALL";
    Ok("admin_ads_update", edited);
    Json all = Ok("admin_ads_all")["allAds"];
    ASSERT_EQ(all.size(), seeded + 1);
    // The added ad is last in the list and keeps that place after the edit.
    EXPECT_EQ(all.back()["name"], "Promo two");
    EXPECT_EQ(all.back()["type"], "SMALL");
    Ok("admin_ads_delete", {{"shortCode", "promo_1"}});
    EXPECT_EQ(Ok("admin_ads_all")["allAds"].size(), seeded);
    EXPECT_EQ(ErrorCode(Staff("admin_ads_delete", {{"shortCode", "promo_1"}})), "ads_not_found");
}

TEST_F(AdminHandlersTest, InboxMessagesReachOneOrEveryPlayerClaimableOnce) {
    const Json gems = {{"packages", {{{"type", "GEM"}, {"value", 10}}}}};
    Ok("admin_inbox_send",
       {{"toId", player.id}, {"title", "Hello"}, {"message", "For you"}, {"jsonData", gems}});
    auto pushed = PushTo(player, "inbox_add_inbox_message");
    ASSERT_TRUE(pushed);
    // The message id is known to the player only from the push or the inbox, and the claim needs
    // it.
    const std::string inboxId = (*pushed)["data"]["id"];
    EXPECT_EQ((*pushed)["data"]["fromId"], "admin");
    EXPECT_EQ(ErrorCode(Call(player, "inbox_claim", {{"inboxId", inboxId}})), "");
    EXPECT_EQ(ErrorCode(Call(player, "inbox_claim", {{"inboxId", inboxId}})),
              "inbox_already_claimed");
    // 10 and not 20: the second claim was refused and paid nothing.
    EXPECT_EQ(Account(player.id).gems, 10);

    EXPECT_EQ(
        ErrorCode(Staff(
            "admin_inbox_send",
            {{"toId", "0123456789"}, {"title", "Hello"}, {"message", "m"}, {"jsonData", gems}})),
        "user_not_exists");
    // A jsonData without a package list is refused, while an empty list, as in the message to
    // everyone below, is a valid message with nothing to claim.
    EXPECT_EQ(ErrorCode(Staff("admin_inbox_send", {{"toId", player.id},
                                                   {"title", "Hello"},
                                                   {"message", "m"},
                                                   {"jsonData", Json::object()}})),
              "invalid_jsonData");

    Ok("admin_inbox_send_all",
       {{"title", "News"}, {"message", "For all"}, {"jsonData", {{"packages", Json::array()}}}});
    // Staff get the message as well. The player already has "Hello" from above, so "News" at index
    // 0 also shows that the newest comes first.
    for (Actor* who : {&staff, &player}) {
        Json inboxs = Call(*who, "inbox_get")["scriptData"]["inboxs"];
        ASSERT_FALSE(inboxs.empty());
        EXPECT_EQ(inboxs[0]["title"], "News");
        EXPECT_EQ(inboxs[0]["packages"], Json::array());
    }
}

TEST_F(AdminHandlersTest, WorldChatLeaderboardsAndTheDiceLock) {
    // The player joins the world room first, so that the line staff send next is pushed to this
    // connection.
    ASSERT_EQ(ErrorCode(Call(player, "global_chat_join")), "");
    Ok("admin_global_chat", {{"message", "Server maintenance at 10"}});
    auto line = PushTo(player, "global_chat_receviced_msg");
    ASSERT_TRUE(line);
    EXPECT_EQ((*line)["data"]["message"], "Server maintenance at 10");
    EXPECT_EQ((*line)["data"]["fromId"], "admin");

    SetChips(player.id, 99999);
    // Asks anew on each call, so the list read after the removal shows the removal.
    auto top = [&] {
        return Call(player, "leaderboard_get",
                    {{"leaderboardId", "topchip"}})["scriptData"]["leaderboards"];
    };
    ASSERT_EQ(top()[0]["userId"], player.id);
    Ok("admin_leaderboard_user_remove", {{"leaderboardId", "topchip"}, {"targetId", player.id}});
    for (const Json& row : top())
        EXPECT_NE(row["userId"], player.id);
    // The id must name one leaderboard; "all" is not taken as a way to clear a player from every
    // list.
    EXPECT_EQ(ErrorCode(Staff("admin_leaderboard_user_remove",
                              {{"leaderboardId", "all"}, {"targetId", player.id}})),
              "invalid_leaderboardId");

    auto remain = [&] {
        return Call(player, "baucua_check_unlock")["scriptData"]["remainTime"].get<int64_t>();
    };
    Ok("admin_baucua_set_open", {{"dayTime", 2.0}});
    EXPECT_EQ(remain(), 2 * DAY_MS);
    // The store keeps the moment of opening, as text in UTC milliseconds, and not the days that
    // were entered. The remaining time is worked out from it on request.
    EXPECT_EQ(server->Store().Value("baucua_unlock_at"),
              std::to_string(engine::Clock::NowUtcMs() + 2 * DAY_MS));
    // 0 days opens it at once, even though a lock of 2 days was set just before.
    Ok("admin_baucua_set_open", {{"dayTime", 0}});
    EXPECT_EQ(remain(), 0);
    EXPECT_EQ(ErrorCode(Staff("admin_baucua_set_open", {{"dayTime", -1}})), "invalid_dayTime");
}

TEST_F(AdminHandlersTest, ThePiggyBankAndTheAgencyMark) {
    // Written straight into the books to start from a known state. "banked" is kept there but is
    // not part of the staff reply, which holds just the other two.
    devserver::ServiceBooks::SetPlayerValue(server->Store(), "saveMoney", player.id,
                                            Json{{"current", 4000}, {"level", 2}, {"banked", 7}});
    Json bank = Ok("admin_save_money_get", {{"targetId", player.id}});
    EXPECT_EQ(bank["saveMoneyData"], (Json{{"current", 4000}, {"level", 2}}));
    Json claimed = Ok("admin_save_money_claim", {{"targetId", player.id}});
    // A claim by staff pays the player: the 4000 move to the player's chips and the bank's current
    // amount goes back to 0.
    EXPECT_EQ(claimed["saveMoneyPackage"][0]["value"], 4000);
    EXPECT_EQ(Account(player.id).chips, 4000);
    EXPECT_EQ(Ok("admin_save_money_get", {{"targetId", player.id}})["saveMoneyData"]["current"], 0);

    Ok("admin_agency_set",
       {{"targetId", player.id}, {"isAgency", true}, {"levelAgency", 2.0}, {"bonusAgency", 0.05}});
    Json profile = Profile(player.id);
    EXPECT_EQ(profile["isAgency"], true);
    EXPECT_EQ(profile["agency"]["levelAgency"], 2);
    // The bonus is a fraction, so 0.05 is kept as it was sent, while 2.0 is out of range and
    // refused.
    EXPECT_DOUBLE_EQ(profile["agency"]["bonusAgency"].get<double>(), 0.05);
    EXPECT_EQ(ErrorCode(Staff("admin_agency_set", {{"targetId", player.id},
                                                   {"isAgency", true},
                                                   {"levelAgency", 1},
                                                   {"bonusAgency", 2.0}})),
              "invalid_bonusAgency");
}

}  // namespace
