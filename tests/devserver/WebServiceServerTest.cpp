/*
 * Drives the local web-service backend over WebSocket connections and checks what a client sees:
 * replies and their ids, error codes for bad frames, limits on size and rate, repeated requests,
 * resumed sessions, pushes and scripted answers. The fixture starts a server for each test, which
 * then opens one or more clients and pairs replies with requests by requestId. Derived fixtures
 * change the options or add a route before the server starts. An event needs a signed-in
 * connection, so tests log in or resume a session before they send one that should succeed.
 */
#include "devserver/webservice/WebServiceServer.h"

#include <gtest/gtest.h>

#include "WebServiceTestSupport.h"

namespace {

using namespace wstest;

TEST_F(ServerTest, RepliesCarryClassAndRequestId) {
    auto client = Connect();
    Json request = Request(".DeviceAuthenticationRequest", {{"deviceId", "dev-1"}});
    Json reply = client->Call(request);
    EXPECT_EQ(reply["@class"], ".DeviceAuthenticationResponse");
    EXPECT_EQ(reply["requestId"], request["requestId"]);
    EXPECT_TRUE(reply["accessToken"].is_string());
    EXPECT_FALSE(reply["accessToken"].get<std::string>().empty());

    // The login above signed this connection in, so the event needs no token and is answered with
    // that same account.
    Json event = client->Call(Event("account_get", {{"targetId", "NaN"}}));
    EXPECT_EQ(event["@class"], ".LogEventResponse");
    EXPECT_EQ(event["scriptData"]["accountData"]["id"], reply["userId"]);
}

// One malformed or refused frame with the error code it must get. The name becomes part of the
// test's name, so it must be unique and hold only letters and digits.
struct BadFrame {
    const char* name;
    std::string text;
    const char* code;
};
// gtest finds this by argument-dependent lookup; without it, a failing case would be printed as
// the raw bytes of the struct.
void PrintTo(const BadFrame& c, std::ostream* os) {
    *os << c.name;
}

// ServerTest already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class BadInputTest : public ServerTest, public ::testing::WithParamInterface<BadFrame> {};

TEST_P(BadInputTest, AnswersAClearErrorAndKeepsServing) {
    auto client = Connect();
    client->SendRaw(GetParam().text);
    // Matches on the error member and not on a request id, because several of these frames carry
    // no id that a reply could repeat.
    auto reply = client->WaitFor([](const Json& f) { return f.contains("error"); });
    ASSERT_TRUE(reply) << "no error reply";
    EXPECT_EQ(ErrorCode(*reply), GetParam().code);
    EXPECT_TRUE((*reply)["@class"].is_string());
    // The same connection still works.
    Json login = client->DeviceLogin("after-bad-input");
    EXPECT_EQ(ErrorCode(login), "");
    EXPECT_TRUE(login.contains("accessToken"));
}

// The rows go from unreadable text to well-formed requests with one wrong member. The array is
// valid JSON but not an object, and still counts as bad_json. A member of the wrong type gets the
// same kind of code as a missing one: "@class":5 gives missing_class just as no class does.
INSTANTIATE_TEST_SUITE_P(
    Frames, BadInputTest,
    ::testing::Values(
        BadFrame{"NotJson", "this is not json", "bad_json"},
        BadFrame{"TruncatedJson", R"({"requestId":"r1","@class":)", "bad_json"},
        BadFrame{"Array", R"([1,2,3])", "bad_json"},
        BadFrame{"NoClass", R"({"requestId":"r1","deviceId":"x"})", "missing_class"},
        BadFrame{"ClassNotString", R"({"requestId":"r1","@class":5})", "missing_class"},
        BadFrame{"NoRequestId", R"({"@class":".DeviceAuthenticationRequest","deviceId":"x"})",
                 "invalid_requestId"},
        BadFrame{"UnknownClass", R"({"requestId":"r2","@class":".NoSuchRequest"})",
                 "unknown_request"},
        BadFrame{"EventWithoutSession",
                 R"({"requestId":"r3","@class":".LogEventRequest","eventKey":"account_get"})",
                 "not_authenticated"},
        BadFrame{"DeviceIdNotString",
                 R"({"requestId":"r4","@class":".DeviceAuthenticationRequest","deviceId":7})",
                 "invalid_deviceId"}),
    [](const auto& info) { return std::string(info.param.name); });

// The login comes first because an event without a session is answered not_authenticated, which
// would hide the two codes checked here.
TEST_F(ServerTest, UnknownEventOfASignedInPlayer) {
    auto client = Connect();
    client->DeviceLogin("dev-unknown-event");
    EXPECT_EQ(ErrorCode(client->Call(Event("no_such_event"))), "unknown_event");
    Json noKey = Request(".LogEventRequest");
    EXPECT_EQ(ErrorCode(client->Call(noKey)), "invalid_eventKey");
}

class SmallFrameTest : public ServerTest {
protected:
    // Starts from the base options so that the temporary data folder and frame recording stay, and
    // changes the one limit under test.
    devserver::WebServiceOptions Options() override {
        auto o = ServerTest::Options();
        o.maxFrameBytes = 1024;
        return o;
    }
};

TEST_F(SmallFrameTest, OversizedFrameClosesThatConnectionOnly) {
    auto other = Connect();
    auto client = Connect();
    // The device id alone is 4000 bytes, well past the limit of 1024 before the other members are
    // counted.
    Json big = Request(".DeviceAuthenticationRequest", {{"deviceId", std::string(4000, 'x')}});
    client->Send(big);
    ASSERT_TRUE(client->WaitClosed());
    // 1009 is the WebSocket close code for a message too big to process.
    EXPECT_EQ(client->closed->code, 1009);
    EXPECT_TRUE(other->DeviceLogin("still-served").contains("accessToken"));
}

// Small limits let a short loop go through both stages: requests past the burst are refused, and a
// client that carries on is disconnected.
class FloodTest : public ServerTest {
protected:
    devserver::WebServiceOptions Options() override {
        auto o = ServerTest::Options();
        o.requestBurst = 10;
        o.requestsPerSecond = 1;
        o.floodCloseAfter = 50;
        return o;
    }
};

TEST_F(FloodTest, FloodIsRefusedThenClosedWhileOthersAreServed) {
    auto other = Connect();
    Json before = other->DeviceLogin("quiet-player");
    ASSERT_TRUE(before.contains("accessToken"));
    auto flooder = Connect();
    // Sends without waiting for replies, so the requests arrive far faster than one per second.
    // 200 is well above the burst of 10 and the 50 of floodCloseAfter together.
    for (int i = 0; i < 200; ++i)
        flooder->Send(Request(".ConfigRequest"));
    ASSERT_TRUE(flooder->WaitClosed());
    // 1008 is the WebSocket close code for a policy violation.
    EXPECT_EQ(flooder->closed->code, 1008);
    size_t answered = 0, refused = 0;
    // WaitClosed takes nothing out of frames, so the replies that came before the close are still
    // here to count.
    for (const auto& f : flooder->frames) {
        if (ErrorCode(f) == "rate_limited")
            ++refused;
        else if (f.contains("scriptData"))
            ++answered;
    }
    // The burst admits 10, and one more may pass if about a second goes by during the flood, at
    // one request per second.
    EXPECT_LE(answered, 11u);
    EXPECT_GE(refused, 1u);
    EXPECT_EQ(ErrorCode(other->Call(Event("account_get"))), "");
    // Nothing stored is lost.
    EXPECT_EQ(other->DeviceLogin("quiet-player")["userId"], before["userId"]);
}

// Adds an event whose handler counts its own runs, which tells a replayed answer from a second
// execution.
class CountingServerTest : public ServerTest {
protected:
    // Called between the server's construction and its start, so the route exists before a client
    // can connect.
    void Prepare(devserver::WebServiceServer& s) override {
        s.Routes().OnEvent("test_count", [this](devserver::RequestContext&) {
            ++handled;
            return devserver::reply::Data(Json{{"count", handled.load()}});
        });
    }
    // Atomic because the handler may run on another thread than the test that reads it. The
    // handler captures this fixture, which is sound because TearDown destroys the server before
    // the fixture's members go.
    std::atomic<int> handled{0};
};

TEST_F(CountingServerTest, RepeatedRequestIdIsAnsweredAgainNotRunAgain) {
    auto client = Connect();
    Json login = client->DeviceLogin("dedup-device");
    // Built once and sent three times, so each send carries the same requestId; calling Event
    // again would draw a new one.
    Json event = Event("test_count");
    Json first = client->Call(event);
    Json second = client->Call(event);
    EXPECT_EQ(handled, 1);
    // The whole reply is compared, so the count inside must still be 1 and not 2.
    EXPECT_EQ(first, second);

    // The resend after a reconnect comes on a new connection with the resumed session.
    auto again = Connect();
    Json resume =
        again->Call(Request(".ReconnectRequest", {{"accessToken", login["accessToken"]}}));
    EXPECT_EQ(ErrorCode(resume), "");
    EXPECT_EQ(again->Call(event), first);
    EXPECT_EQ(handled, 1);

    // A fresh id runs again.
    EXPECT_EQ(client->Call(Event("test_count"))["scriptData"]["count"], 2);
}

// Both accounts send the identical event, id included. Two runs show that remembered answers are
// kept per account and not by request id alone.
TEST_F(CountingServerTest, SameRequestIdOfAnotherAccountIsItsOwn) {
    auto a = Connect();
    auto b = Connect();
    a->DeviceLogin("dev-a");
    b->DeviceLogin("dev-b");
    Json event = Event("test_count");
    a->Call(event);
    b->Call(event);
    EXPECT_EQ(handled, 2);
}

TEST_F(ServerTest, ResumeSignsTheNewConnectionIn) {
    auto first = Connect();
    Json login = first->DeviceLogin("resume-device");
    auto second = Connect();
    // Before the resume the new connection has no session, although the account is signed in on
    // the first one.
    EXPECT_EQ(ErrorCode(second->Call(Event("account_get"))), "not_authenticated");
    Json ok = second->Call(Request(".ReconnectRequest", {{"accessToken", login["accessToken"]}}));
    EXPECT_EQ(ok["@class"], ".ReconnectResponse");
    EXPECT_EQ(ErrorCode(ok), "");
    EXPECT_EQ(second->Call(Event("account_get"))["scriptData"]["accountData"]["id"],
              login["userId"]);

    auto third = Connect();
    // A refused token leaves the connection open, so all three are tried on one client, which must
    // still be signed out afterwards.
    for (const char* token : {"", "not-a-token", "0123"}) {
        Json refused = third->Call(Request(".ReconnectRequest", {{"accessToken", token}}));
        EXPECT_EQ(ErrorCode(refused), "invalid_token") << token;
    }
    EXPECT_EQ(ErrorCode(third->Call(Event("account_get"))), "not_authenticated");
}

TEST_F(ServerTest, PushesReachTheirAccountOrEveryone) {
    auto a = Connect();
    auto b = Connect();
    Json loginA = a->DeviceLogin("push-a");
    b->DeviceLogin("push-b");
    server->Push(loginA["userId"], "account_chip_update", Json{{"chip", 5}});
    server->PushToAll("system_message", Json{{"text", "hi"}});
    // Builds a matcher for one message key. The inner lambda copies the key, since the argument is
    // gone by the time WaitFor calls it.
    auto isPush = [](const std::string& key) {
        return [key](const Json& f) {
            return f.value("@class", "") == ".ScriptMessage" && f.value("messageKey", "") == key;
        };
    };
    auto own = a->WaitFor(isPush("account_chip_update"));
    ASSERT_TRUE(own);
    EXPECT_EQ((*own)["data"]["chip"], 5);
    EXPECT_TRUE(a->WaitFor(isPush("system_message")));
    EXPECT_TRUE(b->WaitFor(isPush("system_message")));
    // A wait that should find nothing runs to its full limit, so this one is kept at 100 ms in
    // place of the default ten seconds.
    EXPECT_FALSE(b->WaitFor(isPush("account_chip_update"), std::chrono::milliseconds(100)));
}

// A resend gets the first answer. A read's answer is remembered without writing the store, so
// what is keyed on the store's version (the account replies) stays valid; a claim's answer is
// stored with its effect.
TEST_F(ServerTest, ARepeatedRequestGetsItsFirstAnswerAndOnlyAWriteIsStored) {
    auto client = Connect();
    const std::string id = client->DeviceLogin("repeat-device")["userId"];
    // Counts the remembered replies in the database. The lock is held until the lambda returns, so
    // it is free again before the next request.
    auto storedReplies = [&] {
        auto& db = server->Store().Db();
        auto lock = db.Lock();
        devserver::Statement s(db, "SELECT count(*) FROM handled_replies");
        s.Step();
        return s.Int(0);
    };
    // Taken after the login, so whatever the login stored is part of the baseline.
    const int64_t storedAtStart = storedReplies();

    const Json read = Event("account_get", {{"targetId", "NaN"}});
    const Json first = client->Call(read);
    const devserver::ContentVersion before = server->Store().Db().Version();
    EXPECT_EQ(client->Call(read), first);
    // A new id makes this a new request, so just the data is compared; the requestId in the full
    // replies differs.
    EXPECT_EQ(client->Call(Event("account_get", {{"targetId", "NaN"}}))["scriptData"],
              first["scriptData"]);
    EXPECT_TRUE(server->Store().Db().Version() == before);
    EXPECT_EQ(storedReplies(), storedAtStart);

    const Json claim = Event("bonus_daily_claim", {{"isAds", false}});
    const Json paid = client->Call(claim);
    ASSERT_EQ(ErrorCode(paid), "") << paid.dump();
    // Read after the first payment. The resend must leave this balance alone, and the claim must
    // add exactly one stored reply.
    const int64_t chips = server->Store().AccountById(id)->chips;
    EXPECT_EQ(client->Call(claim), paid);
    EXPECT_EQ(server->Store().AccountById(id)->chips, chips);
    EXPECT_EQ(storedReplies(), storedAtStart + 1);
}

TEST_F(ServerTest, ScriptsAnswerInPlaceOfHandlersOrHoldTheReply) {
    // The script supplies only scriptData; the reply class checked below is added by the server.
    server->SetScript("account_get", [](const Json& request) -> std::optional<Json> {
        return Json{{"scriptData", {{"echo", request["targetId"]}}}};
    });
    // An empty optional means no reply is sent, which leaves the request hanging for the client.
    server->SetScript(".ConfigRequest", [](const Json&) { return std::optional<Json>(); });
    auto client = Connect();
    client->DeviceLogin("script-device");
    Json reply = client->Call(Event("account_get", {{"targetId", "t-9"}}));
    EXPECT_EQ(reply["scriptData"]["echo"], "t-9");
    EXPECT_EQ(reply["@class"], ".LogEventResponse");

    Json held = Request(".ConfigRequest");
    client->Send(held);
    // The wait must run out for the check to pass, which also gives the server time to take the
    // request in before Received is read.
    EXPECT_FALSE(client->WaitFor(
        [&](const Json& f) { return f.value("requestId", "") == held["requestId"]; },
        std::chrono::milliseconds(150)));
    auto received = server->Received();
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back().requestClass, ".ConfigRequest");
    EXPECT_EQ(received.back().requestId, held["requestId"]);
}

TEST_F(ServerTest, DroppedConnectionsCloseWithoutHandshake) {
    auto client = Connect();
    client->DeviceLogin("drop-device");
    server->DropConnections();
    ASSERT_TRUE(client->WaitClosed());
    // 1006 is never sent on the wire: a WebSocket client reports it when the connection ends
    // without a close frame.
    EXPECT_EQ(client->closed->code, 1006);
    // Polled because the server may drop its own record a little after the client has noticed the
    // close.
    EXPECT_TRUE(PumpUntil([&] { return server->ConnectionCount() == 0; }));
    auto fresh = Connect();
    EXPECT_TRUE(fresh->DeviceLogin("drop-device").contains("accessToken"));
}

}  // namespace
