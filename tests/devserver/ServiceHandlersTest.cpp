// The local backend's checks on the data-service events: amounts, limits and recipients come
// from its own records, the sender is the session's player, and nothing a request claims about
// money is taken.
#include <gtest/gtest.h>

#include "WebServiceTestSupport.h"
#include "devserver/webservice/ServiceBooks.h"

namespace {

using namespace wstest;

// Each test starts with two players logged in on connections of their own and drives the backend
// through its events. Results are then checked from two sides: the reply or push a client
// receives, and the account record read directly from the store. Time moves through
// engine::Clock::AdvanceMs, so bans, ad waits and daily cycles are tested without sleeping.
class ServiceHandlersTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        a = Connect();
        aId = a->DeviceLogin("device-a")["userId"];
        b = Connect();
        bId = b->DeviceLogin("device-b")["userId"];
    }

    // Reads the balance from the account record itself, so a check does not rest on what a reply
    // claims. The result is dereferenced at once, so the id must belong to an existing account.
    int64_t Chips(const std::string& id) { return server->Store().AccountById(id)->chips; }
    // Writes the column directly, past every grant and charge, so a test can start from an exact
    // balance.
    void SetChips(const std::string& id, int64_t chips) {
        server->Store().Db().Exec("UPDATE accounts SET chips = " + std::to_string(chips) +
                                  " WHERE id = '" + id + "'");
    }

    // The friends test closes b's connection by resetting the pointer, so b has to be connected
    // and logged in again before its next use.
    std::unique_ptr<Client> a, b;
    std::string aId, bId;
};

TEST_F(ServiceHandlersTest, RequestsThatClaimWhatTheyMayNotAreRefused) {
    struct Case {
        const char* name;
        const char* eventKey;
        Json members;
        const char* error;
    };
    // Ids exist only after login, so the table writes "SELF" for a's id and "B" for b's; both are
    // filled in before sending. "nobody" is sent as it stands, to name an account that does not
    // exist.
    const Case cases[] = {
        {"chat outside the room", "global_chat_send", {{"message", "hi"}}, "not_in_room"},
        {"friend request to oneself",
         "friend_request_send",
         {{"toUserId", "SELF"}},
         "invalid_toUserId"},
        {"friend request to nobody",
         "friend_request_send",
         {{"toUserId", "nobody"}},
         "user_not_exists"},
        {"accepting a request never sent",
         "friend_request_accept",
         {{"friendRequestId", "B"}},
         "request_not_exists"},
        {"removing a stranger", "friend_remove", {{"friendId", "B"}}, "not_friend"},
        {"a gift away from any table",
         "room_gift_send",
         {{"giftId", "gift_rose"}, {"toPlayerIds", {"B"}}},
         "not_in_table"},
        {"an unknown gift", "room_gift_send", {{"giftId", "gift_gold"}}, "gift_not_exists"},
        {"table chat away from any table", "room_chat", {{"message", "hi"}}, "not_in_table"},
        {"an invitation away from any table",
         "room_invite_new",
         {{"targetId", "B"}},
         "not_in_table"},
        {"a game end for another player",
         "room_end",
         {{"targetId", "B"}, {"isWin", true}, {"variantId", 1}},
         "invalid_targetId"},
        {"the helper for a rich player", "bonus_helper_claim", Json::object(),
         "bonus_not_available"},
        {"an unknown ranking",
         "leaderboard_get",
         {{"leaderboardId", "topcheat"}},
         "invalid_leaderboardId"},
        {"too many lookups",
         "account_get_all",
         {{"targetIds", Json(std::vector<int>(101, 0))}},
         "invalid_targetIds"},
    };
    // A million chips makes a too rich for the helper bonus, which is what that case needs, and
    // gives the last check a known balance.
    SetChips(aId, 1'000'000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replacing in the dumped text reaches a placeholder at any depth, such as the "B" inside
        // the toPlayerIds array. The quotes are part of the search, so a letter B within a longer
        // string is left alone.
        std::string text = c.members.dump();
        for (auto [from, to] : {std::pair{"\"SELF\"", aId}, std::pair{"\"B\"", bId}}) {
            // The search restarts from the beginning after each replacement and ends because the
            // inserted id no longer matches the quoted placeholder.
            for (size_t at = text.find(from); at != std::string::npos; at = text.find(from))
                text.replace(at, std::string(from).size(), "\"" + to + "\"");
        }
        EXPECT_EQ(ErrorCode(a->Call(Event(c.eventKey, Json::parse(text)))), c.error);
    }
    EXPECT_EQ(Chips(aId), 1'000'000) << "no refused request moved a chip";
}

