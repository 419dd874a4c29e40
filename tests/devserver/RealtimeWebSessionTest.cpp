// The realtime server checks zone logins against the web service's own sessions: a player logs
// in to the web service by device, then to the realtime zone with the session token it got.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "WebServiceTestSupport.h"
#include "devserver/realtime/RealtimeServer.h"
#include "platform/realtime/RealtimeClient.h"

namespace {

// Runs two servers side by side: the web service from the base fixture, which issues the tokens,
// and a realtime server that checks them through the web service's verifier.
class RealtimeWebSession : public wstest::ServerTest {
protected:
    void SetUp() override {
        // The base must be set up first, because the realtime server is built with
        // server->Verifier().
        wstest::ServerTest::SetUp();
        devserver::RealtimeServerSettings settings;
        settings.port = 0;
        realtime = std::make_unique<devserver::RealtimeServer>(settings, server->Verifier());
        ASSERT_TRUE(realtime->Start());
    }
    void TearDown() override {
        // The reverse of SetUp: the realtime server goes first, while the web service whose
        // verifier it was given still exists.
        realtime.reset();
        wstest::ServerTest::TearDown();
    }

    // At most one field is expected to be set; both stay empty if no answer came before the wait
    // ended.
    struct Outcome {
        std::optional<platform::RealtimeLogin> login;
        std::optional<std::string> error;
    };

    // Connects a real realtime client and logs in; waits (bounded) for the answer.
    Outcome ZoneLogin(const std::string& user, const std::string& token) {
        platform::RealtimeClient client;
        Outcome outcome;
        bool connected = false;
        // A failed connection leaves this false, so the wait below runs out and reports the
        // failure.
        client.ConnectionHandler.Add([&](bool ok, const std::string&) { connected = ok; });
        client.LoginHandler.Add([&](const platform::RealtimeLogin& l) { outcome.login = l; });
        client.LoginErrorHandler.Add(
            [&](int16_t, const std::string& text) { outcome.error = text; });
        platform::RealtimeSettings settings;
        settings.host = "127.0.0.1";
        settings.port = realtime->Port();
        settings.zone = "krvo";
        client.Connect(settings);
        EXPECT_TRUE(wstest::PumpUntil([&] {
            client.ProcessEvents();
            return connected;
        }));
        // The name and chip count sent here are the client's own claims. They differ on purpose
        // from the stored account, so the test can tell which of the two the server answers with.
        client.Login(user, token, "krvo",
                     platform::ParamObject().PutUtfString("name", "Claimed").PutLong("chip", 1));
        EXPECT_TRUE(wstest::PumpUntil([&] {
            client.ProcessEvents();
            return outcome.login || outcome.error;
        }));
        client.Disconnect();
        return outcome;
    }

    std::unique_ptr<devserver::RealtimeServer> realtime;
};

TEST_F(RealtimeWebSession, TheWebSessionTokenLogsInWithTheBackendsAccount) {
    auto web = Connect();
    const devserver::Json reply = web->DeviceLogin("device-rt-1");
    const std::string token = reply.at("accessToken").get<std::string>();
    const std::string accountId = reply.at("userId").get<std::string>();
    // The stored account is read before the zone login and serves as the expected value for the
    // reply.
    const auto account = server->Store().AccountById(accountId);
    ASSERT_TRUE(account.has_value());

    const Outcome ok = ZoneLogin(accountId, token);
    ASSERT_TRUE(ok.login.has_value()) << ok.error.value_or("");
    // The reply has to carry the stored name and chips, not the "Claimed" and 1 that ZoneLogin
    // sent.
    EXPECT_EQ(ok.login->params.GetUtfString("name"), account->name);
    EXPECT_EQ(ok.login->params.GetLong("chip"), account->chips);

    // Two ways to be refused: an altered token with the right account id, then the valid token
    // with an id it was not issued for.
    EXPECT_TRUE(ZoneLogin(accountId, token + "x").error.has_value());
    EXPECT_TRUE(ZoneLogin("someone-else", token).error.has_value());
}

}  // namespace
