/*
 * Runs WebSocketClient against a LoopbackServer and checks the events it delivers, their order and
 * the state it reports. A Recorder is set as the handler and keeps the events; they arrive only
 * while the test pumps the main-thread inbox, so each test acts, pumps until a condition holds,
 * then inspects the record. Most tests begin with Open, after which the Open event is the first
 * entry and replies follow from index 1. Error paths end in an Error followed by a Closed event.
 * Trust and plain-traffic settings are static, so the fixture restores them.
 */
#include "platform/net/WebSocketClient.h"

#include <gtest/gtest.h>

#include "LoopbackServer.h"
#include "NetTestSupport.h"
#include "TestCertificate.h"
#include "platform/net/NetSettings.h"

namespace {

using namespace platform;
using nettest::LoopbackServer;
using nettest::PumpFor;
using nettest::PumpUntil;

// Records every delivered event in order.
struct Recorder {
    std::vector<WebSocketEvent> events;

    // The lambda captures this, so events go into this very object; a copy of the Recorder would
    // not receive them.
    WebSocketClient::Handler Handler() {
        return [this](const WebSocketEvent& e) {
            events.push_back(e);
        };
    }
    template <class T>
    [[nodiscard]] size_t Count() const {
        size_t n = 0;
        for (const auto& e : events)
            n += std::holds_alternative<T>(e) ? 1 : 0;
        return n;
    }
    // The pointer refers into events and is good only until the next event is recorded, since the
    // vector may then move its elements. Null means that no event of that type has arrived.
    template <class T>
    [[nodiscard]] const T* First() const {
        for (const auto& e : events)
            if (auto* p = std::get_if<T>(&e))
                return p;
        return nullptr;
    }
    [[nodiscard]] bool Closed() const { return Count<ws::Closed>() > 0; }
    [[nodiscard]] std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (auto* t = std::get_if<ws::Text>(&e))
                out.push_back(t->data);
        return out;
    }
};

class WebSocketClientTest : public ::testing::Test {
protected:
    void SetUp() override { engine::MainThread::BindToCurrentThread(); }
    // Also runs after a failed ASSERT, so a test may change these settings and return early.
    void TearDown() override {
        NetSettings::SetExtraTrustedCertificates({});
        NetSettings::SetUseSystemTrustStore(true);
        NetSettings::SetAllowPlainRemote(false);
    }

    std::string Address(const LoopbackServer& server, const std::string& path = "/",
                        const std::string& scheme = "ws", const std::string& host = "127.0.0.1") {
        return scheme + "://" + host + ":" + std::to_string(server.Port()) + path;
    }

    // Waiting for Closed as well lets a failed connection return at once instead of using up the
    // 10-second limit. The final count then tells success from failure.
    bool Open(WebSocketClient& client, Recorder& rec) {
        client.SetHandler(rec.Handler());
        client.Connect();
        return PumpUntil([&] { return rec.Count<ws::Open>() > 0 || rec.Closed(); }) &&
               rec.Count<ws::Open>() == 1;
    }
};

TEST_F(WebSocketClientTest, EchoKeepsFrameTypeAndOrder) {
    LoopbackServer server;
    WebSocketClient client(Address(server, "/?appId=x&platform=engine"));
    Recorder rec;
    ASSERT_TRUE(Open(client, rec));
    EXPECT_EQ(client.State(), SocketState::Open);

    client.SendBinary("{\"a\":1}");
    client.SendText("hello");
    // The length is given because the data starts with a zero byte, at which a plain literal would
    // end and give an empty string.
    client.SendBinary(std::string("\0\xff", 2));
    // One Open and three echoes make 4 events.
    ASSERT_TRUE(PumpUntil([&] { return rec.events.size() == 4; }));

    // Reading by fixed index checks the order along with the frame type; get_if gives null if
    // another kind of event sits there.
    auto* first = std::get_if<ws::Binary>(&rec.events[1]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::string(first->data.begin(), first->data.end()), "{\"a\":1}");
    auto* second = std::get_if<ws::Text>(&rec.events[2]);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->data, "hello");
    auto* third = std::get_if<ws::Binary>(&rec.events[3]);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->data, (std::vector<uint8_t>{0x00, 0xff}));
}

TEST_F(WebSocketClientTest, ManyServerFramesArriveInOrder) {
    LoopbackServer server;
    WebSocketClient client(Address(server));
    Recorder rec;
    ASSERT_TRUE(Open(client, rec));
    client.SendText("push:300");
    // The server names the frames "m0" to "m299", so the loop below can tell a lost, repeated or
    // swapped frame by its position.
    ASSERT_TRUE(PumpUntil([&] { return rec.Texts().size() == 300; }));
    auto texts = rec.Texts();
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(texts[i], "m" + std::to_string(i));
}

