// The local realtime server's card zone with a player signed in through the web service: what
// it keeps of the start-up commands, what it refuses, and the realtime address the web
// service's configuration serves.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "WebServiceTestSupport.h"
#include "devserver/realtime/CardZoneExtension.h"
#include "devserver/realtime/RealtimeServer.h"
#include "platform/engine/Log.h"
#include "platform/realtime/RealtimeClient.h"

namespace {

using devserver::CardZoneExtension;
using devserver::Json;

// Starts a realtime server beside the web service, signs one device in to both, and checks what
// the card zone does with the extension requests that follow. SignIn fills accountId and userId,
// Info reads the zone's record under that userId, and Pump drives the client's events while a test
// waits. The realtime server owns the zone object; the fixture keeps a bare pointer to it and
// reads through it inside Execute. A test that uses Info has to call SignIn first.
class CardZone : public wstest::ServerTest {
protected:
    void SetUp() override {
        wstest::ServerTest::SetUp();
        devserver::RealtimeServerSettings settings;
        // Port 0 lets the system choose a free port; the clients take the real one from
        // realtime->Port().
        settings.port = 0;
        // The verifier is the web service's own, so the base SetUp has to create that server
        // first. It is what lets the zone accept the access token the web login returned.
        realtime = std::make_unique<devserver::RealtimeServer>(settings, server->Verifier());
        auto extension = std::make_unique<CardZoneExtension>();
        // Taken before the move, which leaves the unique_ptr empty. The pointer is good as long as
        // realtime lives.
        zone = extension.get();
        realtime->SetZoneExtension("krvo", std::move(extension));
        ASSERT_TRUE(realtime->Start());
    }
    void TearDown() override {
        // The reverse of SetUp: the client leaves first, then the realtime server goes, and last
        // the web service whose verifier it was given.
        client.Disconnect();
        realtime.reset();
        wstest::ServerTest::TearDown();
    }

    // Client events are processed before done is asked, so a flag set by a client handler is seen
    // in the same round.
    bool Pump(const std::function<bool()>& done) {
        return wstest::PumpUntil([&] {
            client.ProcessEvents();
            return done();
        });
    }

    // Signs in to the web service by device, then to the zone with the session token.
    void SignIn() {
        auto web = Connect();
        const Json reply = web->DeviceLogin("device-zone-1");
        accountId = reply.at("userId").get<std::string>();
        bool connected = false;
        bool loggedIn = false;
        client.ConnectionHandler.Add([&](bool ok, const std::string&) { connected = ok; });
        client.LoginHandler.Add([&](const platform::RealtimeLogin&) { loggedIn = true; });
        platform::RealtimeSettings settings;
        settings.port = realtime->Port();
        settings.zone = "krvo";
        client.Connect(settings);
        ASSERT_TRUE(Pump([&] { return connected; }));
        // The account id is the user name and the access token stands as the password. The login
        // waits for the connection reported above.
        client.Login(accountId, reply.at("accessToken").get<std::string>(), "krvo");
        ASSERT_TRUE(Pump([&] { return loggedIn; }));
        realtime->Execute([&](devserver::RealtimeServer& s) {
            // The server knows the user by account id, while the zone's records go by the numeric
            // user id. The result is used unchecked, which relies on the finished login.
            userId = s.FindUserByName("krvo", accountId)->Id();
        });
    }

    // Empty while the zone holds no record for userId, which is how the tests wait for a record to
    // come and see it go.
    std::optional<CardZoneExtension::PlayerInfo> Info() {
        std::optional<CardZoneExtension::PlayerInfo> info;
        realtime->Execute([&](devserver::RealtimeServer&) { info = zone->Player(userId); });
        return info;
    }

