/*
 * Tests the socket client and its request controller from the composed address to the answered
 * callback. A request is queued by Send, leaves during a Step, waits in flight under its request
 * id and is answered once, by a reply with that id or by a local error such as no_connection or
 * invalid_reply. After a drop the client resumes the session with its token first and then sends
 * the waiting event requests again. Time moves by Step and Advance, and several tests hand a frame
 * straight to PullResponse to see its effect without the socket. The last part runs a long queue
 * against a backend with a small request rate.
 */
#include "backend/Qorvex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ClientTestSupport.h"
#include "ScriptedHttpServer.h"
#include "backend/MyQorvex.h"
#include "backend/QorvexHelper.h"
#include "backend/QorvexSetting.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/services/DeviceId.h"

namespace {

using namespace backendtest;
using krvo::MyQorvex;
using krvo::Qorvex;
using krvo::QorvexRequest;
using krvo::QorvexRequestController;

// Preview picks the first port and live the second. The local flag outranks both: host and scheme
// are replaced and the first port is used whatever isPreview says.
TEST(QorvexAddress, ComposedFromBasePortAndAppId) {
    struct Case {
        bool isPreview, isLocal;
        const char* expected;
    };
    const Case cases[] = {
        {true, false, "wss://backend.example:3000?appId=X&platform=engine"},
        {false, false, "wss://backend.example:3001?appId=X&platform=engine"},
        {true, true, "ws://127.0.0.1:3000?appId=X&platform=engine"},
        {false, true, "ws://127.0.0.1:3000?appId=X&platform=engine"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Qorvex::ComposeAddress("wss://backend.example", "X", c.isPreview, c.isLocal, 3000,
                                         3001),
                  c.expected);
    }
    EXPECT_EQ(Qorvex::ComposeAddress("ws://h", "X", true, false, 4100, 4200),
              "ws://h:4100?appId=X&platform=engine");
}

TEST(QorvexSetting, DefaultRecordIsHeld) {
    // Removing the record makes the next Instance call supply the default one. The last check
    // compares pointers, so the default must be kept and not made anew for each call.
    krvo::QorvexSetting::SetInstance(nullptr);
    auto first = krvo::QorvexSetting::Instance();
    EXPECT_TRUE(first->isPreview);
    EXPECT_FALSE(first->isLocal);
    EXPECT_FALSE(first->isDebug);
    EXPECT_EQ(krvo::QorvexSetting::Instance(), first);
}

// Masking works on the text by key name, so it also covers text that is not JSON. A number or a
// nested object is replaced as a whole by the string "***", while "password" as a value, as in
// "type":"password", stays.
TEST(QorvexMask, SecretValuesAreMasked) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {R"({"password":"pw","x":1})", R"({"password":"***","x":1})"},
        {R"({"a":{"accessToken" : "t\"ok"}})", R"({"a":{"accessToken" : "***"}})"},
        {R"({"deviceId":"d","restoreCode":"c","receipts":"r","newPassword":"n"})",
         R"({"deviceId":"***","restoreCode":"***","receipts":"***","newPassword":"***"})"},
        {R"({"oldPassword":"o","type":"password"})", R"({"oldPassword":"***","type":"password"})"},
        {R"({"password":12345,"b":2})", R"({"password":"***","b":2})"},
        {R"({"password":{"nested":"x"}})", R"({"password":"***"})"},
        {R"(not json "password": "leak)", R"(not json "password": "***")"},
        {"plain text", "plain text"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Qorvex::MaskSecrets(c.in), c.out) << c.in;
}

// No Step has run, so there is no socket and no session. Such a request is not queued: its
// callback runs inside Send, which is why reply is checked without waiting.
TEST_F(ClientTest, RequestsBeforeTheSocketOpensAreAnsweredNoConnection) {
    AddClient();
    engine::LogCapture log;
    std::optional<Json> reply;
    QorvexRequest::DeviceAuthenticationRequest().Send([&](const krvo::QorvexResponse& r) {
        reply = r.Node();
        EXPECT_FALSE(krvo::QorvexHelper::IsOke(r));
    });
    ASSERT_TRUE(reply) << "answered inside Send";
    EXPECT_EQ(ErrorCode(*reply), "no_connection");
    EXPECT_EQ(log.Count("no_connection"), 1u);
}

