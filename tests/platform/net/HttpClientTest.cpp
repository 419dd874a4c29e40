/*
 * Sends requests through HttpClient to a LoopbackServer and checks the one result each request
 * hands back. Run is the shared path: it sends, drains the main-thread inbox until the callback
 * fires, then drains a little longer to catch a second call. An HTTP reply counts as ok whatever
 * its status, while a failure below HTTP leaves ok false and puts text in error. The trust
 * settings are static state shared by the tests, so the fixture puts them back after each one.
 */
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <optional>

#include "LoopbackServer.h"
#include "NetTestSupport.h"
#include "TestCertificate.h"
#include "platform/net/NetSettings.h"

namespace {

using namespace platform;
using nettest::LoopbackServer;
using nettest::PumpFor;
using nettest::PumpUntil;

class HttpClientTest : public ::testing::Test {
protected:
    // PumpUntil drains the inbox on the test's own thread, so that thread is bound before a
    // request is sent.
    void SetUp() override { engine::MainThread::BindToCurrentThread(); }
    void TearDown() override {
        // Runs even when an ASSERT has left the test early, so changed trust settings do not reach
        // the next test.
        NetSettings::SetExtraTrustedCertificates({});
        NetSettings::SetUseSystemTrustStore(true);
    }

    // The result stays empty if the 10-second limit of PumpUntil passes without a callback, so
    // callers assert the optional before they read it.
    std::optional<HttpResult> Run(HttpRequest request) {
        std::optional<HttpResult> result;
        int calls = 0;
        HttpClient::Send(std::move(request), [&](const HttpResult& r) {
            result = r;
            ++calls;
        });
        EXPECT_TRUE(PumpUntil([&] { return calls > 0; }));
        // Gives a duplicate callback 20 ms to appear; without it the count would be read right
        // after the first call.
        PumpFor(std::chrono::milliseconds(20));
        EXPECT_EQ(calls, 1);
        return result;
    }