TEST_F(WebSocketClientTest, StateFollowsTheMainThreadView) {
    LoopbackServer server;
    WebSocketClient client(Address(server));
    Recorder rec;
    EXPECT_EQ(client.State(), SocketState::Closed);
    client.SetHandler(rec.Handler());
    client.Connect();
    // Checked before any pumping: Connect changes the state at once, while Open comes only when
    // the Open event has been drained.
    EXPECT_EQ(client.State(), SocketState::Connecting);
    ASSERT_TRUE(PumpUntil([&] { return rec.Count<ws::Open>() == 1; }));
    EXPECT_EQ(client.State(), SocketState::Open);
    client.Close();
    // The state moves at once here too, but the Closed event waits for the next drain.
    EXPECT_EQ(client.State(), SocketState::Closing);
    EXPECT_FALSE(rec.Closed()) << "no event may be delivered from inside Close";
    ASSERT_TRUE(PumpUntil([&] { return rec.Closed(); }));
    EXPECT_EQ(client.State(), SocketState::Closed);
    const auto* closed = rec.First<ws::Closed>();
    // 1000 is the WebSocket code for normal closure.
    EXPECT_EQ(closed->code, 1000);
    EXPECT_TRUE(closed->wasClean);
    EXPECT_EQ(rec.Count<ws::Error>(), 0u);
}

TEST_F(WebSocketClientTest, FramesSentBeforeOpenOrAfterCloseAreRefused) {
    LoopbackServer server;
    WebSocketClient client(Address(server));
    Recorder rec;
    client.SetHandler(rec.Handler());
    client.SendText("before connect");
    client.Connect();
    // Nothing has been pumped since Connect, so the client still reports Connecting here, however
    // fast the server answered.
    client.SendText("while connecting");
    ASSERT_TRUE(PumpUntil([&] { return rec.Count<ws::Open>() == 1; }));
    client.SendText("open");
    // Frames keep their order, so a refused frame that slipped through would echo first.
    ASSERT_TRUE(PumpUntil([&] { return !rec.Texts().empty(); }));
    client.Close();
    // Sent after Close but before the Closed event, so the Closing state has to refuse it.
    client.SendText("closing");
    ASSERT_TRUE(PumpUntil([&] { return rec.Closed(); }));
    // Four texts were offered, and only the one sent while open may come back. Refusal is silent,
    // so no Error is expected either.
    EXPECT_EQ(rec.Texts(), std::vector<std::string>{"open"});
    EXPECT_EQ(rec.Count<ws::Error>(), 0u);
}

TEST_F(WebSocketClientTest, ServerCloseCarriesCodeAndReason) {
    LoopbackServer server;
    WebSocketClient client(Address(server));
    Recorder rec;
    ASSERT_TRUE(Open(client, rec));
    // The server answers this text with a close frame that has code 4001 and reason "bye now". The
    // closing handshake completes, so the close is clean even though the code is not 1000.
    client.SendText("close:4001:bye now");
    ASSERT_TRUE(PumpUntil([&] { return rec.Closed(); }));
    const auto* closed = rec.First<ws::Closed>();
    EXPECT_EQ(closed->code, 4001);
    EXPECT_EQ(closed->reason, "bye now");
    EXPECT_TRUE(closed->wasClean);
    EXPECT_EQ(rec.Count<ws::Error>(), 0u);
}

TEST_F(WebSocketClientTest, DroppedConnectionReportsErrorThenUncleanClose) {
    LoopbackServer server;
    WebSocketClient client(Address(server));
    Recorder rec;
    ASSERT_TRUE(Open(client, rec));
    client.SendText("drop");
    ASSERT_TRUE(PumpUntil([&] { return rec.Closed(); }));
    // Open, Error and Closed, in that order.
    ASSERT_EQ(rec.events.size(), 3u);
    EXPECT_TRUE(std::holds_alternative<ws::Error>(rec.events[1]));
    const auto* closed = rec.First<ws::Closed>();
    // 1006 stands for an abnormal end and is not sent in a close frame, so the client itself
    // supplies it when the connection breaks.
    EXPECT_EQ(closed->code, 1006);
    EXPECT_FALSE(closed->wasClean);
    // Sending after the close is dropped quietly.
    client.SendBinary("late");
    // Time for a wrongly delivered event to show up before the count is checked again.
    PumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(rec.events.size(), 3u);
}

// The url "unused" is replaced in the test by an address with a port that was just released;
// errorPart is a fragment expected in the error message.
struct RefusedCase {
    const char* name;
    std::string url;
    const char* errorPart;
};
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