TEST_F(ClientTest, FirstConnectionBeginsOnTheSecondFrame) {
    Qorvex& client = AddClient();
    EXPECT_EQ(Qorvex::Instance(), &client);
    EXPECT_TRUE(client.Object().IsPersistent());
    // The first frame must leave the socket unset; the connection attempt belongs to the second
    // one.
    engineLoop->Step();
    EXPECT_EQ(client.Socket(), nullptr);
    engineLoop->Step();
    ASSERT_NE(client.Socket(), nullptr);
    EXPECT_EQ(client.Url(),
              "ws://127.0.0.1:" + std::to_string(server->Port()) + "?appId=test&platform=engine");
    std::vector<bool> availability;
    // Added before the wait so the change is not missed. The list must hold a single true, so a
    // false sent beforehand would fail the test too.
    Qorvex::OnServerAvailableHandler.Add([&](bool v) { availability.push_back(v); });
    ASSERT_TRUE(WaitAvailable());
    EXPECT_EQ(availability, std::vector<bool>{true});
}

// The client is a single instance: the first one keeps the place, and the object of a later one is
// removed, so a Ref to it reads as false.
TEST_F(ClientTest, SecondClientRemovesItsOwnObject) {
    Qorvex& first = AddClient();
    Qorvex& second = AddClient();
    engine::Ref<Qorvex> secondRef(second);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Qorvex::Instance(), &first);
}

TEST_F(ClientTest, LoginStoresTheTokenAndQueuedRequestsLeaveOnePerFrame) {
    Qorvex& client = AddClient();
    ASSERT_TRUE(WaitAvailable());
    Json login = Call(QorvexRequest::DeviceAuthenticationRequest());
    ASSERT_EQ(ErrorCode(login), "");
    EXPECT_EQ(client.AccessToken(), login["accessToken"]);

    auto& controller = QorvexRequestController::Instance();
    int answered = 0;
    for (int i = 0; i < 4; ++i) {
        MyQorvex::LogEventRequest_account_get().set_targetId("NaN").Send(
            [&](const krvo::QorvexResponse& r) {
                EXPECT_EQ(r.scriptData()->GetQxData("accountData").GetString("id"),
                          login["userId"].get<std::string>());
                ++answered;
            });
    }
    // Send alone moves nothing: all four requests are still queued until the loop runs its first
    // frame.
    EXPECT_EQ(controller.QueuedCount(), 4u);
    // Counts 3, 2, 1, 0, one request for each frame. The loop has to end by the break at 0, since
    // left is unsigned and one more decrement would wrap round.
    for (size_t left = 3;; --left) {
        engineLoop->Step();
        EXPECT_EQ(controller.QueuedCount(), left);
        if (left == 0)
            break;
    }
    EXPECT_TRUE(StepUntil([&] { return answered == 4; }));
}

// The token is taken from replies in general, not just from a login: here an account_get reply
// carries "swapped" and replaces the one from the sign-in.
TEST_F(ClientTest, AnyReplyWithATokenReplacesIt) {
    Qorvex& client = AddClient();
    ASSERT_TRUE(WaitAvailable());
    Call(QorvexRequest::DeviceAuthenticationRequest());
    server->SetScript("account_get", [](const Json&) -> std::optional<Json> {
        return Json{{"accessToken", "swapped"}, {"scriptData", Json::object()}};
    });
    Call(MyQorvex::LogEventRequest_account_get());
    EXPECT_EQ(client.AccessToken(), "swapped");
}

TEST_F(ClientTest, AReplyThatCannotBeReadStillAnswersTheCaller) {
    AddClient();
    ASSERT_TRUE(WaitAvailable());
    Call(QorvexRequest::DeviceAuthenticationRequest());
    server->SetScript("account_get", [](const Json&) -> std::optional<Json> {
        // Valid JSON, but scriptData is null where an object is expected. The caller still gets an
        // answer, with the code invalid_reply, instead of waiting for good.
        return Json{{"scriptData", nullptr}};
    });
    engine::LogCapture log;
    const Json reply = Call(MyQorvex::LogEventRequest_account_get());
    EXPECT_EQ(reply["error"]["code"], "invalid_reply");
    EXPECT_TRUE(log.Contains("[Qorvex Error]: "));
}