TEST_F(ServiceHandlersTest, ChatLinesCarryTheSessionsPlayerAndAreChecked) {
    // Both have to be in the room: a because sending from outside is refused with not_in_room, b
    // because it must hear the line.
    ASSERT_EQ(ErrorCode(a->Call(Event("global_chat_join"))), "");
    ASSERT_EQ(ErrorCode(b->Call(Event("global_chat_join"))), "");
    struct Case {
        std::string message;
        const char* error;
    };
    // 200 characters is the longest accepted line and 201 the first refused. Only the last case
    // succeeds, so exactly one line is pushed and kept before the ban below.
    const Case cases[] = {
        {"   ", "invalid_message"},
        {std::string(201, 'x'), "message_too_long"},
        {std::string(200, 'x'), ""},
    };
    // Each request also claims b's id and the name Admin. These members do not cause a refusal;
    // the pushed line must simply not carry them.
    for (const auto& c : cases)
        EXPECT_EQ(
            ErrorCode(a->Call(Event("global_chat_send",
                                    {{"who", "Admin"}, {"fromId", bId}, {"message", c.message}}))),
            c.error)
            << c.message.size();
    // The check is made on b's connection, since what matters is the sender that other members are
    // shown.
    auto line = b->WaitFor([](const Json& f) {
        return f.value("messageKey", std::string()) == "global_chat_receviced_msg";
    });
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ((*line)["data"]["fromId"], aId);
    EXPECT_NE((*line)["data"]["who"], "Admin");

    // A chat ban, as the back office sets it, holds until its time.
    devserver::ServiceBooks::SetPlayerValue(server->Store(), "chat.ban", aId,
                                            Json{{"until", engine::Clock::NowUtcMs() + 1000}});
    // The clock still stands 1000 ms before "until" here. Advancing by exactly 1000 puts it on
    // "until" itself, where the ban has already ended.
    EXPECT_EQ(ErrorCode(a->Call(Event("global_chat_send", {{"message", "x"}}))), "chat_banned");
    engine::Clock::AdvanceMs(1000);
    EXPECT_EQ(ErrorCode(a->Call(Event("global_chat_send", {{"message", "x"}}))), "");

    // A new member hears the kept lines, newest first.
    Json joined = b->Call(Event("global_chat_join"));
    // Two lines are kept: the one of 200 characters and the "x" sent after the ban. The blank, the
    // too long and the banned line left no trace.
    ASSERT_EQ(joined["scriptData"]["messages"].size(), 2u);
    EXPECT_EQ(joined["scriptData"]["messages"][0]["message"], "x");
}

TEST_F(ServiceHandlersTest, ARepeatedClaimPaysOnceWhateverItsRequestId) {
    // The event is kept in a variable so that it can be sent a second time with the same
    // requestId.
    Json claim = Event("bonus_daily_claim", {{"isAds", false}});
    int64_t before = Chips(aId);
    Json first = a->Call(claim);
    ASSERT_EQ(ErrorCode(first), "");
    // The same request again gets the same answer and no second payment.
    Json again = a->Call(claim);
    EXPECT_EQ(again["scriptData"], first["scriptData"]);
    // A newly built event is not a repeat of the first request, so here the day's claim itself has
    // to be what refuses it.
    EXPECT_EQ(ErrorCode(a->Call(Event("bonus_daily_claim", {{"isAds", false}}))),
              "bonus_already_claimed");
    // Three requests were sent and the balance rose by 5000 once.
    EXPECT_EQ(Chips(aId), before + 5000);
}