    // The TLS tests pass "localhost" as the host because the test certificate names only that.
    static std::string Base(const LoopbackServer& server, const char* scheme = "http",
                            const char* host = "127.0.0.1") {
        return std::string(scheme) + "://" + host + ":" + std::to_string(server.Port());
    }
};

class HttpStatusTest : public HttpClientTest, public ::testing::WithParamInterface<int> {};

// For 404 the server answers "/status/404" with status 404 and body "status 404"; ok must still be
// true, because an answer arrived.
TEST_P(HttpStatusTest, AnyStatusIsAnAnswerWithItsBody) {
    LoopbackServer server;
    HttpRequest request;
    request.url = Base(server) + "/status/" + std::to_string(GetParam());
    auto result = Run(request);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->ok) << result->error;
    EXPECT_EQ(result->status, GetParam());
    EXPECT_EQ(result->body, "status " + std::to_string(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Statuses, HttpStatusTest, ::testing::Values(200, 404, 409, 500));

TEST_F(HttpClientTest, PostSendsMethodContentTypeHeadersAndBody) {
    LoopbackServer server;
    HttpRequest request;
    request.method = "POST";
    request.url = Base(server) + "/echo";
    request.contentType = "application/x-www-form-urlencoded";
    request.headers = {{"token", "t-1"}};
    // The space turns into "+" and "&" into "%26", so the value cannot be taken for two fields.
    request.body = HttpClient::FormEncode({{"deviceId", "a b&c"}});
    auto result = Run(request);
    ASSERT_TRUE(result && result->ok) << (result ? result->error : "");
    EXPECT_EQ(result->body, "POST application/x-www-form-urlencoded t-1 deviceId=a+b%26c");
}

TEST_F(HttpClientTest, TimeLimitCoversAnUnansweredRequest) {
    LoopbackServer server;
    HttpRequest request;
    request.url = Base(server) + "/hang";
    // Far below the 10 seconds Run waits, so it is the request's own limit that ends the wait.
    request.timeout = std::chrono::milliseconds(200);
    auto result = Run(request);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->error, "request timed out");
    EXPECT_EQ(result->status, 0);
}

TEST_F(HttpClientTest, CancelledRequestNeverCompletes) {
    LoopbackServer server;
    HttpRequest request;
    request.url = Base(server) + "/hang";
    // This limit expires inside the 300 ms pump below, so a timeout result that outlived Cancel
    // would be counted.
    request.timeout = std::chrono::milliseconds(100);
    int calls = 0;
    auto handle = HttpClient::Send(request, [&](const HttpResult&) { ++calls; });
    EXPECT_TRUE(handle.Pending());
    handle.Cancel();
    EXPECT_FALSE(handle.Pending());
    PumpFor(std::chrono::milliseconds(300));
    EXPECT_EQ(calls, 0);
}

// The name becomes the test's suffix and errorPart is a fragment to look for in the error text.
// The url "unused" is a marker that the test replaces with a real address.
struct FailureCase {
    const char* name;
    std::string url;
    std::string method;
    const char* errorPart;
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class HttpFailureTest : public HttpClientTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpFailureTest, FailureBelowHttpIsReportedNotAnswered) {
    std::string url = GetParam().url;
    // The address is built while the probe holds its port. The probe is destroyed at the end of
    // the block, which closes the listener, so the request finds nobody there.
    if (url == "unused") {
        LoopbackServer probe;
        url = Base(probe) + "/x";
    }
    HttpRequest request;
    request.url = url;
    request.method = GetParam().method;
    auto result = Run(request);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    EXPECT_NE(result->error.find(GetParam().errorPart), std::string::npos) << result->error;
}

// The suffixes made by the lambda must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Failures, HttpFailureTest,
    ::testing::Values(FailureCase{"NothingListening", "unused", "GET", "refused"},
                      FailureCase{"PlainToRemoteHost", "http://192.0.2.1:8090/x", "GET",
                                  "local machine"},
                      FailureCase{"WebSocketScheme", "ws://127.0.0.1:1/x", "GET", "malformed"},
                      FailureCase{"UnknownMethod", "http://127.0.0.1:1/x", "BREW", "method"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, HttpsToATrustedCertificate) {
    LoopbackServer server(/*tls=*/true);
    // With the system store off, the test authority is the only trust left, so success shows that
    // the extra certificate was used.
    NetSettings::SetUseSystemTrustStore(false);
    NetSettings::SetExtraTrustedCertificates(nettest::TestCertificate::Get().caPem);
    HttpRequest request;
    request.url = Base(server, "https", "localhost") + "/status/200";
    auto result = Run(request);
    ASSERT_TRUE(result && result->ok) << (result ? result->error : "");
    EXPECT_EQ(result->status, 200);
}

TEST_F(HttpClientTest, HttpsRefusesAnUnverifiableServer) {
    LoopbackServer server(/*tls=*/true);
    // No extra certificate is set here, so nothing can vouch for the server and the handshake has
    // to fail.
    NetSettings::SetUseSystemTrustStore(false);
    HttpRequest request;
    request.url = Base(server, "https", "localhost") + "/status/200";
    auto result = Run(request);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    EXPECT_NE(result->error.find("certificate verify failed"), std::string::npos) << result->error;
}

TEST(HttpFormEncode, EncodesFieldsInOrder) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> fields;
        std::string text;
    };
    // An empty value keeps its "=", and fields stay in the given order, not sorted: b comes before
    // a. Non-ASCII text is encoded byte by byte, so the one letter "ệ" becomes the three escapes
    // %E1%BB%87.
    const std::vector<Case> cases = {
        {{}, ""},
        {{{"a", "1"}}, "a=1"},
        {{{"b", ""}, {"a", "x y"}}, "b=&a=x+y"},
        {{{"k", "=&+%"}}, "k=%3D%26%2B%25"},
        {{{"name", "Việt"}}, "name=Vi%E1%BB%87t"},
        {{{"safe", "-_.~"}}, "safe=-_.~"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HttpClient::FormEncode(c.fields), c.text);
}

}  // namespace