// Sets up four requests in different states at the moment of the drop: an event and a login in
// flight, and two events still queued. The events must survive in their order, while the login is
// answered no_connection.
TEST_F(ClientTest, ForcedDropResumesFirstThenResendsEventsInOrder) {
    Qorvex& client = AddClient();
    ASSERT_TRUE(WaitAvailable());
    Json login = Call(QorvexRequest::DeviceAuthenticationRequest());
    std::string token = client.AccessToken();

    // The first account_get and the user-name login stay unanswered until the drop.
    std::atomic<int> accountGets{0};
    server->SetScript("account_get", [&](const Json&) -> std::optional<Json> {
        // Silent the first time and answering afterwards, so a reply with "again" proves that the
        // request was sent a second time.
        if (accountGets++ == 0)
            return std::nullopt;
        return Json{{"scriptData", {{"again", true}}}};
    });
    server->SetScript(".AuthenticationRequest",
                      [](const Json&) -> std::optional<Json> { return std::nullopt; });

    std::optional<Json> loginReply, firstReply, secondReply, thirdReply;
    auto held = MyQorvex::LogEventRequest_account_get();
    // The id is read before Send so that the resent frame can be recognised below: a resend keeps
    // its first id.
    std::string heldId = held.RequestId();
    held.Send([&](const krvo::QorvexResponse& r) { firstReply = r.Node(); });
    QorvexRequest::AuthenticationRequest().setUserName("u@x").setPassword("secret").Send(
        [&](const krvo::QorvexResponse& r) { loginReply = r.Node(); });
    // The held account_get was queued before this login and requests leave in order, so once the
    // login has arrived both are in flight.
    ASSERT_TRUE(StepUntil([&] { return ReceivedOf(".AuthenticationRequest") == 1; }));

    auto second = MyQorvex::LogEventRequest_treasure_chest_get();
    auto third = MyQorvex::LogEventRequest_bonus_get();
    std::string secondId = second.RequestId(), thirdId = third.RequestId();
    // No Step runs between these sends and the drop, so both requests are still in the queue when
    // the connection goes.
    second.Send([&](const krvo::QorvexResponse& r) { secondReply = r.Node(); });
    third.Send([&](const krvo::QorvexResponse& r) { thirdReply = r.Node(); });

    // From here on the record starts empty, so received[0] is the first frame after the drop,
    // which must be the resume.
    server->ClearReceived();
    server->DropConnections();
    ASSERT_TRUE(StepUntil([&] { return loginReply && firstReply && secondReply && thirdReply; }));
    EXPECT_EQ(ErrorCode(*loginReply), "no_connection");
    EXPECT_EQ((*firstReply)["scriptData"]["again"], true);
    // The backend does not know this event, but its answer shows that the queued request reached
    // it over the new connection.
    EXPECT_EQ(ErrorCode(*secondReply), "unknown_event");
    EXPECT_EQ(client.AccessToken(), token);

    auto received = server->Received();
    ASSERT_GE(received.size(), 4u);
    EXPECT_EQ(received[0].requestClass, ".ReconnectRequest");
    EXPECT_EQ(received[1].requestId, heldId);
    EXPECT_EQ(received[2].requestId, secondId);
    EXPECT_EQ(received[3].requestId, thirdId);
    EXPECT_EQ(ReceivedOf(".AuthenticationRequest"), 0u);
}

TEST_F(ClientTest, AStuckConnectionAttemptIsReplacedAfterFifteenSeconds) {
    ScriptedHttpServer silent(0, "");  // accepts, never answers the upgrade
    AddClient(false, silent.Port());
    engineLoop->Step();
    engineLoop->Step();
    ASSERT_TRUE(StepUntil([&] { return silent.Accepted() == 1; }));
    const double started = engine::Time::GameTime();
    // Moves to 14.5 seconds after the attempt was seen, less what has already passed. That is just
    // short of the 15-second mark, so no second attempt may start yet.
    engineLoop->Advance(14.5 - (engine::Time::GameTime() - started));
    // Gives a wrongly started second connection real time to reach the server before the count is
    // checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    engineLoop->Step();
    EXPECT_EQ(silent.Accepted(), 1);
    EXPECT_FALSE(Qorvex::IsAvailable());
    // This brings the time to about 21.5 seconds. A check falls due at the latest 6 seconds after
    // the 15-second mark, at 21, so one must have run by then.
    engineLoop->Advance(7.0);  // the next 3-6 s check comes after the 15 s mark
    EXPECT_TRUE(StepUntil([&] { return silent.Accepted() == 2; }));
}