TEST_F(ServiceHandlersTest, RewardedAdsPayTheBackendsOwnOrdinalAndThenWait) {
    int64_t before = Chips(aId);
    // The client's count is ignored: asking for the richest ad first pays the first one.
    Json first = a->Call(Event("bonus_ads_claim", {{"count", 3}}));
    ASSERT_EQ(ErrorCode(first), "");
    EXPECT_EQ(first["scriptData"]["reward"]["current"], 1);
    EXPECT_EQ(Chips(aId), before + 5000);

    // Five per cycle with this table of three rewards: the fourth has none configured.
    server->Store().SetConfig("bonusConfig", R"({"freeAds":[
        {"times":1,"packages":[{"value":1,"type":"CHIP"}]},
        {"times":2,"packages":[{"value":1,"type":"CHIP"}]},
        {"times":3,"packages":[{"value":1,"type":"CHIP"}]},
        {"times":4,"packages":[{"value":1,"type":"CHIP"}]},
        {"times":5,"packages":[{"value":1,"type":"CHIP"}]}]})");
    // The first ad was paid before the configuration was replaced and still counts, so the loop
    // runs from 2 to 5 and the next claim is the sixth.
    for (int i = 2; i <= 5; ++i)
        EXPECT_EQ(ErrorCode(a->Call(Event("bonus_ads_claim", {{"count", i}}))), "") << i;
    EXPECT_EQ(ErrorCode(a->Call(Event("bonus_ads_claim", {{"count", 1}}))), "ads_limit");
    // 600000 ms is ten minutes; after that wait a claim is paid again.
    engine::Clock::AdvanceMs(600000);
    EXPECT_EQ(ErrorCode(a->Call(Event("bonus_ads_claim", {{"count", 1}}))), "");
}

TEST_F(ServiceHandlersTest, AGiftThatTheSenderCannotPayHandsNothingOut) {
    // Both players sit at the same table first. Otherwise the gift would be refused with
    // not_in_table and the balance check would never be reached.
    for (auto* c : {a.get(), b.get()})
        ASSERT_EQ(
            ErrorCode(c->Call(Event(
                "room_join_new", {{"tableId", "t1"}, {"gameType", "krvo"}, {"tableType", "1"}}))),
            "");
    // 4999 chips do not cover one gift_cake for one receiver.
    SetChips(aId, 4999);
    EXPECT_EQ(ErrorCode(a->Call(
                  Event("room_gift_send", {{"giftId", "gift_cake"}, {"toPlayerIds", {bId}}}))),
              "not_enough_chip");
    EXPECT_EQ(Chips(aId), 4999);
    // The push must not come, so the wait is given a short limit of 200 ms.
    EXPECT_FALSE(b->WaitFor(
                      [](const Json& f) {
                          return f.value("messageKey", std::string()) == "send_ingame_gift_msg";
                      },
                      std::chrono::milliseconds(200))
                     .has_value());
    // The refusal must not leave the gift recorded for b either, which a missing push alone would
    // not show.
    Json held = a->Call(Event("room_gift_get", {{"targetId", bId}}));
    EXPECT_EQ(held["scriptData"]["giftData"]["giftId"], "");
}

TEST_F(ServiceHandlersTest, TheDailyCycleFollowsTheUtcDay) {
    struct Case {
        int64_t advanceMs;
        int currentDay;
    };
    // The advances add up: 08:00, then 09:00 of the same day, 09:00 of the next day, and 09:00 six
    // days later. That last step is seven days after the first day, where the cycle is back at 0.
    const Case cases[] = {{0, 0}, {3600000, 0}, {86400000, 1}, {6 * 86400000LL, 0}};
    // Starting at 1'800'000'000'000 ms: 08:00 UTC of its day.
    for (const auto& c : cases) {
        engine::Clock::AdvanceMs(c.advanceMs);
        Json daily = a->Call(Event("bonus_daily_get"));
        EXPECT_EQ(daily["scriptData"]["dailyBonus"]["currentDay"], c.currentDay) << c.advanceMs;
        int64_t now = engine::Clock::NowUtcMs();
        // The division drops the time of day, adding one gives the next UTC day, and the
        // difference is the time to midnight. At 08:00 that is 16 hours, or 57,600,000 ms.
        EXPECT_EQ(daily["scriptData"]["dailyBonus"]["remainTime"],
                  (now / 86400000 + 1) * 86400000 - now);
    }
}

}  // namespace

