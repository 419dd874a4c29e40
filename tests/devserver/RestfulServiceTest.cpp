/*
 * Exercises the daily wheel and device login paths over HTTP against a running test server. Device
 * login supplies the session token and the account id; requests then go out with that token, and
 * the tests compare the replies with the balances in the server's store. A wheel round has a fixed
 * order: get a token, draw a result, accept it, and a step taken out of turn is expected to answer
 * 409. Where a test needs a certain state, it moves the engine clock or writes to the database
 * directly instead of waiting or playing up to it.
 */
#include "devserver/webservice/RestfulService.h"

#include <gtest/gtest.h>

#include <set>

#include "devserver/webservice/ChipLedger.h"

#include "WebServiceTestSupport.h"

namespace {

using namespace wstest;
using devserver::RestfulService;

const std::string kBase = "/morvi-resful-service";

class RestfulTest : public ServerTest {
protected:
    // Besides returning the token it sets accountId, which Chips and the tests rely on. The client
    // is gone when this returns, so the token is then used over HTTP without that connection.
    std::string Token(const std::string& device = "wheel-device") {
        auto client = Connect();
        Json login = client->DeviceLogin(device);
        accountId = login["userId"];
        return login["accessToken"];
    }
    // With exceptions turned off, a body that is not JSON gives a discarded value instead of
    // throwing.
    Json Body(const platform::HttpResult& r) { return Json::parse(r.body, nullptr, false); }
    // Reads the store anew on each call, so calls before and after a request show its effect. The
    // account is dereferenced unchecked, so accountId must already be set by a login.
    int64_t Chips() { return server->Store().AccountById(accountId)->chips; }
    std::string accountId;
};

TEST_F(RestfulTest, WheelPathsNeedASessionToken) {
    for (const auto& [method, path] :
         std::vector<std::pair<std::string, std::string>>{{"GET", "/daily-wheel"},
                                                          {"GET", "/daily-wheel/token"},
                                                          {"GET", "/daily-wheel/result"},
                                                          {"POST", "/daily-wheel/accept"},
                                                          {"POST", "/daily-wheel/add-token"}}) {
        // Each path is tried without a token and then with one that was never issued; both must
        // give 401.
        EXPECT_EQ(Http(method, kBase + path).status, 401) << path;
        EXPECT_EQ(Http(method, kBase + path, "forged-token").status, 401) << path;
    }
}

TEST_F(RestfulTest, SpinTakesATokenAndPaysTheDrawnChipsOnce) {
    std::string token = Token();
    Json state = Body(Http("GET", kBase + "/daily-wheel", token));
    EXPECT_EQ(state["accountId"], accountId);
    EXPECT_EQ(state["tokenQuantity"], 0);
    // Zero remaining time means the free token can be taken now, although the account holds none
    // yet.
    EXPECT_EQ(state["remainTimeFreeToken"], 0);

    // Drawing without a token is refused, so the free one has to be fetched first.
    EXPECT_EQ(Http("GET", kBase + "/daily-wheel/result", token).status, 409);
    auto free = Http("GET", kBase + "/daily-wheel/token", token);
    ASSERT_EQ(free.status, 200);
    EXPECT_EQ(Body(free)["tokenQuantity"], 1);
    EXPECT_EQ(Body(free)["remainTimeFreeToken"], RestfulService::FREE_TOKEN_PERIOD_MS);
    // The waiting period has just begun, so a second free token is refused.
    EXPECT_EQ(Http("GET", kBase + "/daily-wheel/token", token).status, 409);

    Json result = Body(Http("GET", kBase + "/daily-wheel/result", token));
    int64_t won = result["chipResult"];
    EXPECT_TRUE(won == 0 || won == 1 || won == 2 || won == 3 || won == 5) << won;
    // Asking again does not draw again.
    EXPECT_EQ(Body(Http("GET", kBase + "/daily-wheel/result", token))["chipResult"], won);

    // Read after the draw and just before accepting, so the difference is the payout alone: 100
    // chips and a draw of 3 must give 103.
    int64_t before = Chips();
    auto accepted = Http("POST", kBase + "/daily-wheel/accept", token);
    ASSERT_EQ(accepted.status, 200);
    EXPECT_EQ(Body(accepted)["chipResult"], won);
    EXPECT_EQ(Body(accepted)["tokenQuantity"], 0);
    EXPECT_EQ(Chips(), before + won);
    // The result was already paid, so accepting again is refused and the balance checked below
    // must not move a second time.
    EXPECT_EQ(Http("POST", kBase + "/daily-wheel/accept", token).status, 409);
    EXPECT_EQ(Chips(), before + won);

    // Stopping 1000 ms short of the period must leave exactly 1000 ms to wait; the last 1000 ms
    // then make the free token available again.
    engine::Clock::AdvanceMs(RestfulService::FREE_TOKEN_PERIOD_MS - 1000);
    EXPECT_EQ(Body(Http("GET", kBase + "/daily-wheel", token))["remainTimeFreeToken"], 1000);
    engine::Clock::AdvanceMs(1000);
    EXPECT_EQ(Http("GET", kBase + "/daily-wheel/token", token).status, 200);
}

TEST_F(RestfulTest, EverySpinDrawsASegmentsValueAndIsPaidThroughTheLedgerWithAPush) {
    auto client = Connect();
    Json login = client->DeviceLogin("wheel-ledger");
    accountId = login["userId"];
    const std::string token = login["accessToken"];
    auto& db = server->Store().Db();
    const std::set<int64_t> segments{0, 1, 2, 3, 5};
    // The draw varies, so the round is repeated to cover more outcomes. Each result must belong to
    // the set, but the test does not require every segment to turn up.
    for (int spin = 0; spin < 30; ++spin) {
        {
            // The inner block releases the database lock before the HTTP requests that follow.
            auto lock = db.Lock();
            // Puts the row back to one token and no drawn result, so each spin starts from the
            // same state without waiting for the free period.
            devserver::Statement s(db,
                                   "INSERT OR REPLACE INTO daily_wheel (account_id, tokens, "
                                   "next_free_at, chip_result) VALUES (?1, 1, 0, 0)");
            s.Bind(1, accountId).Run();
        }
        const int64_t won = Body(Http("GET", kBase + "/daily-wheel/result", token))["chipResult"];
        ASSERT_TRUE(segments.count(won)) << won;
        const int64_t before = Chips();
        ASSERT_EQ(Http("POST", kBase + "/daily-wheel/accept", token).status, 200);
        EXPECT_EQ(Chips(), before + won);
        // The newest wheel entry must match this spin. An entry is expected for a draw of 0 too,
        // with a change of 0.
        auto entry = devserver::ChipLedger(db).Last(accountId, RestfulService::WHEEL_ENTRY);
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->change, won);
        EXPECT_TRUE(entry->applied);
        // The push is picked by its new total, so other chip messages are passed over: with 100
        // before and a draw of 5 it waits for 105. A message without a chip value counts as -1 and
        // does not match.
        auto push = client->WaitFor([&](const Json& f) {
            return f.value("messageKey", std::string()) == "currency_update_chip_msg" &&
                   f["data"].value("chip", int64_t{-1}) == before + won;
        });
        ASSERT_TRUE(push.has_value()) << "spin " << spin;
        EXPECT_EQ((*push)["data"]["chipChange"], won);
    }
}