// The port is read before the probe is destroyed, and its destructor waits until the acceptor is
// closed, so the port has no listener once the caller gets it.
uint16_t UnusedPort() {
    LoopbackServer probe;
    return probe.Port();  // closed again when probe goes
}

class WebSocketRefusedTest : public WebSocketClientTest,
                             public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(WebSocketRefusedTest, EndsInErrorThenCloseWithoutOpening) {
    std::string url = GetParam().url;
    if (url == "unused")
        url = "ws://127.0.0.1:" + std::to_string(UnusedPort()) + "/";
    WebSocketClient client(url);
    Recorder rec;
    client.SetHandler(rec.Handler());
    client.Connect();
    ASSERT_TRUE(PumpUntil([&] { return rec.Closed(); }));
    // Exactly an Error and a Closed, which also proves that no Open was delivered.
    ASSERT_EQ(rec.events.size(), 2u);
    const auto* error = std::get_if<ws::Error>(&rec.events[0]);
    ASSERT_NE(error, nullptr);
    EXPECT_NE(error->message.find(GetParam().errorPart), std::string::npos) << error->message;
    // std::get throws if the second event is of another type, which fails the test as well.
    EXPECT_EQ(std::get<ws::Closed>(rec.events[1]).code, 1006);
    EXPECT_EQ(client.State(), SocketState::Closed);
}

