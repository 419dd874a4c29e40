// A daily claim and a gift cut short: the server process ends at a marked point between their
// steps, and a server started again on the same data finds either the whole change (mark or
// charge, pay or delivery, and the remembered answer) or none of it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <string>
#include <string_view>

#include "RawClients.h"
#include "WebServiceTestSupport.h"
#include "devserver/webservice/ServiceBooks.h"

namespace {

using devserver::Json;
using wstest::ErrorCode;
using wstest::Event;

constexpr int kEnded = 7;

struct CrashPoint {
    const char* name;
    // Where the process ends (the claim's point; a gift ends at its own point between the
    // same steps); empty: after the answer.
    const char* point;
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

// Sends a frame and waits for the answer naming its request id (or ends the child).
void CallRaw(rawclient::RawWebSocket& client, const Json& request) {
    client.SendText(request.dump());
    const std::string id = request["requestId"];
    while (client.Socket().Pending().find(id) == std::string::npos) {
        if (!client.Socket().Receive(std::chrono::milliseconds(100)))
            _exit(1);
    }
    client.Socket().Pending().clear();
}

// The child's part of the gift: two players at one table, the sender with chips, one gift.
[[noreturn]] void GiftChild(devserver::WebServiceOptions options, const std::string& point,
                            int64_t chips) {
    engine::MainThread::BindToCurrentThread();
    std::atomic<bool> armed{false};  // the seats' own answers pass the same points
    options.stepHook = [&](std::string_view at) {
        if (armed && at == point)
            _exit(kEnded);
    };
    // Without a realtime server the web service takes table ids as named.
    devserver::WebServiceServer server(options);
    server.Start();
    rawclient::RawWebSocket sender(server.Port());
    rawclient::RawWebSocket receiver(server.Port());
    CallRaw(sender, wstest::Request(".DeviceAuthenticationRequest", {{"deviceId", "sender"}}));
    CallRaw(receiver, wstest::Request(".DeviceAuthenticationRequest", {{"deviceId", "receiver"}}));
    const std::string senderId = server.Store().AccountByDevice("sender")->id;
    const std::string receiverId = server.Store().AccountByDevice("receiver")->id;
    {
        auto& db = server.Store().Db();
        auto lock = db.Lock();
        devserver::Statement s(db, "UPDATE accounts SET chips = ?2 WHERE id = ?1");
        s.Bind(1, senderId).Bind(2, chips).Run();
    }
    const Json seat{{"tableId", "t1"}, {"gameType", "krvo"}, {"tableType", "1"}};
    CallRaw(sender, Event("room_join_new", seat));
    CallRaw(receiver, Event("room_join_new", seat));
    armed = true;
    CallRaw(sender, Event("room_gift_send",
                          {{"giftId", "gift_rose"}, {"toPlayerIds", Json::array({receiverId})}}));
    _exit(point.empty() ? kEnded : 1);
}

// The same for a gift between two players at one table: the sender charged and the gift
// delivered, or neither.
TEST_P(ClaimCrash, AGiftLeavesAllOrNothing) {
    const std::string point = GetParam().point == std::string("daily_claim_marked")
                                  ? std::string("gift_charged")
                                  : std::string(GetParam().point);
    constexpr int64_t kChips = 1000;
    EXPECT_EXIT(GiftChild(Options(), point, kChips), ::testing::ExitedWithCode(kEnded), "");

    devserver::WebServiceServer server(Options());
    server.Start();
    const int64_t chips = server.Store().AccountByDevice("sender")->chips;
    const Json held = devserver::ServiceBooks::PlayerValue(
        server.Store(), "gift.held", server.Store().AccountByDevice("receiver")->id);
    if (point.empty()) {
        EXPECT_EQ(chips, kChips - 1000);
        EXPECT_EQ(held.value("giftId", std::string()), "gift_rose");
    } else {
        EXPECT_EQ(chips, kChips);
        EXPECT_TRUE(held.empty()) << held.dump();
    }
}

INSTANTIATE_TEST_SUITE_P(Points, ClaimCrash,
                         ::testing::Values(CrashPoint{"BetweenTheSteps", "daily_claim_marked"},
                                           CrashPoint{"BeforeTheAnswerIsRemembered", "reply_ready"},
                                           CrashPoint{"AfterTheAnswer", ""}),
                         [](const ::testing::TestParamInfo<CrashPoint>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