TEST_F(RestfulTest, ExtraTokenCostsGems) {
    std::string token = Token();
    // The first try is made before the test gives the account any gems and must be refused.
    EXPECT_EQ(Http("POST", kBase + "/daily-wheel/add-token", token).status, 409);
    auto& db = server->Store().Db();
    {
        auto lock = db.Lock();
        // Gems are written straight to the account so that the price can be checked against a
        // known balance of 7.
        devserver::Statement s(db, "UPDATE accounts SET gems = 7 WHERE id = ?1");
        s.Bind(1, accountId).Run();
    }
    auto added = Http("POST", kBase + "/daily-wheel/add-token", token);
    ASSERT_EQ(added.status, 200);
    EXPECT_EQ(Body(added)["tokenQuantity"], 1);
    // Exactly one price is taken from the 7 gems; the second purchase below must be refused.
    EXPECT_EQ(server->Store().AccountById(accountId)->gems, 7 - RestfulService::ADD_TOKEN_GEMS);
    EXPECT_EQ(Http("POST", kBase + "/daily-wheel/add-token", token).status, 409);
}

TEST_F(RestfulTest, DeviceLoginOverHttpAndUnknownPaths) {
    // The form value is percent-encoded: "http%20device" must be decoded to "http device", the
    // name the account is looked up by below.
    auto login = Http("POST", kBase + "/login", "", "deviceId=http%20device");
    ASSERT_EQ(login.status, 200);
    Json detail = Body(login);
    EXPECT_FALSE(detail["token"].get<std::string>().empty());
    // A token issued over HTTP must pass the same verifier that the server hands out for session
    // checks.
    EXPECT_TRUE(server->Verifier().Verify(detail["token"].get<std::string>()));
    EXPECT_EQ(server->Store().AccountByDevice("http device")->id, detail["accountId"]);
    // A form without deviceId is a bad request, while unknown paths, inside or outside the service
    // prefix, give 404.
    EXPECT_EQ(Http("POST", kBase + "/login", "", "other=1").status, 400);
    EXPECT_EQ(Http("GET", kBase + "/nothing").status, 404);
    EXPECT_EQ(Http("GET", "/elsewhere").status, 404);
    // The WebSocket port serves the same paths.
    EXPECT_NE(server->Port(), *server->HttpPort());
}

}  // namespace
