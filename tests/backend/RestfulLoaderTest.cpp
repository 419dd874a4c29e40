/*
 * Drives WebserviceManager and RestfulLoader over loopback HTTP, from turning a reply into typed
 * data to timeouts, failed connections and a loader destroyed after a load was handed to it. Fixed
 * replies come from a ScriptedHttpServer, while the wheel and login tests talk to the HTTP port of
 * the fixture's own backend. The fixture's Load helper sends a request and steps frames until the
 * callback has run, so a test can read the result in a straight line. SetRestfulHost has to come
 * before a load through the manager, because the port is known only once its server is up.
 */
#include "backend/RestfulLoader.h"

#include <gtest/gtest.h>

#include "ClientTestSupport.h"
#include "ScriptedHttpServer.h"
#include "backend/WebserviceManager.h"
#include "platform/engine/Log.h"

namespace {

using namespace backendtest;
using krvo::HTTPMethod;
using krvo::ServiceResponse;
using krvo::WebserviceManager;

// The tests feed bare arrays such as [1,2,3], yet from_json reads a member "items": Make has to
// present a top-level array under that name before converting it.
struct ItemList {
    std::vector<int> items;
};
void from_json(const Json& j, ItemList& list) {
    krvo::QorvexHelper::ReadMember(j, "items", list.items);
}

// The -1 defaults cannot pass for a real answer: the wheel test expects 0 and 1, so a field that
// was never read fails there.
struct Wheel {
    std::string accountId;
    int32_t tokenQuantity = -1;
    int64_t remainTimeFreeToken = -1;
};
void from_json(const Json& j, Wheel& w) {
    krvo::QorvexHelper::ReadMember(j, "accountId", w.accountId);
    krvo::QorvexHelper::ReadMember(j, "tokenQuantity", w.tokenQuantity);
    krvo::QorvexHelper::ReadMember(j, "remainTimeFreeToken", w.remainTimeFreeToken);
}

// The status decides before the body does: "[1]" is a readable list, but under 404 it yields no
// Data.
TEST(ServiceResponse, DataOnlyForStatus200) {
    auto list = ServiceResponse<ItemList>::Make(200, "[1,2,3]", "u");
    ASSERT_TRUE(list.Data);
    EXPECT_EQ(list.Data->items, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list.RawData, "[1,2,3]");
    EXPECT_EQ(list.Url, "u");
    EXPECT_FALSE(ServiceResponse<ItemList>::Make(404, "[1]", "u").Data);
    EXPECT_EQ(ServiceResponse<ItemList>::Make(409, "x", "u").Code, 409);

    EXPECT_EQ(ServiceResponse<bool>::Make(200, "true", "u").Data, true);
    EXPECT_EQ(ServiceResponse<bool>::Make(200, "False", "u").Data, false);
    EXPECT_EQ(ServiceResponse<int32_t>::Make(200, " 42 ", "u").Data, 42);
    // 5000000000 is beyond the 32-bit maximum of 2147483647, so a conversion that passes through
    // int32_t fails here.
    EXPECT_EQ(ServiceResponse<int64_t>::Make(200, "5000000000", "u").Data, 5000000000);
    EXPECT_EQ(ServiceResponse<float>::Make(200, "2.5", "u").Data, 2.5f);
    EXPECT_EQ(ServiceResponse<std::string>::Make(200, "hi", "u").Data, "hi");

    // Capture starts after the good conversions, so the count of 3 belongs to the three bodies
    // below: a word for a number, broken JSON, and a string where the list should be. Each leaves
    // Data empty and logs one error under status 200.
    engine::LogCapture log;
    EXPECT_FALSE(ServiceResponse<int32_t>::Make(200, "forty", "u").Data);
    EXPECT_FALSE(ServiceResponse<ItemList>::Make(200, "{broken", "u").Data);
    EXPECT_FALSE(ServiceResponse<ItemList>::Make(200, R"({"items":"no"})", "u").Data);
    EXPECT_EQ(log.Count("[Webservice Error]"), 3u);
}

class RestfulLoaderTest : public ClientTest {
protected:
    // authDetailOldSystem is static and outlives the test; left set, its token would go first in
    // the requests of the next one.
    void TearDown() override {
        WebserviceManager::authDetailOldSystem.reset();
        ClientTest::TearDown();
    }