    static platform::ParamObject PlayerInfo(const std::string& accountId) {
        platform::ParamObject params;
        params.PutUtfString("accountId", accountId)
            .PutUtfString("name", "Shown")
            .PutLong("chip", 999'999'999'999)
            .PutLong("gem", 5)
            .PutUtfString("skin.borderId", "b-2");
        return params;
    }

    std::unique_ptr<devserver::RealtimeServer> realtime;
    CardZoneExtension* zone = nullptr;
    platform::RealtimeClient client;
    std::string accountId;
    int32_t userId = 0;
};

TEST_F(CardZone, KeepsThePlayersOwnInfoForTheSessionAndNotTheClaimedBalance) {
    SignIn();
    const int64_t chips = server->Store().AccountById(accountId)->chips;
    // Capturing starts after the sign-in, so the count below covers just these requests.
    engine::LogCapture log;
    client.SendExtensionRequest("a.7", PlayerInfo("someone-else"));
    client.SendExtensionRequest("a.1", platform::ParamObject()
                                           .PutUtfString("accountId", accountId)
                                           .PutLong("chip", 999'999'999'999));
    // Sent last on the same connection: once its record shows, the two requests before it have
    // been handled too, and the checks below are not too early.
    client.SendExtensionRequest("a.7", PlayerInfo(accountId));
    ASSERT_TRUE(Pump([&] { return Info().has_value(); }));
    EXPECT_EQ(Info()->name, "Shown");
    EXPECT_EQ(Info()->borderId, "b-2");
    EXPECT_EQ(log.Count("for another account"), 1U);
    EXPECT_EQ(server->Store().AccountById(accountId)->chips, chips);

    client.Disconnect();
    // The server learns of the disconnect in its own time. The count starts at 1 so that the wait
    // cannot pass before the server has been asked.
    ASSERT_TRUE(Pump([&] {
        size_t users = 1;
        realtime->Execute([&](devserver::RealtimeServer& s) { users = s.UserCount(); });
        return users == 0;
    }));
    EXPECT_FALSE(Info().has_value());
}

TEST_F(CardZone, AnswersNeitherTheReturnCheckNorUnknownCommandsAndKeepsTheConnection) {
    SignIn();
    size_t responses = 0;
    client.ExtensionResponseHandler.Add([&](const std::string&, const platform::ParamObject&,
                                            const platform::Room*) { ++responses; });
    engine::LogCapture log;
    client.SendExtensionRequest("t.19", {});
    client.SendExtensionRequest("q.5", {});
    // The one request here with a visible effect goes last, so its record shows that the two
    // before it were handled and that zero responses is a final count.
    client.SendExtensionRequest("a.7", PlayerInfo(accountId));
    ASSERT_TRUE(Pump([&] { return Info().has_value(); }));
    EXPECT_TRUE(log.Contains("no table to return to for " + accountId));
    EXPECT_TRUE(log.Contains("ignored the unknown command q.5"));
    EXPECT_EQ(responses, 0U);
    EXPECT_TRUE(client.IsConnected());
}

TEST_F(CardZone, TheConfigurationServesTheRealtimeServersRealAddress) {
    auto web = Connect();
    Json config = web->Call(wstest::Request(".ConfigRequest"));
    EXPECT_EQ(config["scriptData"]["realtimeConfig"]["port"], 9933);

    // The stored record differs from the endpoint in host, local_host and port. Those three are
    // replaced in the answer, while the zone stays the stored "z2".
    server->Store().SetConfig("realtimeConfig",
                              R"({"host":"far","local_host":"far","port":1,"zone":"z2"})");
    server->SetRealtimeEndpoint("127.0.0.1", realtime->Port());
    config = web->Call(wstest::Request(".ConfigRequest"));
    const Json& record = config["scriptData"]["realtimeConfig"];
    EXPECT_EQ(record["host"], "127.0.0.1");
    EXPECT_EQ(record["local_host"], "127.0.0.1");
    EXPECT_EQ(record["port"], realtime->Port());
    EXPECT_EQ(record["zone"], "z2");
    // Asking for one record by its short code takes the same replacement as the whole
    // configuration.
    const Json one =
        web->Call(wstest::Request(".ConfigRequest", {{"shortCode", "realtimeConfig"}}));
    EXPECT_EQ(one["scriptData"]["realtimeConfig"]["port"], realtime->Port());
}

}  // namespace
