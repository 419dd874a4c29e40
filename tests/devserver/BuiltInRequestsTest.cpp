/*
 * Drives a running local backend through client connections and checks its account requests:
 * device and user-name logins, password changes, bans, removal and restore, configuration and
 * language records. Most tests sign in, send a request, and then compare the reply's error code
 * with what the store or the token verifier says afterwards. An empty error code means success
 * throughout. Session state belongs to the connection, so tests about two players open two
 * clients. Time is moved by hand, and restarts are made by destroying the server and starting it
 * again, with clients let go first. The later fixtures change only the server's options.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "WebServiceTestSupport.h"
#include "devserver/webservice/DefaultConfig.h"
#include "platform/engine/Log.h"

namespace {

using namespace wstest;

// The device id alone decides the account, so a second login gives the same userId. The access
// token is new on each login, and an empty device id is refused rather than given an account.
TEST_F(ServerTest, DeviceLoginKeepsOneAccountPerDevice) {
    auto client = Connect();
    Json first = client->DeviceLogin("device-A");
    Json again = client->DeviceLogin("device-A");
    Json other = client->DeviceLogin("device-B");
    EXPECT_EQ(first["userId"], again["userId"]);
    EXPECT_NE(first["userId"], other["userId"]);
    EXPECT_NE(first["accessToken"], again["accessToken"]);
    EXPECT_TRUE(first["newPlayer"].get<bool>());
    EXPECT_NE(first["displayName"].get<std::string>().find("#guest"), std::string::npos);
    EXPECT_EQ(ErrorCode(client->DeviceLogin("")), "invalid_deviceId");
}

TEST_F(ServerTest, UserNameRegistrationAndLogin) {
    auto client = Connect();
    // Sends one request and waits for its reply; the class names start with a dot.
    auto call = [&](const char* cls, Json members) {
        return client->Call(Request(cls, members));
    };
    Json reg =
        call(".RegistrationRequest", {{"userName", "Ann@Example.com"}, {"password", "secret1"}});
    ASSERT_EQ(ErrorCode(reg), "");
    EXPECT_TRUE(reg.contains("accessToken"));

    struct Case {
        const char* name;
        Json members;
        const char* code;
    };
    const Case cases[] = {
        {"right password, other case and blanks",
         {{"userName", "  ann@example.com "}, {"password", "secret1"}},
         ""},
        {"wrong password",
         {{"userName", "ann@example.com"}, {"password", "secret2"}},
         "password_not_correct"},
        {"unknown user",
         {{"userName", "bob@example.com"}, {"password", "secret1"}},
         "user_not_exists"},
        {"no password", {{"userName", "ann@example.com"}}, "invalid_password"},
        {"no user name", {{"password", "secret1"}}, "invalid_userName"},
    };
    for (const auto& c : cases) {
        Json reply = call(".AuthenticationRequest", c.members);
        EXPECT_EQ(ErrorCode(reply), c.code) << c.name;
        // Success alone is not enough: the login must lead to the account that was registered, not
        // to a new one.
        if (std::string(c.code).empty()) {
            EXPECT_EQ(reply["userId"], reg["userId"]) << c.name;
        }
    }
    // The name is taken even though it was registered with capitals, so registration compares
    // names the way login does.
    EXPECT_EQ(ErrorCode(call(".RegistrationRequest",
                             {{"userName", "ann@example.com"}, {"password", "another"}})),
              "user_name_existed");
    EXPECT_EQ(ErrorCode(call(".RegistrationRequest", {{"userName", "c@x"}, {"password", "123"}})),
              "invalid_password");
    // Four characters are the least, counted as characters, not bytes.
    EXPECT_EQ(ErrorCode(call(".RegistrationRequest", {{"userName", "d@x"}, {"password", "1234"}})),
              "");
    // Three characters that take more than four bytes in UTF-8. A length check on bytes would let
    // this password through.
    EXPECT_EQ(ErrorCode(call(".RegistrationRequest", {{"userName", "e@x"}, {"password", "ạảã"}})),
              "invalid_password");
}

// Registration leaves the connection signed in, which the change request relies on. Each refused
// change must leave the first password in force, because the later successful change still gives
// it as oldPassword.
TEST_F(ServerTest, PasswordChangeNeedsTheCurrentPassword) {
    auto client = Connect();
    auto call = [&](const char* cls, Json members) {
        return client->Call(Request(cls, members));
    };
    ASSERT_EQ(ErrorCode(call(".RegistrationRequest",
                             {{"userName", "pat@x.org"}, {"password", "first-pass"}})),
              "");
    // Leaving oldPassword out gives the same refusal as a wrong one; being signed in does not
    // replace it.
    EXPECT_EQ(ErrorCode(call(".ChangeUserDetailsRequest", {{"password", "second-pass"}})),
              "password_not_correct");
    EXPECT_EQ(ErrorCode(call(".ChangeUserDetailsRequest",
                             {{"password", "second-pass"}, {"oldPassword", "wrong"}})),
              "password_not_correct");
    EXPECT_EQ(ErrorCode(call(".ChangeUserDetailsRequest",
                             {{"password", "second-pass"}, {"oldPassword", "first-pass"}})),
              "");
    // Checks both sides of the change: the old password stops working and the new one starts.
    EXPECT_EQ(ErrorCode(call(".AuthenticationRequest",
                             {{"userName", "pat@x.org"}, {"password", "first-pass"}})),
              "password_not_correct");
    EXPECT_EQ(ErrorCode(call(".AuthenticationRequest",
                             {{"userName", "pat@x.org"}, {"password", "second-pass"}})),
              "");
}

TEST_F(ServerTest, LinkingAUserNameToADevicePlayer) {
    auto client = Connect();
    Json device = client->DeviceLogin("link-device");
    auto change = [&](Json members) {
        return client->Call(Request(".ChangeUserDetailsRequest", members));
    };
    // A device account has no user name yet, so a password on its own has nothing to belong to.
    // The name without a password is refused as well; linking takes both together.
    EXPECT_EQ(ErrorCode(change({{"password", "abcdef"}})), "no_user_name");
    EXPECT_EQ(ErrorCode(change({{"userName", "dev@x.org"}})), "invalid_password");
    // No oldPassword is sent here, since the account has no password until this call sets one.
    EXPECT_EQ(ErrorCode(change({{"userName", "dev@x.org"}, {"password", "abcdef"}})), "");
    Json login = client->Call(
        Request(".AuthenticationRequest", {{"userName", "dev@x.org"}, {"password", "abcdef"}}));
    // Linking adds a second way into the same account, so the user-name login must return the
    // device player's id.
    EXPECT_EQ(login["userId"], device["userId"]);

    // A separate connection signed in as someone else, so the refusals below are about whose name
    // and account it is, not about a missing session.
    auto stranger = Connect();
    stranger->DeviceLogin("stranger-device");
    EXPECT_EQ(
        ErrorCode(stranger->Call(Request(".ChangeUserDetailsRequest",
                                         {{"userName", "dev@x.org"}, {"password", "zzzzzz"}}))),
        "user_name_existed");
    // Carrying an account over is only for its own signed-in owner.
    EXPECT_EQ(
        ErrorCode(stranger->Call(Request(
            ".RegistrationRequest",
            {{"userName", "new@x.org"}, {"password", "abcdef"}, {"accountId", device["userId"]}}))),
        "not_allowed");
}

TEST_F(ServerTest, SignedInRequestsNeedASession) {
    auto client = Connect();
    // The password sent with each class does not matter to the outcome: all three are refused for
    // the missing session.
    for (const char* cls :
         {".ChangeUserDetailsRequest", ".RemovePlayerDataRequest", ".BanPlayerRequest"}) {
        EXPECT_EQ(ErrorCode(client->Call(Request(cls, {{"password", "abcdef"}}))),
                  "not_authenticated")
            << cls;
    }
    // This request is judged on its token even without a session, so the answer differs from the
    // not_authenticated above.
    EXPECT_EQ(
        ErrorCode(client->Call(Request(".FacebookConnectRequest",
                                       {{"accessToken", "fb"}, {"linkToCurrentPlayer", false}}))),
        "facebook_token_invalid");
}

TEST_F(ServerTest, BanNeedsTheAdminRightAndStopsLogins) {
    auto target = Connect();
    Json victim = target->DeviceLogin("victim-device");
    auto staff = Connect();
    Json admin = staff->DeviceLogin("staff-device");
    Json ban = Request(".BanPlayerRequest",
                       {{"targetId", victim["userId"]}, {"message", "cheating"}, {"time", 60000}});
    // The request itself is well formed, so the refusal comes from the missing right. The same
    // staff connection is used after the right is granted.
    EXPECT_EQ(ErrorCode(staff->Call(ban)), "not_allowed");
    // Granting the right in the store takes effect for the session already open; staff does not
    // sign in again.
    server->Store().SetAdmin(admin["userId"].get<std::string>(), true);
    // The 32-bit float form of the number is accepted too.
    Json floatBan =
        Request(".BanPlayerRequest",
                {{"targetId", victim["userId"]}, {"message", "cheating"}, {"time", 60000.0}});
    EXPECT_EQ(ErrorCode(staff->Call(floatBan)), "");
    // The banned player is still connected and is told at once, with the full 60000 ms remaining.
    auto push = target->WaitFor(
        [](const Json& f) { return f.value("messageKey", "") == "system_player_ban_msg"; });
    ASSERT_TRUE(push);
    EXPECT_EQ((*push)["data"]["remainTime"], 60000);

    // Moves the engine's clock instead of waiting. After 10000 of the 60000 ms the refused login
    // must report 50000 left.
    engine::Clock::AdvanceMs(10000);
    Json refused = target->DeviceLogin("victim-device");
    ASSERT_EQ(ErrorCode(refused), "player_banned");
    EXPECT_EQ(refused["error"]["id"], victim["userId"]);
    EXPECT_EQ(refused["error"]["messageBan"], "cheating");
    EXPECT_EQ(refused["error"]["remainTime"], 50000);
    // The token handed out before the ban stops verifying too, so it cannot be used to go around
    // the refused login.
    EXPECT_FALSE(server->Verifier().Verify(victim["accessToken"].get<std::string>()));

    // 10000 + 50000 brings the clock to the full 60000 ms, and the login passes again without
    // anyone lifting the ban.
    engine::Clock::AdvanceMs(50000);
    EXPECT_EQ(ErrorCode(target->DeviceLogin("victim-device")), "");
}

// Removal marks the account as deleted and gives out a code; the same account comes back when its
// current code is given. Each step depends on the one before, as every new offer makes the
// previous code useless.
TEST_F(ServerTest, RemovedDataComesBackOnlyWithItsCode) {
    auto client = Connect();
    Json login = client->DeviceLogin("removed-device");
    Json removed = client->Call(Request(".RemovePlayerDataRequest"));
    ASSERT_EQ(ErrorCode(removed), "");
    std::string code = removed["scriptData"]["restoreCode"];
    // Removal ends both the token and the open session, so the next request on this connection is
    // not authenticated.
    EXPECT_FALSE(server->Verifier().Verify(login["accessToken"].get<std::string>()));
    EXPECT_EQ(ErrorCode(client->Call(Event("account_get"))), "not_authenticated");

    // Needs no session: the removed player cannot have one, and the account is named by its id
    // with the code as proof.
    auto restore = [&](const std::string& c) {
        return client->Call(Request(".RestorePlayerDataRequest",
                                    {{"targetId", login["userId"]}, {"restoreCode", c}}));
    };
    // Within its restore period the device is offered the restore with a fresh code, which
    // replaces the first one.
    Json offered = client->DeviceLogin("removed-device");
    EXPECT_EQ(ErrorCode(offered), "authenticate_error_player_temple_removed");
    // The offer carries the account's id beside the code, which are the two things a restore
    // request needs.
    EXPECT_EQ(offered["error"]["targetId"], login["userId"]);
    EXPECT_EQ(ErrorCode(restore(code)), "restore_not_allowed");
    code = offered["error"]["restoreCode"];
    // A wrong guess does not use up the current code, as the next line still succeeds with it.
    EXPECT_EQ(ErrorCode(restore("wrong-code")), "restore_not_allowed");
    EXPECT_EQ(ErrorCode(restore(code)), "");
    // The code works once; the account is no longer waiting for a restore.
    EXPECT_EQ(ErrorCode(restore(code)), "restore_not_allowed");
    auto account = server->Store().AccountById(login["userId"].get<std::string>());
    ASSERT_TRUE(account);
    EXPECT_FALSE(account->deleted);
}

TEST_F(ServerTest, ConfigurationRecordsByShortCode) {
    // Two records are stored here but the full list is only one longer than the defaults, so one
    // of them stands in place of a default with the same name.
    server->Store().SetConfig("MaintenanceConfig", R"({"isMaintenance":false})");
    server->Store().SetConfig("AppConfig", R"({"tables":[1,2]})");
    auto client = Connect();
    Json all = client->Call(Request(".ConfigRequest"));
    // The stored records come with the default records of a local deployment.
    EXPECT_EQ(all["scriptData"].size(), devserver::DefaultConfig().size() + 1);
    EXPECT_EQ(all["scriptData"]["AppConfig"]["tables"][1], 2);
    Json one = client->Call(Request(".ConfigRequest", {{"shortCode", "MaintenanceConfig"}}));
    // A single record still comes keyed by its short code, in the same shape as the full list, so
    // a reader can treat both alike.
    EXPECT_EQ(one["scriptData"], Json::parse(R"({"MaintenanceConfig":{"isMaintenance":false}})"));
    EXPECT_EQ(ErrorCode(client->Call(Request(".ConfigRequest", {{"shortCode", "Nope"}}))),
              "config_not_found");
}

TEST_F(ServerTest, LanguagePackageOnlyWhenTheVersionDiffers) {
    server->Store().SetValue("language",
                             R"({"version":"3","languages":{"OK":{"vn":"Đồng ý","en":"OK"}}})");
    auto client = Connect();
    // An equal version gives an empty object and not an error, which tells the client to keep the
    // package it has.
    Json same = client->Call(Request(".LanguageRequest", {{"version", "3"}}));
    EXPECT_EQ(same["scriptData"], Json::object());
    Json older = client->Call(Request(".LanguageRequest", {{"version", "2"}}));
    EXPECT_EQ(older["scriptData"]["version"], "3");
    EXPECT_EQ(older["scriptData"]["languages"]["OK"]["vn"], "Đồng ý");
}

// The accounts and the session tokens are kept on disk, not only in the running server. The login
// reply is held outside the inner block so that its token can be tried against the second server.
TEST_F(ServerTest, RecordsAndSessionsSurviveARestart) {
    Json login;
    {
        auto client = Connect();
        login = client->DeviceLogin("persistent-device");
    }
    // The old server is fully gone before the new one starts on the same data. The client went out
    // of scope earlier for the same reason: it belongs to the first server.
    server.reset();
    StartServer();
    auto client = Connect();
    // Reconnecting with the old token shows the session itself survived; the device login after it
    // shows the account did.
    EXPECT_EQ(ErrorCode(client->Call(
                  Request(".ReconnectRequest", {{"accessToken", login["accessToken"]}}))),
              "");
    EXPECT_EQ(client->DeviceLogin("persistent-device")["userId"], login["userId"]);
}

// The verifier turns an access token into the account as the store holds it now, so chips and gems
// changed after the login must show. Empty and made-up tokens give no account.
TEST_F(ServerTest, VerifierGivesTheBackendsOwnAccount) {
    auto client = Connect();
    Json login = client->DeviceLogin("verified-device");
    auto& db = server->Store().Db();
    {
        // The lock covers only the update; the block releases it before the verifier is asked.
        auto lock = db.Lock();
        devserver::Statement s(db,
                               "UPDATE accounts SET chips = 123456789012, gems = 7 WHERE id = ?1");
        s.Bind(1, login["userId"].get<std::string>()).Run();
    }
    auto account = server->Verifier().Verify(login["accessToken"].get<std::string>());
    ASSERT_TRUE(account);
    EXPECT_EQ(account->id, login["userId"]);
    EXPECT_EQ(account->name, login["displayName"]);
    // The amount is larger than 32 bits can hold, so a narrower type anywhere on the way would
    // change it.
    EXPECT_EQ(account->chips, 123456789012);
    EXPECT_EQ(account->gems, 7);
    EXPECT_FALSE(server->Verifier().Verify(""));
    EXPECT_FALSE(server->Verifier().Verify("forged"));
}

TEST(WebServiceStorePasswords, HashesAreSaltedAndChecked) {
    testing_support::TempFolder folder;
    devserver::WebServiceStore store(folder.Path(), 1000);
    std::string a = store.HashPassword("hunter22");
    std::string b = store.HashPassword("hunter22");
    // The same password gives two different texts because each hash has its own salt. Stored
    // hashes can therefore not be compared with each other, only checked with CheckPassword.
    EXPECT_NE(a, b);
    EXPECT_EQ(a.find("hunter22"), std::string::npos);
    // CheckPassword is called without a store, so all it needs besides the password must be in the
    // stored text.
    EXPECT_TRUE(devserver::WebServiceStore::CheckPassword("hunter22", a));
    EXPECT_FALSE(devserver::WebServiceStore::CheckPassword("hunter23", a));
    // Damaged stored texts must count as a wrong password and not throw: an empty one, one without
    // fields, a count that is not a number, a field that is not hexadecimal, and a last field of
    // only two bytes.
    for (const char* bad : {"", "plain", "pbkdf2-sha256$", "pbkdf2-sha256$x$00$00",
                            "pbkdf2-sha256$10$zz$00", "pbkdf2-sha256$10$00$0011"})
        EXPECT_FALSE(devserver::WebServiceStore::CheckPassword("hunter22", bad)) << bad;
}

}  // namespace

namespace {

using namespace wstest;

// Lets a test choose the package file. The path is still empty when the first server starts, so a
// test sets it and then restarts the server.
class LanguageFileTest : public ServerTest {
protected:
    // Asked again on a restart, which is how a path set in the middle of a test reaches the next
    // server.
    devserver::WebServiceOptions Options() override {
        auto o = ServerTest::Options();
        o.languagePackagePath = languageFile;
        return o;
    }
    std::filesystem::path languageFile;
};

TEST_F(LanguageFileTest, ServesThePackageFileAndRefusesABrokenOne) {
    auto file = folder.Path() / "package.json";
    {
        // The block closes the stream, so the whole text is in the file before the server reads
        // it.
        std::ofstream out(file);
        out << R"({"version":"7","languages":{"HELLO":{"vn":"Xin chào","en":"Hello"}}})";
    }
    languageFile = file;
    // The package is read when a server starts, so the new path has no effect until this restart.
    server.reset();
    StartServer();
    auto client = Connect();
    Json reply = client->Call(Request(".LanguageRequest", {{"version", "6"}}));
    EXPECT_EQ(reply["scriptData"]["version"], "7");
    EXPECT_EQ(reply["scriptData"]["languages"]["HELLO"]["en"], "Hello");
    client.reset();

    {
        // Opening the stream again replaces the first package. The version is now a number and the
        // languages a list, where the usable package had a string and an object.
        std::ofstream out(file);
        out << R"({"version":8,"languages":[]})";
    }
    // Must exist before the restart, since the message is written while the server starts.
    engine::LogCapture log;
    server.reset();
    StartServer();
    EXPECT_TRUE(log.Contains("language package not usable"));
    auto again = Connect();
    // The package stored by the earlier start is still served, so a broken file costs the update
    // but not the texts. Version 6 is sent because an equal version would bring an empty answer.
    EXPECT_EQ(again->Call(Request(".LanguageRequest", {{"version", "6"}}))["scriptData"]["version"],
              "7");
}

// Checks the package file in the source tree itself, so an edit that breaks its shape fails here.
// Constructing the server is enough to load it, so no client is needed.
TEST(LanguagePackageFile, TheShippedPackageIsUsable) {
    testing_support::TempFolder folder;
    devserver::WebServiceOptions o;
    // Port 0 lets the system choose a free one, so the test does not collide with a running
    // server.
    o.port = 0;
    o.dataDir = folder.Path();
    o.passwordIterations = 1000;
    o.languagePackagePath =
        std::filesystem::path(KRVO_SOURCE_DIR) / "devserver/data/language_package.json";
    engine::LogCapture log;
    devserver::WebServiceServer server(o);
    // Checked besides the stored value, as a refused file is reported in the log and does not stop
    // the server.
    EXPECT_FALSE(log.Contains("not usable"));
    auto stored = server.Store().Value("language");
    ASSERT_TRUE(stored);
    EXPECT_TRUE(Json::parse(*stored)["languages"].is_object());
}

}  // namespace

namespace {

using namespace wstest;

// Gives new guests 5000 chips through the server's options, leaving the other tests at the
// default.
class GuestChipsTest : public ServerTest {
protected:
    devserver::WebServiceOptions Options() override {
        auto o = ServerTest::Options();
        o.guestChips = 5000;
        return o;
    }
};

TEST_F(GuestChipsTest, OnlyANewGuestAccountStartsWithTheChips) {
    auto client = Connect();
    Json first = client->DeviceLogin("device-A");
    const std::string id = first["userId"].get<std::string>();
    EXPECT_EQ(server->Store().AccountById(id)->chips, 5000);
    // The second login finds the account already there. The balance must be 5000 and not 10000, or
    // a guest could collect chips by signing in again.
    Json again = client->DeviceLogin("device-A");
    EXPECT_EQ(again["userId"], first["userId"]);
    EXPECT_EQ(server->Store().AccountById(id)->chips, 5000) << "a returning guest gets none";
}

}  // namespace
