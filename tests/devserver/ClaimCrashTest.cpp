// A daily claim cut short: the server process ends at a marked point between the claim's steps,
// and a server started again on the same data finds either the whole claim (mark, pay and the
// remembered answer) or none of it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <string_view>

#include "RawClients.h"
#include "WebServiceTestSupport.h"

namespace {

using devserver::Json;
using wstest::ErrorCode;
using wstest::Event;

constexpr int kEnded = 7;

struct CrashPoint {
    const char* name;
    const char* point;  // where the process ends; empty: after the claim is answered
};

class ClaimCrash : public ::testing::TestWithParam<CrashPoint> {
protected:
    void SetUp() override { engine::MainThread::BindToCurrentThread(); }

    devserver::WebServiceOptions Options() {
        return testing_support::LocalBackendOptions(folder.Path() / "data");
    }

    testing_support::TempFolder folder;
};

TEST_P(ClaimCrash, LeavesAllOrNothing) {
    const std::string point = GetParam().point;
    const Json claim = Event("bonus_daily_claim", {{"isAds", false}});
    EXPECT_EXIT(
        {
            engine::MainThread::BindToCurrentThread();
            devserver::WebServiceOptions options = Options();
            options.stepHook = [&](std::string_view at) {
                if (at == point)
                    _exit(kEnded);
            };
            devserver::WebServiceServer server(options);
            server.Start();
            // A raw client: the forked child has none of the parent's client threads.
            rawclient::RawWebSocket client(server.Port());
            client.SendText(
                wstest::Request(".DeviceAuthenticationRequest", {{"deviceId", "claimer"}}).dump());
            client.SendText(claim.dump());
            const std::string claimId = claim["requestId"];
            while (client.Socket().Pending().find(claimId) == std::string::npos) {
                if (!client.Socket().Receive(std::chrono::milliseconds(100)))
                    _exit(1);
            }
            _exit(point.empty() ? kEnded : 1);
        },
        ::testing::ExitedWithCode(kEnded), "");

    devserver::WebServiceServer server(Options());
    server.Start();
    wstest::Client fresh(server.Port());
    const int64_t start =
        server.Store().AccountById(fresh.DeviceLogin("fresh")["userId"].get<std::string>())->chips;
    wstest::Client client(server.Port());
    const std::string id = client.DeviceLogin("claimer")["userId"];
    const int64_t before = server.Store().AccountById(id)->chips;
    // The same request again: the remembered answer when the claim was whole, else a claim.
    Json again = client.Call(claim);
    ASSERT_EQ(ErrorCode(again), "") << again.dump();
    const int64_t paid = again["scriptData"]["packages"][0]["value"];
    EXPECT_EQ(ErrorCode(client.Call(Event("bonus_daily_claim", {{"isAds", false}}))),
              "bonus_already_claimed");
    if (point.empty()) {
        EXPECT_EQ(before, start + paid);
        EXPECT_EQ(server.Store().AccountById(id)->chips, before);
    } else {
        EXPECT_EQ(before, start);
        EXPECT_EQ(server.Store().AccountById(id)->chips, start + paid);
    }
}

INSTANTIATE_TEST_SUITE_P(Points, ClaimCrash,
                         ::testing::Values(CrashPoint{"BetweenMarkAndPay", "daily_claim_marked"},
                                           CrashPoint{"BeforeTheAnswerIsRemembered", "reply_ready"},
                                           CrashPoint{"AfterTheAnswer", ""}),
                         [](const ::testing::TestParamInfo<CrashPoint>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