// Port 70000 is above the limit of 65535. A name under .invalid is reserved never to resolve, so
// the "local machine" text shows that the refusal comes from the rule on plain traffic and not
// from a failed lookup.
INSTANTIATE_TEST_SUITE_P(
    Addresses, WebSocketRefusedTest,
    ::testing::Values(RefusedCase{"NothingListening", "unused", "refused"},
                      RefusedCase{"UnknownScheme", "ftp://127.0.0.1:21/", "malformed"},
                      RefusedCase{"NoHost", "ws://:3000/", "malformed"},
                      RefusedCase{"BadPort", "ws://127.0.0.1:70000/", "malformed"},
                      RefusedCase{"PlainToRemoteHost", "ws://192.0.2.10:3000/", "local machine"},
                      RefusedCase{"PlainToRemoteName", "ws://example.invalid:3001/",
                                  "local machine"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebSocketClientTest, ConnectLimitAbandonsAnUnansweredUpgrade) {
    LoopbackServer server;
    WebSocketOptions options;
    // The server takes the connection on "/silent" but holds back the upgrade answer, so this
    // limit, far below the 10 seconds of the pump, is what ends the attempt.
    options.connectTimeout = std::chrono::milliseconds(200);
    WebSocketClient client(Address(server, "/silent"), options);
    Recorder rec;
    client.SetHandler(rec.Handler());
    client.Connect();
    ASSERT_TRUE(PumpUntil([&] { return rec.Closed(); }));
    ASSERT_NE(rec.First<ws::Error>(), nullptr);
    EXPECT_NE(rec.First<ws::Error>()->message.find("timed out"), std::string::npos);
    EXPECT_EQ(rec.Count<ws::Open>(), 0u);
}

TEST_F(WebSocketClientTest, CloseWhileConnectingEndsTheAttemptQuietly) {
    LoopbackServer server;
    WebSocketClient client(Address(server, "/silent"));
    Recorder rec;
    client.SetHandler(rec.Handler());
    client.Connect();
    // Waits until the server has taken the TCP connection, so that Close meets an attempt under
    // way and not one that has yet to reach the server.
    ASSERT_TRUE(PumpUntil([&] { return server.Accepted() == 1; }));
    client.Close();
    // A shorter limit than usual, as Close has to end the attempt promptly. A requested close is
    // no failure, so no Error may appear.
    ASSERT_TRUE(PumpUntil([&] { return rec.Closed(); }, std::chrono::seconds(3)));
    EXPECT_EQ(rec.Count<ws::Error>(), 0u);
    EXPECT_EQ(rec.Count<ws::Open>(), 0u);
}

TEST_F(WebSocketClientTest, DetachedClientDeliversNothingMore) {
    LoopbackServer server;
    WebSocketClient client(Address(server));
    Recorder rec;
    ASSERT_TRUE(Open(client, rec));
    client.SendText("push:5");
    // Wait until the frames are surely posted, then detach before draining them.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The frames are already queued for the main thread, so Detach has to hold back events that
    // were posted earlier as well as later ones.
    client.Detach();
    client.Close();
    PumpFor(std::chrono::milliseconds(100));
    // Only the Open event from before; even the Closed event for the Close above is withheld.
    EXPECT_EQ(rec.events.size(), 1u);
}

TEST_F(WebSocketClientTest, DestroyingAnOpenClientNeverCallsItsHandler) {
    LoopbackServer server;
    // Declared outside the block so that it outlives the client, and a late handler call would be
    // recorded and seen in the count.
    Recorder rec;
    {
        WebSocketClient client(Address(server));
        ASSERT_TRUE(Open(client, rec));
        // The client is destroyed without waiting for the three replies, so they may still be on
        // their way or queued when it goes.
        client.SendText("push:3");
    }
    PumpFor(std::chrono::milliseconds(100));
    EXPECT_EQ(rec.events.size(), 1u);
}

TEST_F(WebSocketClientTest, OversizedIncomingMessageClosesTheConnection) {
    LoopbackServer server;
    WebSocketOptions options;
    // The limit applies to what the client receives. The 4096-byte message goes out, and its echo,
    // four times the limit, must end the connection without reaching the handler.
    options.maxMessageBytes = 1024;
    WebSocketClient client(Address(server), options);
    Recorder rec;
    ASSERT_TRUE(Open(client, rec));
    client.SendBinary(std::string(4096, 'x'));
    ASSERT_TRUE(PumpUntil([&] { return rec.Closed(); }));
    EXPECT_EQ(rec.Count<ws::Binary>(), 0u);
}

TEST_F(WebSocketClientTest, CloseAndWaitFinishesTheIoSide) {
    LoopbackServer server;
    WebSocketClient client(Address(server));
    Recorder rec;
    ASSERT_TRUE(Open(client, rec));
    // Waits without pumping the inbox, so the Closed event is still to be delivered and is drained
    // afterwards.
    EXPECT_TRUE(client.CloseAndWait(std::chrono::seconds(5)));
    ASSERT_TRUE(PumpUntil([&] { return rec.Closed(); }));
    EXPECT_TRUE(rec.First<ws::Closed>()->wasClean);
}

TEST_F(WebSocketClientTest, SecureConnectionToATrustedCertificate) {
    LoopbackServer server(/*tls=*/true);
    NetSettings::SetUseSystemTrustStore(false);
    // The test authority is the only trust left once the system store is off, and the address has
    // to use "localhost", the one name in the server certificate.
    NetSettings::SetExtraTrustedCertificates(nettest::TestCertificate::Get().caPem);
    WebSocketClient client(Address(server, "/", "wss", "localhost"));
    Recorder rec;
    ASSERT_TRUE(Open(client, rec));
    client.SendBinary("secret");
    ASSERT_TRUE(PumpUntil([&] { return rec.Count<ws::Binary>() == 1; }));
    client.Close();
    ASSERT_TRUE(PumpUntil([&] { return rec.Closed(); }));
    EXPECT_EQ(rec.First<ws::Closed>()->code, 1000);
}

// Each case breaks one condition of verification: either the authority is not trusted, or the host
// differs from the certificate's name.
struct TlsRefusal {
    const char* name;
    bool trustTestAuthority;
    const char* host;
};
void PrintTo(const TlsRefusal& c, std::ostream* os) {
    *os << c.name;
}

class WebSocketTlsRefusalTest : public WebSocketClientTest,
                                public ::testing::WithParamInterface<TlsRefusal> {};

TEST_P(WebSocketTlsRefusalTest, RefusesAServerItCannotVerify) {
    LoopbackServer server(/*tls=*/true);
    // Keeps the machine's own certificates out of the result, so the outcome depends on the case
    // alone.
    NetSettings::SetUseSystemTrustStore(false);
    if (GetParam().trustTestAuthority)
        NetSettings::SetExtraTrustedCertificates(nettest::TestCertificate::Get().caPem);
    WebSocketClient client(Address(server, "/", "wss", GetParam().host));
    Recorder rec;
    client.SetHandler(rec.Handler());
    client.Connect();
    ASSERT_TRUE(PumpUntil([&] { return rec.Closed(); }));
    // The TLS check has to fail before the upgrade, so the handler must not see an Open at all.
    EXPECT_EQ(rec.Count<ws::Open>(), 0u);
    ASSERT_NE(rec.First<ws::Error>(), nullptr);
    EXPECT_NE(rec.First<ws::Error>()->message.find("certificate verify failed"), std::string::npos)
        << rec.First<ws::Error>()->message;
}

// NameMismatch trusts the authority but connects by IP address, while the certificate lists only
// the DNS name "localhost". The chain is valid there, so just the host check can refuse it.
INSTANTIATE_TEST_SUITE_P(Certificates, WebSocketTlsRefusalTest,
                         ::testing::Values(TlsRefusal{"UnknownAuthority", false, "localhost"},
                                           TlsRefusal{"NameMismatch", true, "127.0.0.1"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