    // Suits loads that get an HTTP reply of whatever status, since a timeout or network failure
    // raises InternetErrorHandler and never runs the callback. If the wait fails, the returned
    // optional is empty, so check it before reading.
    template <class T>
    std::optional<ServiceResponse<T>> Load(const std::string& path, HTTPMethod method,
                                           std::optional<krvo::RestfulLoader::Form> form = {}) {
        std::optional<ServiceResponse<T>> result;
        WebserviceManager::Instance()->Load<T>(path, std::move(form), method,
                                               [&](const ServiceResponse<T>& r) { result = r; });
        EXPECT_TRUE(StepUntil([&] { return result.has_value(); })) << path;
        return result;
    }
};

TEST_F(RestfulLoaderTest, TopLevelArrayReadsAsItems) {
    ScriptedHttpServer answering(200, "[4,5]");
    WebserviceManager::SetRestfulHost("127.0.0.1", answering.Port());
    auto result = Load<ItemList>("/paramater", HTTPMethod::GET);
    ASSERT_TRUE(result && result->Data);
    EXPECT_EQ(result->Data->items, (std::vector<int>{4, 5}));
    // The manager adds scheme, host, port and service prefix to the path. The comparison is
    // literal, so the prefix must be spelled here just as the manager builds it.
    EXPECT_EQ(result->Url, "http://127.0.0.1:" + std::to_string(answering.Port()) +
                               "/morvi-resful-service/paramater");
}

struct StatusCase {
    int status;
    bool logged;
};
// GoogleTest finds this by argument-dependent lookup and names a failing case by its status
// instead of dumping the struct's bytes.
void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << c.status;
}

class RestfulStatusTest : public RestfulLoaderTest,
                          public ::testing::WithParamInterface<StatusCase> {};

// The body is not JSON and still has to arrive untouched in RawData.
TEST_P(RestfulStatusTest, StatusesReachTheCallerSomeAreLogged) {
    ScriptedHttpServer answering(GetParam().status, "body-text");
    WebserviceManager::SetRestfulHost("127.0.0.1", answering.Port());
    engine::LogCapture log;
    auto result = Load<ItemList>("/message", HTTPMethod::GET);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Code, GetParam().status);
    EXPECT_EQ(result->RawData, "body-text");
    EXPECT_FALSE(result->Data);
    // The log entry carries status and body on lines of their own, so for 500 the text sought is
    // "\n500\nbody-text". For 404 and 409 it must be absent.
    EXPECT_EQ(log.Contains("\n" + std::to_string(GetParam().status) + "\nbody-text"),
              GetParam().logged);
}

INSTANTIATE_TEST_SUITE_P(Statuses, RestfulStatusTest,
                         ::testing::Values(StatusCase{404, false}, StatusCase{409, false},
                                           StatusCase{500, true}, StatusCase{401, true}));

TEST_F(RestfulLoaderTest, TimeLimitRaisesInternetErrorAndNeverCallsBack) {
    ScriptedHttpServer silent(0, "");
    WebserviceManager::SetRestfulHost("127.0.0.1", silent.Port());
    auto& manager = *WebserviceManager::Instance();
    int internetErrors = 0, callbacks = 0;
    manager.InternetErrorHandler.Add([&] { ++internetErrors; });
    engine::LogCapture log;
    manager.Load<ItemList>("/daily-wheel", std::nullopt, HTTPMethod::GET,
                           [&](const ServiceResponse<ItemList>&) { ++callbacks; });
    // The request must have reached the server before game time moves, so that the limit runs out
    // on a connected request and not on one still to be sent.
    ASSERT_TRUE(StepUntil([&] { return silent.Accepted() == 1; }));
    engineLoop->Advance(9.0);
    EXPECT_EQ(internetErrors, 0);
    // 9.0 + 1.5 makes 10.5 seconds advanced: the limit must fall after the first step and within
    // the second.
    engineLoop->Advance(1.5);
    EXPECT_EQ(internetErrors, 1);
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(log.Contains("[Webservice Error]Request timeout"));
}