TEST_F(ClientTest, RefusedResumeEndsTheSessionAndAnswersWhatWaited) {
    Qorvex& client = AddClient();
    // A token set by hand makes the client believe it has a session, so its first connection
    // begins with a resume that the backend refuses.
    client.SetAccessToken("forged-token");
    std::optional<Json> waited;
    MyQorvex::LogEventRequest_account_get().Send(
        [&](const krvo::QorvexResponse& r) { waited = r.Node(); });
    // With a token the request waits in the queue for the resume; without one it would have been
    // answered no_connection inside Send.
    EXPECT_EQ(QorvexRequestController::Instance().QueuedCount(), 1u);
    ASSERT_TRUE(StepUntil([&] { return waited.has_value(); }));
    EXPECT_EQ(ErrorCode(*waited), "no_connection");
    EXPECT_EQ(client.AccessToken(), "");
    // The waiting request was answered locally when the resume failed and did not reach the
    // backend outside a session.
    EXPECT_EQ(ReceivedOf(".LogEventRequest"), 0u);
    ASSERT_TRUE(WaitAvailable());
    EXPECT_EQ(ErrorCode(Call(QorvexRequest::DeviceAuthenticationRequest())), "");
}

TEST_F(ClientTest, ResetEndsTheSessionAndReconnectsWithoutResume) {
    Qorvex& client = AddClient();
    ASSERT_TRUE(WaitAvailable());
    Call(QorvexRequest::DeviceAuthenticationRequest());
    server->SetScript("account_get",
                      [](const Json&) -> std::optional<Json> { return std::nullopt; });
    std::optional<Json> held;
    MyQorvex::LogEventRequest_account_get().Send(
        [&](const krvo::QorvexResponse& r) { held = r.Node(); });
    // The request must have reached the server first, so that the reset finds it in flight and not
    // in the queue.
    ASSERT_TRUE(StepUntil([&] { return ReceivedOf(".LogEventRequest") == 1; }));
    server->ClearReceived();

    Qorvex::Reset();
    EXPECT_EQ(client.AccessToken(), "");
    // Reset answers what is waiting before it returns; no Step has run since the call.
    ASSERT_TRUE(held) << "answered at the reset";
    EXPECT_EQ(ErrorCode(*held), "no_connection");
    EXPECT_EQ(QorvexRequestController::Instance().InFlightCount(), 0u);
    // The old connection has to be seen closing first, or WaitAvailable could return at once on
    // the socket that is about to go.
    ASSERT_TRUE(StepUntil([] { return !Qorvex::IsAvailable(); }));
    ASSERT_TRUE(WaitAvailable());
    EXPECT_EQ(ReceivedOf(".ReconnectRequest"), 0u);
    // Without a session a request waits for nothing once the socket is closed.
    EXPECT_TRUE(client.IsConnected());
    EXPECT_FALSE(client.IsLogined());
}

// The middle one of three subscribers throws. The first and third must both receive the push, in
// the order they were added, and the error must end up in the log.
TEST_F(ClientTest, PushesReachEverySubscriberEvenPastAFailingOne) {
    AddClient();
    ASSERT_TRUE(WaitAvailable());
    Call(QorvexRequest::DeviceAuthenticationRequest());
    std::vector<std::string> got;
    Qorvex::OnScriptMessageHandler.Add([&](const krvo::QorvexMessage& m) {
        got.push_back("a:" + m.messageKey + ":" + std::to_string(m.data.GetInt("n")));
    });
    Qorvex::OnScriptMessageHandler.Add(
        [&](const krvo::QorvexMessage&) { throw krvo::Error("subscriber broke"); });
    Qorvex::OnScriptMessageHandler.Add(
        [&](const krvo::QorvexMessage& m) { got.push_back("c:" + m.messageKey + ":" + m.class_); });
    engine::LogCapture log;
    server->PushToAll("account_chip_update", Json{{"n", 3}});
    ASSERT_TRUE(StepUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got, (std::vector<std::string>{"a:account_chip_update:3",
                                             "c:account_chip_update:.ScriptMessage"}));
    EXPECT_TRUE(log.Contains("subscriber broke"));
}