// The steps build on each other: the friendship has to exist before b's moves are told to a, and
// each wait expects the push of the step just before it.
TEST_F(ServiceHandlersTest, FriendsHearWhenAPlayerComesLeavesAndChangesTable) {
    ASSERT_EQ(ErrorCode(a->Call(Event("friend_request_send", {{"toUserId", bId}}))), "");
    // The accepting player names the request by the id of the player who sent it.
    ASSERT_EQ(ErrorCode(b->Call(Event("friend_request_accept", {{"friendRequestId", aId}}))), "");
    // The key is captured by value because the returned predicate outlives the string passed in.
    auto pushOf = [](const std::string& key) {
        return [key](const Json& f) {
            return f.value("messageKey", std::string()) == key;
        };
    };
    Json friends = a->Call(Event("friend_get"));
    ASSERT_EQ(friends["scriptData"]["friends"].size(), 1u);
    EXPECT_TRUE(friends["scriptData"]["friends"][0]["isOnline"].get<bool>());

    ASSERT_EQ(
        ErrorCode(b->Call(Event("room_join_new",
                                {{"tableId", "t-7"}, {"gameType", "krvo"}, {"tableType", "2"}}))),
        "");
    auto table = a->WaitFor(pushOf("friend_table_status_msg"));
    ASSERT_TRUE(table.has_value());
    // The whole object is compared, so a missing or an extra member fails the check.
    EXPECT_EQ(
        (*table)["data"],
        (Json{{"friendId", bId}, {"tableId", "t-7"}, {"gameType", "krvo"}, {"tableType", "2"}}));
    ASSERT_EQ(ErrorCode(b->Call(Event("room_leave"))), "");
    // This has to be the push of the leave. The check relies on WaitFor not returning the join's
    // frame, matched above, a second time.
    table = a->WaitFor(pushOf("friend_table_status_msg"));
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ((*table)["data"]["tableId"], "");

    // A second connection of the same player changes nothing; the last one leaving does.
    auto b2 = Connect();
    b2->DeviceLogin("device-b");
    b2.reset();
    // b2 is closed first, while b still keeps the player online; only closing b takes the player
    // offline.
    b.reset();
    auto offline = a->WaitFor(pushOf("friend_online_status_msg"));
    ASSERT_TRUE(offline.has_value());
    EXPECT_EQ((*offline)["data"], (Json{{"friendId", bId}, {"isOnline", false}}));
    // One offline push was taken above. A second one would mean that closing b2 had been reported
    // as well.
    EXPECT_FALSE(a->WaitFor(pushOf("friend_online_status_msg"), std::chrono::milliseconds(200)));
    EXPECT_FALSE(server->IsOnline(bId));

    b = Connect();
    b->DeviceLogin("device-b");
    auto online = a->WaitFor(pushOf("friend_online_status_msg"));
    ASSERT_TRUE(online.has_value());
    EXPECT_TRUE((*online)["data"]["isOnline"].get<bool>());
}

namespace {

// The amounts the reward boxes show are appConfig.bonus.help and .share: the claims pay those.
TEST_F(ServiceHandlersTest, HelperAndShareClaimsPayTheConfiguredBonus) {
    // The whole configuration is read, changed in two places and written back, so its other
    // members stay as they were. The two amounts differ so that paying one for the other would
    // show.
    Json app = devserver::ServiceBooks::Config(server->Store(), "appConfig");
    app["bonus"]["help"] = 777;
    app["bonus"]["share"] = 333;
    server->Store().SetConfig("appConfig", app.dump());
    // The helper bonus is refused to a rich player, so the balance has to be low before the claim.
    SetChips(aId, 0);
    ASSERT_EQ(ErrorCode(a->Call(Event("bonus_helper_claim"))), "");
    EXPECT_EQ(Chips(aId), 777);
    ASSERT_EQ(ErrorCode(a->Call(Event("bonus_share_claim"))), "");
    EXPECT_EQ(Chips(aId), 777 + 333);

    // Without a configured amount nothing is paid and the claim stays open.
    app["bonus"].erase("help");
    server->Store().SetConfig("appConfig", app.dump());
    // The balance goes back to 0 so that the 1110 chips from the claims above cannot be the reason
    // for the refusal.
    SetChips(aId, 0);
    EXPECT_EQ(ErrorCode(a->Call(Event("bonus_helper_claim"))), "bonus_not_configured");
    EXPECT_EQ(Chips(aId), 0);
}

TEST_F(ServiceHandlersTest, TheShippedConfigurationRewardsEveryVideoOfTheCycle) {
    // No configuration is set here, so the rewards are those the backend starts with. All five
    // have to name at least one package, and the sixth claim is refused because the clock has not
    // moved.
    for (int i = 1; i <= 5; ++i) {
        Json reply = a->Call(Event("bonus_ads_claim", {{"count", i}}));
        ASSERT_EQ(ErrorCode(reply), "") << "video " << i;
        EXPECT_EQ(reply["scriptData"]["reward"]["current"], i);
        EXPECT_FALSE(reply["scriptData"]["reward"]["packages"].empty()) << i;
    }
    EXPECT_EQ(ErrorCode(a->Call(Event("bonus_ads_claim", {{"count", 6}}))), "ads_limit");
}

}  // namespace
