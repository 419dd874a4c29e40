/*
 * Checks the ways to sign in (device, user name, Facebook), linking them to a player, password
 * changes, and the answers for banned and removed accounts. Each operation ends in either a
 * success or an error callback; the fixture turns that pair into an optional error object, so a
 * test reads as a list of expected outcomes. The same client session is used throughout a test, so
 * each successful login replaces the player that later steps act on. Time is a set clock that the
 * tests move by hand to reach expiry dates.
 */
#include "backend/AuthenticationManager.h"

#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "backend/AccountManager.h"
#include "backend/SystemService.h"
#include "platform/engine/Clock.h"
#include "platform/services/FacebookGraph.h"

namespace {

using namespace backendtest;
using krvo::AuthenticationManager;

// Wraps the asynchronous calls so that each helper returns only when its operation has finished.
class AuthenticationTest : public ServiceTest {
protected:
    void SetUp() override {
        // Set before the base SetUp, so the server and client started there already see the fixed
        // time.
        engine::Clock::Set(1'800'000'000'000);
        ServiceTest::SetUp();
    }
    void TearDown() override {
        ServiceTest::TearDown();
        // Put back last, so that later tests in the process do not run on a stopped clock.
        engine::Clock::UseSystem();
    }

    AuthenticationManager& Auth() { return AuthenticationManager::Instance(); }

    // Runs one operation; none on success, else the error object's JSON.
    std::optional<Json> Outcome(
        const std::function<void(AuthenticationManager::Callback,
                                 AuthenticationManager::ErrorObjectCallback)>& operation) {
        // Both callbacks set it. If neither runs, the check on the pump fails the test, although
        // the returned value alone would look like a success.
        bool done = false;
        std::optional<Json> error;
        operation([&] { done = true; },
                  [&](const krvo::QxData& e) {
                      // Copied out, since the reference is only given for the length of the
                      // callback.
                      error = e.Node();
                      done = true;
                  });
        EXPECT_TRUE(Pump([&] { return done; }));
        return error;
    }

    // Empty after a success as well as for an error without a code, so an unexpected success does
    // not match an expected code.
    std::string Code(const std::optional<Json>& error) {
        return error ? error->value("code", std::string()) : std::string();
    }

    std::optional<Json> Register(const std::string& user, const std::string& password) {
        return Outcome([&](auto ok, auto fail) { Auth().TRegister(user, password, ok, fail); });
    }
    std::optional<Json> Login(const std::string& user, const std::string& password) {
        return Outcome(
            [&](auto ok, auto fail) { Auth().TLoginUserName(user, password, ok, fail); });
    }
    // Returns the outcome of the login, not the account's id; SignedInId gives that.
    std::optional<Json> DeviceLogin() {
        return Outcome([&](auto ok, auto fail) { Auth().TLoginDeviceId(ok, fail); });
    }
    std::optional<Json> Facebook(const std::string& token, bool link) {
        return Outcome([&](auto ok, auto fail) {
            if (link)
                Auth().TLinkFacebook(token, ok, fail);
            else
                Auth().TLoginFacebook(token, ok, fail);
        });
    }

    // Loads the account anew, so the id is the backend's view of the current session and not what
    // an earlier login left in MyAccount.
    std::string SignedInId() {
        bool done = false;
        krvo::AccountManager::Instance().UpdateMyAccount([&](const auto&) { done = true; }, {});
        EXPECT_TRUE(Pump([&] { return done; }));
        return krvo::AccountManager::Instance().MyAccount.Id();
    }