TEST_F(RestfulLoaderTest, NetworkFailureRaisesInternetError) {
    uint16_t unused;
    {
        // The probe's destructor closes its listening socket at the end of the block, which leaves
        // a port number where nobody answers.
        ScriptedHttpServer probe(200, "");
        unused = probe.Port();
    }
    WebserviceManager::SetRestfulHost("127.0.0.1", unused);
    int internetErrors = 0, callbacks = 0;
    WebserviceManager::Instance()->InternetErrorHandler.Add([&] { ++internetErrors; });
    WebserviceManager::Instance()->Load<bool>("/version/linux", std::nullopt, HTTPMethod::GET,
                                              [&](const ServiceResponse<bool>&) { ++callbacks; });
    ASSERT_TRUE(StepUntil([&] { return internetErrors == 1; }));
    EXPECT_EQ(callbacks, 0);
}

TEST_F(RestfulLoaderTest, TheWheelKnowsThePlayerByTheSessionToken) {
    AddClient();
    ASSERT_TRUE(WaitAvailable());
    // The HTTP calls below pass no identity of their own; this login's session is what ties them
    // to the userId compared later.
    Json login = Call(krvo::QorvexRequest::DeviceAuthenticationRequest());
    WebserviceManager::SetRestfulHost("127.0.0.1", *server->HttpPort());

    auto wheel = Load<Wheel>("/daily-wheel", HTTPMethod::GET);
    ASSERT_TRUE(wheel && wheel->Data);
    EXPECT_EQ(wheel->Code, 200);
    EXPECT_EQ(wheel->Data->accountId, login["userId"]);
    EXPECT_EQ(wheel->Data->remainTimeFreeToken, 0);

    // The order matters, as the backend remembers the claim: the first request takes the free
    // token and shows 1, the repeat gets 409.
    auto token = Load<Wheel>("/daily-wheel/token", HTTPMethod::GET);
    EXPECT_EQ(token->Data->tokenQuantity, 1);
    EXPECT_EQ(Load<Wheel>("/daily-wheel/token", HTTPMethod::GET)->Code, 409);
    EXPECT_EQ(Load<Wheel>("/daily-wheel/add-token", HTTPMethod::POST)->Code, 409);

    // The old system's token, when set, goes first.
    WebserviceManager::authDetailOldSystem = krvo::AuthDetail{"x", "not-a-session"};
    EXPECT_EQ(Load<Wheel>("/daily-wheel", HTTPMethod::GET)->Code, 401);
}

TEST_F(RestfulLoaderTest, FormPostReachesTheService) {
    WebserviceManager::SetRestfulHost("127.0.0.1", *server->HttpPort());
    // No client has logged in here, so the account can come only from the form. The space in "form
    // device" must survive form encoding for the store lookup below to find it.
    auto login = Load<krvo::AuthDetail>("/login", HTTPMethod::POST,
                                        krvo::RestfulLoader::Form{{"deviceId", "form device"}});
    ASSERT_TRUE(login && login->Data);
    EXPECT_FALSE(login->Data->token.empty());
    EXPECT_EQ(server->Store().AccountByDevice("form device")->id, login->Data->accountId);
}

TEST_F(RestfulLoaderTest, DestroyedLoaderCallsNobody) {
    ScriptedHttpServer answering(200, "[1]");
    WebserviceManager::SetRestfulHost("127.0.0.1", answering.Port());
    int calls = 0;
    auto& loader = *krvo::RestfulLoader::Instance();
    EXPECT_EQ(loader.Object().Name(), "(singleton) RestfulLoader");
    EXPECT_EQ(krvo::RestfulLoader::Instance(), &loader);
    loader.Load(
        "http://127.0.0.1:" + std::to_string(answering.Port()) + "/x", std::nullopt,
        HTTPMethod::GET, "", [&](const krvo::RestfulResponse&) { ++calls; },
        [&](const std::string&) { ++calls; });
    engineLoop->Step();
    engine::Destroy(loader.Object());
    // A hundred frames with a millisecond's sleep each give the reply real time to arrive, so a
    // count of 0 means it was dropped and not merely late.
    for (int i = 0; i < 100; ++i) {
        engineLoop->Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(calls, 0);
    // The run is quitting for the loader now: later loads are dropped, nothing crashes.
    EXPECT_EQ(krvo::RestfulLoader::Instance(), nullptr);
    WebserviceManager::Instance()->Load<bool>("/x", std::nullopt, HTTPMethod::GET,
                                              [&](const ServiceResponse<bool>&) { ++calls; });
    engineLoop->Step();
    EXPECT_EQ(calls, 0);
}

}  // namespace