// Keeps one real request in flight while bad frames are fed in. No frame may answer it, replace
// the token or reach a push subscriber.
TEST_F(ClientTest, MalformedFramesAreLoggedAndChangeNothing) {
    Qorvex& client = AddClient();
    ASSERT_TRUE(WaitAvailable());
    Call(QorvexRequest::DeviceAuthenticationRequest());
    server->SetScript("account_get",
                      [](const Json&) -> std::optional<Json> { return std::nullopt; });
    int answered = 0;
    MyQorvex::LogEventRequest_account_get().Send([&](const krvo::QorvexResponse&) { ++answered; });
    ASSERT_TRUE(StepUntil([&] { return ReceivedOf(".LogEventRequest") == 1; }));
    int pushes = 0;
    Qorvex::OnScriptMessageHandler.Add([&](const krvo::QorvexMessage&) { ++pushes; });
    std::string token = client.AccessToken();
    auto& controller = QorvexRequestController::Instance();

    struct Case {
        const char* frame;
        bool logged;
    };
    // The first four frames cannot be read as a message and are logged. The last three are skipped
    // silently: one has no class, one has an id that nobody waits for, so its token "t2" is not
    // taken, and one has a number for an id.
    const Case cases[] = {
        {"this is not json", true},
        {"[1,2,3]", true},
        {R"({"@class":".ScriptMessage","messageKey":"k","data":"text"})", true},
        {R"({"@class":".ScriptMessage","messageKey":"k","data":[1]})", true},
        {R"({"requestId":"x","scriptData":{}})", false},  // no "@class": ignored
        {R"({"@class":".LogEventResponse","requestId":"unknown","accessToken":"t2"})", false},
        {R"({"@class":".LogEventResponse","requestId":7})", false},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        controller.PullResponse(c.frame);
        EXPECT_EQ(log.Contains("[Qorvex Error]"), c.logged) << c.frame;
        EXPECT_EQ(controller.InFlightCount(), 1u) << c.frame;
        EXPECT_EQ(client.AccessToken(), token) << c.frame;
    }
    EXPECT_EQ(pushes, 0);
    EXPECT_EQ(answered, 0);
}

// Every log line of a capture together, in characters.
size_t LoggedSize(const engine::LogCapture& log) {
    size_t size = 0;
    // Adds up size(), which counts bytes, so a letter outside ASCII weighs more than one.
    for (const auto& entry : log.Entries())
        size += entry.text.size();
    return size;
}