    // Removes whichever account is signed in at the moment. A refusal has no callback here and
    // comes back as false.
    bool RemoveAccount() {
        bool done = false;
        krvo::SystemService::Instance().RemoveAccount([&] { done = true; }, {});
        return Pump([&] { return done; });
    }
};

TEST_F(AuthenticationTest, ALoginStoresTheSessionToken) {
    EXPECT_EQ(DeviceLogin(), std::nullopt);
    EXPECT_FALSE(client->AccessToken().empty());
    // The session token belongs to the client. HasToken stays false after a device login, so it
    // does not tell whether a session exists.
    EXPECT_FALSE(Auth().HasToken());
}

TEST_F(AuthenticationTest, LoginFailuresCarryTheCodesTheControllerMaps) {
    ASSERT_EQ(Register("lan@x.org", "secret-1"), std::nullopt);
    EXPECT_EQ(Code(Register("lan@x.org", "secret-2")), AuthenticationManager::USER_EXISTED);
    EXPECT_EQ(Code(Login("nobody@x.org", "secret-1")), AuthenticationManager::USER_NOT_EXIST);
    EXPECT_EQ(Code(Login("lan@x.org", "wrong-one")), AuthenticationManager::WRONG_PASSWORD);
    // Spaces around the user name and the case of its letters do not matter.
    EXPECT_EQ(Login("  LAN@x.org ", "secret-1"), std::nullopt);
}

TEST_F(AuthenticationTest, ABannedPlayerGetsTheWholeBanInTheErrorObject) {
    ASSERT_EQ(DeviceLogin(), std::nullopt);
    std::string id = SignedInId();
    // Ends 90 s after the set time. As the clock stands still, the remaining time can be compared
    // exactly.
    server->Store().SetBan(id, engine::Clock::NowUtcMs() + 90'000, "spam");
    auto error = DeviceLogin();
    ASSERT_TRUE(error);
    EXPECT_EQ(Code(error), AuthenticationManager::USER_BANNED);
    // The error object carries all that a ban notice needs, since a refused login leaves no
    // session to ask with.
    EXPECT_EQ((*error)["id"], id);
    EXPECT_EQ((*error)["messageBan"], "spam");
    EXPECT_EQ((*error)["remainTime"], 90'000);
}

// Goes through both ends of a removal: restored in time, the device gets its old account back;
// after the period, the next login creates a new one.
TEST_F(AuthenticationTest, ARemovedAccountOffersItsRestoreThenStartsAfresh) {
    ASSERT_EQ(DeviceLogin(), std::nullopt);
    std::string id = SignedInId();
    ASSERT_TRUE(RemoveAccount());

    engine::Clock::Set(engine::Clock::NowUtcMs() + 1000);
    auto error = DeviceLogin();
    ASSERT_TRUE(error);
    EXPECT_EQ(Code(error), "authenticate_error_player_temple_removed");
    EXPECT_EQ((*error)["targetId"], id);
    ASSERT_TRUE((*error)["restoreCode"].is_string());
    // Still positive one second after the removal, so the restore below is in time.
    EXPECT_GT((*error)["remainRestoreExpireTime"].get<int64_t>(), 0);

    bool restored = false;
    // The id and the code both come from the refused login, the only place where the client learns
    // them.
    krvo::SystemService::Instance().RestoreAccount(id, (*error)["restoreCode"].get<std::string>(),
                                                   [&] { restored = true; }, {});
    ASSERT_TRUE(Pump([&] { return restored; }));
    ASSERT_EQ(DeviceLogin(), std::nullopt);
    EXPECT_EQ(SignedInId(), id);

    // Past the restore period the device gets a new account.
    ASSERT_TRUE(RemoveAccount());
    // This is 2,678,400,000 ms, too large for a 32-bit int, hence the LL on the first factor.
    engine::Clock::Set(engine::Clock::NowUtcMs() + 31LL * 24 * 3600 * 1000);
    ASSERT_EQ(DeviceLogin(), std::nullopt);
    EXPECT_NE(SignedInId(), id);
}

// A wrong password gets the same answer as an unknown user name, so only the owner learns of the
// removal. After the restore period the correct password gives a final error, whereas a device
// login starts a new account.
TEST_F(AuthenticationTest, ARemovedUserNameAccountNeedsItsPasswordToBeTold) {
    ASSERT_EQ(Register("minh@x.org", "secret-1"), std::nullopt);
    ASSERT_TRUE(RemoveAccount());
    EXPECT_EQ(Code(Login("minh@x.org", "guessing")), AuthenticationManager::USER_NOT_EXIST);
    EXPECT_EQ(Code(Login("minh@x.org", "secret-1")), "authenticate_error_player_temple_removed");
    engine::Clock::Set(engine::Clock::NowUtcMs() + 31LL * 24 * 3600 * 1000);
    EXPECT_EQ(Code(Login("minh@x.org", "secret-1")), "authenticate_error_player_removed");
}

TEST_F(AuthenticationTest, FacebookTokensAreCheckedWithTheStandIn) {
    auto& graph = platform::LocalFacebookGraph::Shared();
    EXPECT_EQ(Code(Facebook("made-up-token", false)), "facebook_token_invalid");

    std::string token = graph.IssueToken({"fb-100", "Thu"});
    ASSERT_EQ(Facebook(token, false), std::nullopt);
    std::string first = SignedInId();
    EXPECT_TRUE(krvo::AccountManager::Instance().MyAccount.IsFacebook());
    EXPECT_EQ(krvo::AccountManager::Instance().MyAccount.name, "Thu");
    // The same Facebook user comes back to the same account.
    ASSERT_EQ(Facebook(graph.IssueToken({"fb-100", "Thu"}), false), std::nullopt);
    EXPECT_EQ(SignedInId(), first);

    std::string expiring = graph.IssueToken({"fb-100", "Thu"}, 1000);
    // Moves the clock by exactly the token's lifetime of 1000 ms: it is already invalid at that
    // moment, not one tick later.
    engine::Clock::Set(engine::Clock::NowUtcMs() + 1000);
    EXPECT_EQ(Code(Facebook(expiring, false)), "facebook_token_invalid");
}

// The first account owns fb-1, so linking it to the guest is refused. The free fb-2 is accepted,
// and the guest keeps its id.
TEST_F(AuthenticationTest, LinkingFacebookAddsItToTheCurrentPlayerOnly) {
    auto& graph = platform::LocalFacebookGraph::Shared();
    ASSERT_EQ(Facebook(graph.IssueToken({"fb-1", "One"}), false), std::nullopt);
    ASSERT_EQ(DeviceLogin(), std::nullopt);
    std::string guest = SignedInId();
    EXPECT_FALSE(krvo::AccountManager::Instance().MyAccount.IsFacebook());
    EXPECT_EQ(Code(Facebook(graph.IssueToken({"fb-1", "One"}), true)), "facebook_already_linked");
    ASSERT_EQ(Facebook(graph.IssueToken({"fb-2", "Two"}), true), std::nullopt);
    EXPECT_EQ(SignedInId(), guest);
    EXPECT_EQ(krvo::AccountManager::Instance().MyAccount.externalIds.FB, "fb-2");

    // The two requests differ only in linkToCurrentPlayer.
    std::vector<std::string> flags;
    for (const auto& f : server->Received()) {
        if (f.requestClass != ".FacebookConnectRequest")
            continue;
        Json frame = Json::parse(f.text);
        flags.push_back(frame["linkToCurrentPlayer"].dump());
        // Fixes the number of fields too, so an extra one sent by only one of the two operations
        // would be noticed.
        EXPECT_EQ(frame.size(), 4u);
    }
    // One login, then two links. The refused link is listed as well, because these are requests
    // and not results.
    EXPECT_EQ(flags, (std::vector<std::string>{"false", "true", "true"}));
}

TEST_F(AuthenticationTest, APasswordChangeNeedsTheCurrentPasswordAndSendsNoUserName) {
    ASSERT_EQ(Register("hoa@x.org", "secret-1"), std::nullopt);
    // The refused attempt must leave the old password in force, which the next change relies on.
    EXPECT_EQ(Code(Outcome([&](auto ok, auto fail) {
                  Auth().TChangePassword("not-it", "secret-2", ok, fail);
              })),
              AuthenticationManager::WRONG_PASSWORD);
    EXPECT_EQ(Outcome([&](auto ok, auto fail) {
                  Auth().TChangePassword("secret-1", "secret-2", ok, fail);
              }),
              std::nullopt);
    EXPECT_EQ(Code(Login("hoa@x.org", "secret-1")), AuthenticationManager::WRONG_PASSWORD);
    EXPECT_EQ(Login("hoa@x.org", "secret-2"), std::nullopt);
    for (const auto& f : server->Received()) {
        if (f.requestClass == ".ChangeUserDetailsRequest") {
            // The key has to be missing altogether; an empty user name would fail this check too.
            EXPECT_FALSE(Json::parse(f.text).contains("userName")) << f.text;
        }
    }
}

TEST_F(AuthenticationTest, LinkingAUserNameToAGuest) {
    ASSERT_EQ(DeviceLogin(), std::nullopt);
    std::string guest = SignedInId();
    EXPECT_EQ(Outcome([&](auto ok, auto fail) {
                  Auth().TLinkEmailPass("guest@x.org", "secret-9", ok, fail);
              }),
              std::nullopt);
    // Signing in by the new name leads to the guest's account, so linking adds a way in and does
    // not create a second player.
    ASSERT_EQ(Login("guest@x.org", "secret-9"), std::nullopt);
    EXPECT_EQ(SignedInId(), guest);
}

}  // namespace