// Builds nested empty arrays: Nested(3) gives "[[[]]]".
std::string Nested(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Each reply has a readable id but a body beyond the depth or size limit, or broken off. The
// caller must still be answered with invalid_reply, and the huge text must not be copied into the
// log.
TEST_F(ClientTest, RepliesBeyondTheLimitsAnswerInvalidReplyAndLogLittle) {
    AddClient();
    ASSERT_TRUE(WaitAvailable());
    Call(QorvexRequest::DeviceAuthenticationRequest());
    server->SetScript("account_get",
                      [](const Json&) -> std::optional<Json> { return std::nullopt; });
    struct Case {
        const char* name;
        std::string tail;  // the members after "@class" and "requestId"
    };
    // deepObject(2) gives {"a":{"a":1}}: as many objects inside one another as asked for, with a 1
    // in the innermost.
    auto deepObject = [](size_t depth) {
        std::string text;
        for (size_t i = 0; i < depth; ++i)
            text += "{\"a\":";
        return text + "1" + std::string(depth, '}');
    };
    // In the third case the outer object and scriptData add two levels to MAX_DEPTH, and in the
    // fourth the string alone is MAX_TEXT_BYTES long, so the text around it takes the frame over
    // the limit.
    const Case cases[] = {
        {"error nested 30,000 deep", "\"error\":" + deepObject(30000)},
        {"scriptData nested 100,000 deep", "\"scriptData\":{\"x\":" + Nested(100000) + "}"},
        {"just past the depth limit",
         "\"scriptData\":{\"x\":" + Nested(krvo::QxData::MAX_DEPTH) + "}"},
        {"over the size limit",
         "\"scriptData\":{\"s\":\"" + std::string(krvo::QxData::MAX_TEXT_BYTES, 'x') + "\"}"},
        {"not JSON after its id", "\"scriptData\":{\"a\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Json> reply;
        bool oke = true;
        MyQorvex::LogEventRequest_account_get().Send([&](const krvo::QorvexResponse& r) {
            reply = r.Node();
            oke = krvo::QorvexHelper::IsOke(r);
        });
        ASSERT_TRUE(StepUntil([&] {
            return !server->Received().empty() &&
                   server->Received().back().eventKey == "account_get";
        }));
        // The server has the request but stays silent, so its id can be borrowed for a reply made
        // by hand.
        const std::string id = server->Received().back().requestId;
        // Without this the next case would find the old account_get at once and take the id of a
        // request that is already answered.
        server->ClearReceived();
        engine::LogCapture log;
        QorvexRequestController::Instance().PullResponse(
            R"({"@class":".LogEventResponse","requestId":")" + id + "\"," + c.tail + "}");
        // No Step follows PullResponse: the callback runs inside it.
        ASSERT_TRUE(reply);
        EXPECT_EQ(ErrorCode(*reply), "invalid_reply");
        EXPECT_FALSE(oke);
        EXPECT_EQ(QorvexRequestController::Instance().InFlightCount(), 0u);
        EXPECT_LT(LoggedSize(log), 4000u);
    }
}

// The same size limit, but with the reply coming over the real socket. The second call shows that
// the connection still works after the refused reply.
TEST_F(ClientTest, AnOversizedReplyFromTheServerAnswersInvalidReply) {
    AddClient();
    ASSERT_TRUE(WaitAvailable());
    Call(QorvexRequest::DeviceAuthenticationRequest());
    server->SetScript("account_get", [](const Json&) -> std::optional<Json> {
        return Json{{"scriptData", {{"s", std::string(krvo::QxData::MAX_TEXT_BYTES, 'x')}}}};
    });
    engine::LogCapture log;
    EXPECT_EQ(ErrorCode(Call(MyQorvex::LogEventRequest_account_get())), "invalid_reply");
    EXPECT_LT(LoggedSize(log), 4000u);
    server->ClearScripts();
    EXPECT_EQ(ErrorCode(Call(MyQorvex::LogEventRequest_account_get())), "");
}

TEST_F(ClientTest, RefusedPushesAreLoggedShortAndDropped) {
    // Debug lines are switched on so that they count too: neither they nor the error line may
    // carry the 200,000 brackets of the frame.
    AddClient(/*debug=*/true);
    ASSERT_TRUE(WaitAvailable());
    int pushes = 0;
    Qorvex::OnScriptMessageHandler.Add([&](const krvo::QorvexMessage&) { ++pushes; });
    engine::LogCapture log;
    QorvexRequestController::Instance().PullResponse(
        R"({"@class":".ScriptMessage","messageKey":"k","data":{"x":)" + Nested(100000) + "}}");
    EXPECT_EQ(pushes, 0);
    EXPECT_TRUE(log.Contains("[Qorvex Error]"));
    EXPECT_LT(LoggedSize(log), 4000u);
}

TEST_F(ClientTest, AnErrorReplyIsLoggedAsOneShortCompactLine) {
    AddClient();
    ASSERT_TRUE(WaitAvailable());
    Call(QorvexRequest::DeviceAuthenticationRequest());
    // Within the limits, but its indented text would be hundreds of times its size.
    std::string deep;
    // Adds MAX_DEPTH - 2 objects; the reply itself and its error member make up the other two
    // levels, so the text stays exactly within the limit. Writing i + 2 on the left avoids an
    // unsigned subtraction.
    for (size_t i = 0; i + 2 < krvo::QxData::MAX_DEPTH; ++i)
        deep += "{\"a\":";
    deep += "\"" + std::string(20000, 'x') + "\"" + std::string(krvo::QxData::MAX_DEPTH - 2, '}');
    server->SetScript("account_get", [&](const Json&) -> std::optional<Json> {
        return Json{{"error", {{"detail", Json::parse(deep)}}}};
    });
    engine::LogCapture log;
    std::optional<bool> oke;
    MyQorvex::LogEventRequest_account_get().Send(
        [&](const krvo::QorvexResponse& r) { oke = krvo::QorvexHelper::IsOke(r); });
    ASSERT_TRUE(StepUntil([&] { return oke.has_value(); }));
    EXPECT_FALSE(*oke);
    // No spaces or line breaks between the members: the error is written in compact form.
    EXPECT_TRUE(log.Contains(R"({"detail":{"a":{"a":)"));
    // The 200 on top leaves room for what the log line holds besides the shortened error text.
    EXPECT_LE(LoggedSize(log), krvo::QxData::LOG_TEXT_LIMIT + 200);
}

TEST_F(ClientTest, ASecondReplyWithTheSameIdIsIgnored) {
    AddClient();
    ASSERT_TRUE(WaitAvailable());
    Call(QorvexRequest::DeviceAuthenticationRequest());
    int calls = 0;
    std::string replyText;
    MyQorvex::LogEventRequest_account_get().Send([&](const krvo::QorvexResponse& r) {
        ++calls;
        replyText = r.Node().dump();
    });
    ASSERT_TRUE(StepUntil([&] { return calls == 1; }));
    // Feeds the same reply in again. Its request left the in-flight set with the first answer, so
    // the id finds nobody and the callback is not run twice.
    QorvexRequestController::Instance().PullResponse(replyText);
    EXPECT_EQ(calls, 1);
}

TEST_F(ClientTest, AFailingCallbackIsLoggedAndTheClientGoesOn) {
    AddClient();
    ASSERT_TRUE(WaitAvailable());
    engine::LogCapture log;
    bool threw = false;
    QorvexRequest::ConfigRequest().Send([&](const krvo::QorvexResponse&) {
        // Set before the throw, or the wait below would not see that the callback ran.
        threw = true;
        throw krvo::Error("callback broke");
    });
    ASSERT_TRUE(StepUntil([&] { return threw; }));
    EXPECT_TRUE(log.Contains("callback broke"));
    EXPECT_EQ(ErrorCode(Call(QorvexRequest::DeviceAuthenticationRequest())), "");
}

TEST_F(ClientTest, DebugLinesMaskSecretsAndStopAtAThousandCharacters) {
    // A fixed, recognisable id, so the log can be searched for its plain text.
    platform::DeviceId::SetOverride("device-secret-77");
    AddClient(/*debug=*/true);
    // Starts before the connection is made, so the address line and the whole sign-in are
    // captured.
    engine::LogCapture log;
    ASSERT_TRUE(WaitAvailable());
    Json login = Call(QorvexRequest::DeviceAuthenticationRequest());
    std::string token = login["accessToken"];
    EXPECT_TRUE(log.Contains("connecting to ws://127.0.0.1:"));
    EXPECT_TRUE(log.Contains(R"("deviceId":"***")"));
    EXPECT_TRUE(log.Contains(R"("accessToken":"***")"));
    EXPECT_FALSE(log.Contains("device-secret-77"));
    EXPECT_FALSE(log.Contains(token));

    log.Clear();
    Qorvex::ShowDebug(std::string(1500, 'x'));
    // 999 letters and two more make 1001 characters, of which 1000 are kept, so one "ệ" remains.
    // That letter takes several bytes in UTF-8: the limit counts characters and must not cut one
    // in half.
    Qorvex::ShowDebug(std::string(999, 'y') + "ệệ");
    auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].text, std::string(1000, 'x'));
    EXPECT_EQ(entries[1].text, std::string(999, 'y') + "ệ");
    // The override is static and would otherwise carry over into later tests.
    platform::DeviceId::SetOverride(std::nullopt);
}

TEST_F(ClientTest, NoDebugLinesWithTheSwitchOff) {
    AddClient(/*debug=*/false);
    engine::LogCapture log;
    ASSERT_TRUE(WaitAvailable());
    Call(QorvexRequest::DeviceAuthenticationRequest());
    // Called directly as well, so the switch must silence ShowDebug itself and not just the lines
    // of connecting and signing in.
    Qorvex::ShowDebug("anything");
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(ClientTest, SettingsRecordReplacesTheAssignedAddress) {
    auto setting = std::make_shared<krvo::QorvexSetting>();
    setting->url = "ws://ignored.example";
    setting->appId = "from-setting";
    setting->isLocal = true;
    krvo::Qorvex::Fields fields;
    fields.setting = setting;
    fields.url = "ws://other";
    // Built by hand instead of with AddClient, because the fields must carry this settings record.
    Qorvex& client = engine::CreateObject("Qorvex").AddComponent<Qorvex>(fields);
    EXPECT_EQ(client.Url(), "ws://127.0.0.1:3000?appId=from-setting&platform=engine");
    EXPECT_TRUE(krvo::QorvexHelper::IsLocal());
}

}  // namespace

namespace {

// A long queue against a backend with a small request rate: paced under the rate, every caller
// is answered once and none refused; unpaced, the refusals carry their request id and reach
// their callers once, with the error.
struct PacingCase {
    const char* name;
    // Passed to SetPacing: how many requests may leave in a second and how many at once. A huge
    // value such as 1e9 amounts to no pacing.
    double clientPerSecond, clientBurst;
    // The server's refill: unpaced, next to none, so that the burst alone decides however slowly
    // a loaded machine sends.
    double serverPerSecond;
    bool refusalsExpected;
};

class PacingTest : public ClientTest, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(PacingTest, EveryQueuedRequestIsAnsweredOnce) {
    // Replaces the fixture's server before the client is added, so that the client connects to the
    // one with the small request rate.
    server.reset();
    devserver::WebServiceOptions options =
        testing_support::LocalBackendOptions(folder.Path() / "paced");
    options.requestsPerSecond = GetParam().serverPerSecond;
    options.requestBurst = 20;
    // Far above the 150 requests sent, so that refusals come back as replies on an open
    // connection.
    options.floodCloseAfter = 1000;
    server = std::make_unique<devserver::WebServiceServer>(options);
    server->Start();
    AddClient();
    ASSERT_TRUE(WaitAvailable());
    ASSERT_EQ(ErrorCode(Call(QorvexRequest::DeviceAuthenticationRequest())), "");
    // Set after the sign-in, so the pacing under test applies to the queue that follows.
    QorvexRequestController::Instance().SetPacing(GetParam().clientPerSecond,
                                                  GetParam().clientBurst);
    constexpr int kRequests = 150;
    // One counter for each request: a plain total could hide one request answered twice behind
    // another that was not answered.
    std::vector<int> answers(kRequests, 0);
    int refused = 0;
    for (int i = 0; i < kRequests; ++i) {
        MyQorvex::LogEventRequest_account_get().set_targetId("NaN").Send(
            [&, i](const krvo::QorvexResponse& r) {
                ++answers[i];
                refused += ErrorCode(r.Node()) == "rate_limited" ? 1 : 0;
            });
    }
    ASSERT_TRUE(StepUntil(
        [&] { return std::all_of(answers.begin(), answers.end(), [](int n) { return n > 0; }); }));
    for (int i = 0; i < 20; ++i)
        engineLoop->Step();  // a second answer would show here
    EXPECT_TRUE(std::all_of(answers.begin(), answers.end(), [](int n) { return n == 1; }));
    // Unpaced, 150 requests meet a burst of 20 that hardly refills, so some have to be refused.
    // Paced, the client stays below the server in both burst and rate.
    if (GetParam().refusalsExpected)
        EXPECT_GT(refused, 0);
    else
        EXPECT_EQ(refused, 0);
}

// The paced case sends at most 150 a second with a burst of 15 against 200 and 20. In the unpaced
// one the server regains 0.001 a second, one request in 1000 seconds.
INSTANTIATE_TEST_SUITE_P(Pacing, PacingTest,
                         ::testing::Values(PacingCase{"UnderTheLimit", 150, 15, 200, false},
                                           PacingCase{"Unpaced", 1e9, 1e9, 0.001, true}),
                         [](const ::testing::TestParamInfo<PacingCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
