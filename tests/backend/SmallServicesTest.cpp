// The services that each send one or two requests: leaderboards, level rewards, rewarded ads,
// hot news, news, reports, gift codes, account transfer, table events and in-table gifts.
#include <gtest/gtest.h>

#include "DataServiceTestSupport.h"
#include "backend/GiftCodeService.h"
#include "backend/GiftManager.h"
#include "backend/HotnewsService.h"
#include "backend/LeaderboardManager.h"
#include "backend/LevelService.h"
#include "backend/NewsService.h"
#include "backend/ReportService.h"
#include "backend/RewardManager.h"
#include "backend/TableService.h"
#include "backend/TransferService.h"
#include "devserver/webservice/AccountProfiles.h"
#include "foundation/StorageManager.h"

namespace {

using namespace backendtest;

// Adds to the signed-in player of SignedInTest three helpers: one reads back what the backend
// received, one waits for a request to fail, and one changes the player's level on backend and
// client alike.
class SmallServicesTest : public SignedInTest {
protected:
    // The last request the backend received for the event.
    Json LastSent(const std::string& eventKey) {
        // Stays null when the event was never received, which the transfer test uses as its sign
        // to keep waiting. Later matches overwrite earlier ones, so the newest wins.
        Json last;
        for (const auto& f : server->Received())
            if (f.eventKey == eventKey)
                last = Json::parse(f.text);
        return last;
    }

    // The caller's lambda gets an error callback to hand to the service. Use this for requests
    // that must fail: after a success the callback never runs, so Pump waits out its limit, the
    // expectation fails and the result is an empty string.
    template <class F>
    std::string ErrorOf(F send) {
        std::optional<std::string> error;
        send([&](const std::string& code) { error = code; });
        EXPECT_TRUE(Pump([&] { return error.has_value(); }));
        return error.value_or("");
    }

    // Writes the level into the backend's stored profile, then has the client fetch its account
    // again. Without the second half the client would go on with the level it loaded earlier.
    void SetLevel(int level) {
        devserver::AccountProfiles profiles(server->Store().Db());
        Json profile = profiles.Get(myId);
        profile["experience"]["level"] = level;
        profiles.Put(myId, profile);
        bool loaded = false;
        krvo::AccountManager::Instance().UpdateMyAccount([&](const auto&) { loaded = true; }, {});
        ASSERT_TRUE(Pump([&] { return loaded; }));
    }
};

TEST_F(SmallServicesTest, LeaderboardsKeepTheirLastResultUntilLogout) {
    auto& boards = krvo::LeaderboardManager::Instance();
    AddOther("device-b");
    // Both accounts start level at 10 chips and the player is then raised to 99, so the expected
    // order has no ties: rank 1 with value 99, out of two rows.
    server->Store().Db().Exec("UPDATE accounts SET chips = 10");
    server->Store().Db().Exec(("UPDATE accounts SET chips = 99 WHERE id = '" + myId + "'").c_str());
    std::optional<bool> loaded;
    boards.InitService([&](bool ok) { loaded = ok; });
    ASSERT_TRUE(Pump([&] { return loaded.has_value(); }));
    EXPECT_TRUE(*loaded);
    ASSERT_EQ(boards.ChipRanks().size(), 2u);
    EXPECT_EQ(boards.ChipRanks()[0].userId, myId);
    ASSERT_TRUE(boards.MyChipRank().has_value());
    EXPECT_EQ(boards.MyChipRank()->rank, 1);
    EXPECT_EQ(boards.MyChipRank()->value, 99);

    // Without "myRanking" the own row becomes absent; an empty list is kept empty.
    bool done = false;
    boards.GetEloRank([&](const auto&, const auto&) { done = true; }, {});
    ASSERT_TRUE(Await(done));
    EXPECT_TRUE(boards.EloRanks().empty());
    EXPECT_FALSE(boards.MyEloRank().has_value());

    // The script replaces the backend's reply for this event with an error object, whose code is
    // what reaches the error callback.
    server->SetScript("leaderboard_get", [](const Json&) -> std::optional<Json> {
        return Json{{"error", {{"code", "down"}}}};
    });
    EXPECT_EQ(ErrorOf([&](auto onError) { boards.GetChipRank({}, onError); }), "down");
    EXPECT_EQ(boards.ChipRanks().size(), 2u) << "a failure keeps the pair";

    // Reset has to drop both halves of the pair, the list and the player's own row, or the next
    // player would see the old ranking.
    boards.ResetService();
    EXPECT_TRUE(boards.ChipRanks().empty());
    EXPECT_FALSE(boards.MyChipRank().has_value());
}

TEST_F(SmallServicesTest, LevelTiersAreClaimedOnceAndOnlyWhenReached) {
    ASSERT_TRUE(LoadConfig());
    auto& levels = krvo::LevelService::Instance();
    EXPECT_FALSE(levels.HasAnyClaim()) << "before the claimed tiers are loaded";
    // The level is raised before InitService, so that the claimed tiers arrive when the client
    // already knows level 5 and HasAnyClaim can turn true.
    SetLevel(5);
    std::optional<bool> loaded;
    levels.InitService([&](bool ok) { loaded = ok; });
    ASSERT_TRUE(Pump([&] { return loaded.has_value(); }));
    EXPECT_TRUE(levels.HasAnyClaim());

    // One claim and its outcome: an empty error stands for success, and paid is how far the chip
    // balance moves.
    struct Case {
        const char* tier;
        const char* error;
        int64_t paid;
    };
    // The rows share one account and run in order. At level 5 the tier level_20 is refused,
    // level_5 pays 20000, and the same claim again is refused because the row before it took the
    // tier. Reordering them changes the results.
    const Case cases[] = {
        {"level_20", "level_not_reached", 0},
        {"level_5", "", 20000},
        {"level_5", "level_already_claimed", 0},
        {"level_99", "level_not_exists", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tier);
        int64_t before = MyChips();
        // Three states in one variable: unset while no reply has come, empty after success,
        // otherwise the error code. The wait ends on either callback.
        std::optional<std::string> error;
        levels.Claim(
            c.tier, [&](const auto&) { error = ""; },
            [&](const std::string& code) { error = code; });
        ASSERT_TRUE(Pump([&] { return error.has_value(); }));
        EXPECT_EQ(*error, c.error);
        EXPECT_EQ(MyChips(), before + c.paid);
    }
    EXPECT_TRUE(levels.HasClaimed("level_5"));
    // level_0 is reached and not claimed yet.
    EXPECT_TRUE(levels.HasAnyClaim());
}

TEST_F(SmallServicesTest, RewardedAdsCountFiveThenWait) {
    auto& object = engine::CreateObject("Rewards");
    auto& rewards = object.AddComponent<krvo::RewardManager>();
    EXPECT_EQ(rewards.NumberReward, 5);
    EXPECT_FALSE(rewards.IsClaimed(1));
    bool watched = true;
    int shown = 0;
    // Replaces the ad display with one that finishes at once, inside the call, and reports
    // whatever watched holds at that moment. The shown counter tells later whether an ad was
    // started at all.
    rewards.ShowRewarded = [&](std::function<void(bool)> done) {
        ++shown;
        done(watched);
    };
    // The shipped table rewards all five ads of a cycle; the local backend allows those five.
    for (int i = 0; i < 5; ++i) {
        bool done = false;
        rewards.ClaimRewardAds([&](const auto&) { done = true; }, {});
        ASSERT_TRUE(Await(done));
        // The count sent goes up from 1 to 5 while NumberReward goes down from 5 to 0: it is the
        // number of the ad being claimed, not of those left.
        EXPECT_EQ(LastSent("bonus_ads_claim")["count"], 1.0 + i);
        // After the third ad 5 - 3 = 2 are left, so ad 3 counts as claimed and ad 4 does not. The
        // remaining number must be in storage already, midway through the cycle.
        if (i == 2) {
            EXPECT_EQ(rewards.NumberReward, 2);
            EXPECT_TRUE(rewards.IsClaimed(3));
            EXPECT_FALSE(rewards.IsClaimed(4));
            EXPECT_EQ(krvo::StorageManager::LoadInt(krvo::RewardManager::NUMBER_REWARD_KEY), 2);
        }
    }
    EXPECT_EQ(rewards.NumberReward, 0);
    EXPECT_TRUE(rewards.IsClaimed(5));

    // The backend refuses a sixth before its wait is over: the count stays.
    rewards.NumberReward = 2;
    // NumberReward was set to 2 by hand, so the client still lets the ad run. The refusal is
    // therefore the backend's and carries its code, not the client's ERROR_REWARD_ADS.
    EXPECT_EQ(ErrorOf([&](auto onError) { rewards.ClaimRewardAds({}, onError); }), "ads_limit");
    EXPECT_EQ(rewards.NumberReward, 2);

    // An ad that reports false ends in the client's own error code.
    watched = false;
    EXPECT_EQ(ErrorOf([&](auto onError) { rewards.ClaimRewardAds({}, onError); }),
              krvo::RewardManager::ERROR_REWARD_ADS);

    // The last ad of a cycle starts the wait; with none left no ad is shown.
    rewards.NumberReward = 1;
    watched = true;
    // The backend has given out its five and would refuse again, so a scripted success takes the
    // place of its reply and lets the client finish its cycle.
    server->SetScript("bonus_ads_claim", [](const Json&) -> std::optional<Json> {
        return Json{{"scriptData", {{"reward", {{"current", 5}, {"packages", Json::array()}}}}}};
    });
    bool done = false;
    rewards.ClaimRewardAds([&](const auto&) { done = true; }, {});
    ASSERT_TRUE(Await(done));
    EXPECT_EQ(rewards.NumberReward, 0);
    // The wait is 600 seconds, kept in storage as a point in time in milliseconds: the test's
    // fixed now plus 600000.
    EXPECT_EQ(rewards.GetRemainTimeSeconds(), 600);
    EXPECT_EQ(krvo::StorageManager::LoadLong(krvo::RewardManager::NEXT_TIME_KEY),
              TEST_NOW_MS + 600000);
    // The unchanged number of ads shown proves that the claim was refused before the display was
    // called; the error code alone would also fit an ad broken off.
    int before = shown;
    EXPECT_EQ(ErrorOf([&](auto onError) { rewards.ClaimRewardAds({}, onError); }),
              krvo::RewardManager::ERROR_REWARD_ADS);
    EXPECT_EQ(shown, before);

    // Refilled at the first check after the wait.
    int refills = 0;
    rewards.HasRewardHander.Add([&] { ++refills; });
    // Wall clock and frame time are moved separately. The clock jumps by the whole wait, then
    // eight frames of 0.25 seconds give the component 2 seconds in which to notice. A single
    // refill over all those frames shows that it is not announced again.
    engine::Clock::AdvanceMs(600000);
    for (int i = 0; i < 8; ++i)
        engineLoop->Step(0.25);
    EXPECT_EQ(rewards.NumberReward, 5);
    EXPECT_EQ(refills, 1);
}

TEST_F(SmallServicesTest, HotNewsAsksForLinesNewerThanTheNewestSeen) {
    auto& db = server->Store().Db();
    auto& hot = krvo::HotnewsService::Instance();
    bool done = false;
    hot.GetHotNews([&](const auto&) { done = true; }, {});
    ASSERT_TRUE(Await(done));
    // With nothing seen yet the request asks from time 0.
    EXPECT_EQ(LastSent("hot_news_get")["time"], 0);
    EXPECT_EQ(hot.CurrentTime(), 0) << "an empty answer moves nothing";

    // The rows are inserted oldest first but must come back newest first, so "b" leads. The
    // service then remembers 2000, the greatest time of the batch.
    db.Exec(
        "INSERT INTO hot_news (id, type, message, time) VALUES ('a', 'hot_news_message', "
        "'m1', 1000), ('b', 'hot_news_message', 'm2', 2000)");
    std::vector<krvo::HotnewsService::HotNewsData> lines;
    done = false;
    hot.GetHotNews(
        [&](const auto& l) {
            lines = l;
            done = true;
        },
        {});
    ASSERT_TRUE(Await(done));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].id, "b");
    EXPECT_EQ(hot.CurrentTime(), 2000);
    // The flag is reused, so it is cleared before the next request; a leftover true would end the
    // wait before the new answer.
    done = false;
    hot.GetHotNews(
        [&](const auto& l) {
            lines = l;
            done = true;
        },
        {});
    ASSERT_TRUE(Await(done));
    // The request carries 2000 and the row with exactly that time is not sent again, so the
    // comparison is strictly newer.
    EXPECT_EQ(LastSent("hot_news_get")["time"], 2000);
    EXPECT_TRUE(lines.empty());
}

TEST_F(SmallServicesTest, NewsLikesCountLocallyEveryTimeAndOnceOnTheBackend) {
    // The table is created here if need be, so that the row is in place before the first news
    // request. The id "n1" is what the likes below refer to.
    server->Store().Db().Exec(
        "CREATE TABLE IF NOT EXISTS news (id TEXT PRIMARY KEY, title TEXT NOT NULL, message TEXT "
        "NOT NULL, link TEXT NOT NULL DEFAULT '', image_link TEXT NOT NULL DEFAULT '', icon_link "
        "TEXT NOT NULL DEFAULT '', time INTEGER NOT NULL);"
        "INSERT INTO news (id, title, message, time) VALUES ('n1', 'T', 'M', 5)");
    auto& news = krvo::NewsService::Instance();
    bool done = false;
    news.AllNews([&](const auto&) { done = true; }, {});
    ASSERT_TRUE(Await(done));
    ASSERT_EQ(news.AllNewsData.size(), 1u);
    EXPECT_FALSE(news.FindNewsById("n2").has_value());
    EXPECT_FALSE(krvo::NewsService::IsLiked("n1"));

    int answered = 0;
    // No frame is stepped between these calls and the check after them, so the count of 2 and the
    // liked mark are set by the client itself, ahead of the replies.
    news.Like(news.AllNewsData[0], [&] { ++answered; }, {});
    news.Like(news.AllNewsData[0], [&] { ++answered; }, {});
    EXPECT_EQ(news.AllNewsData[0].like, 2);
    EXPECT_TRUE(krvo::NewsService::IsLiked("n1"));
    // The backend answers the repeated like with success as well. Both replies must be in before
    // the reload, or the list could be read too early.
    ASSERT_TRUE(Pump([&] { return answered == 2; }));
    done = false;
    news.AllNews([&](const auto&) { done = true; }, {});
    ASSERT_TRUE(Await(done));
    // The reload replaces the local count with the backend's, which took two likes from one player
    // as one.
    EXPECT_EQ(news.AllNewsData[0].like, 1);
}

TEST_F(SmallServicesTest, ReportsAreCheckedByTheBackend) {
    OtherPlayer& b = AddOther("device-b");
    auto& reports = krvo::ReportService::Instance();
    struct Case {
        std::string target;
        std::vector<std::string> types;
        const char* error;
    };
    // Several types may go in one report. An empty list and an unknown type get the same error,
    // and reporting oneself is refused by target even though the type is valid.
    const Case cases[] = {
        {b.id, {"CHAT", "NAME"}, ""},
        {b.id, {}, "invalid_reportTypes"},
        {b.id, {"SPAM"}, "invalid_reportTypes"},
        {myId, {"CHAT"}, "invalid_targetId"},
    };
    for (const auto& c : cases) {
        std::optional<std::string> error;
        reports.Report(
            c.target, c.types, "rude", [&] { error = ""; },
            [&](const std::string& code) { error = code; });
        ASSERT_TRUE(Pump([&] { return error.has_value(); }));
        EXPECT_EQ(*error, c.error);
    }
    // This is the request of the last row, refused by the backend but received in full. The keys
    // are compared in the order they were sent, which works because Json keeps insertion order; a
    // new or moved field must be entered here too.
    Json sent = LastSent("report_send");
    std::vector<std::string> keys;
    for (auto& [k, v] : sent.items())
        keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"requestId", "@class", "eventKey", "targetId",
                                              "reportTypes", "message"}));
}

TEST_F(SmallServicesTest, GiftCodesPayOncePerPlayer) {
    auto& db = server->Store().Db();
    // The table exists once the news handlers have run.
    bool done = false;
    krvo::HotnewsService::Instance().GetHotNews([&](const auto&) { done = true; }, {});
    ASSERT_TRUE(Await(done));
    // ABC and EMPTY run out one second after the test's fixed now, so they are still valid, while
    // OLD ran out at time 5. NOPE is left out on purpose to try an unknown code.
    db.Exec(("INSERT INTO gift_codes (code, packages, expire_at, uses_left) VALUES "
             "('ABC', '[{\"value\":700,\"type\":\"CHIP\"}]', " +
             std::to_string(TEST_NOW_MS + 1000) + ", -1), ('EMPTY', '[]', " +
             std::to_string(TEST_NOW_MS + 1000) + ", 1), ('OLD', '[]', 5, -1)")
                .c_str());
    struct Case {
        const char* code;
        const char* error;
        size_t packages;
        int64_t paid;
    };
    // The second ABC row depends on the first having paid its 700 chips. EMPTY shows that a code
    // without packages is still a success, with nothing paid.
    const Case cases[] = {
        {"ABC", "", 1, 700},
        {"ABC", "gift_code_already_claimed", 0, 0},
        {"EMPTY", "", 0, 0},
        {"OLD", "gift_code_expired", 0, 0},
        {"NOPE", "gift_code_not_exists", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        int64_t before = MyChips();
        std::optional<std::string> error;
        // Filled by the success callback alone, so a refused code leaves it empty and its expected
        // size is 0.
        std::vector<krvo::PackageData> packages;
        krvo::GiftCodeService::Instance().Claim(
            c.code,
            [&](const auto& p) {
                packages = p;
                error = "";
            },
            [&](const std::string& code) { error = code; });
        ASSERT_TRUE(Pump([&] { return error.has_value(); }));
        EXPECT_EQ(*error, c.error);
        EXPECT_EQ(packages.size(), c.packages);
        EXPECT_EQ(MyChips(), before + c.paid);
    }
}

TEST_F(SmallServicesTest, TheTransferSendsItsFourObjectsInOrder) {
    krvo::Account account;
    account.name = "Old";
    // Too large for 32 bits, and a single-precision float would round off its last digits, so the
    // exact comparison below catches either on the way.
    account.chip = 5'000'000'123;
    account.experience.level = 3;
    account.ingameGift.point = 4;
    krvo::TransferService::Instance().TransferData(account, {}, {"f1"}, {}, {});
    // No callbacks are passed, so the arrival of the request at the backend is the one thing to
    // wait for.
    ASSERT_TRUE(Pump([&] { return !LastSent("transfer_account").is_null(); }));
    Json sent = LastSent("transfer_account");
    std::vector<std::string> keys;
    for (auto& [k, v] : sent.items())
        keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"requestId", "@class", "eventKey", "accountData",
                                              "borderData", "friendData", "ingameGiftData"}));
    EXPECT_EQ(sent["accountData"]["chip"], 5'000'000'123) << "an amount is never a float";
    EXPECT_EQ(sent["accountData"]["vip"], false);
    // An empty map of borders must go out as an object and an empty list of gifts as an array; the
    // two empty shapes are not interchangeable in JSON.
    EXPECT_EQ(sent["borderData"]["borders"], Json::object());
    EXPECT_EQ(sent["borderData"]["borderId"], "border_0");
    EXPECT_EQ(sent["ingameGiftData"]["gifts"], Json::array());
    EXPECT_EQ(sent["friendData"]["friends"], Json::array({"f1"}));
    EXPECT_EQ(krvo::AccountManagerGS::Account{}.skin.borderId, "border_0");
}

TEST_F(SmallServicesTest, TableChatKeepsTheLastTenLines) {
    auto& table = krvo::TableService::Instance();
    EXPECT_TRUE(table.GetAllAccountIdOnTable().empty()) << "before any join";
    for (int i = 0; i < 12; ++i)
        server->Push(myId, "room_chat_msg",
                     Json{{"fromId", "other"}, {"who", "B"}, {"message", std::to_string(i)}});
    server->Push(myId, "room_chat_msg", Json{{"fromId", myId}, {"message", "echo"}});
    // Twelve lines numbered 0 to 11 go in, so keeping ten leaves 2 to 11. The echo of the player's
    // own line is pushed last and must not be added, which is why "11" is still the final one.
    ASSERT_TRUE(
        Pump([&] { return !table.Messages().empty() && table.Messages().back().message == "11"; }));
    // The wait above can end before the echo arrives. The marker push follows it on the same
    // connection, so from here on the echo has been handled and the size check means something.
    SettlePushes(myId);
    ASSERT_EQ(table.Messages().size(), 10u);
    EXPECT_EQ(table.Messages().front().message, "2");
    EXPECT_EQ(table.Messages().back().message, "11");
    EXPECT_EQ(table.Messages().back().when, 0);
    table.ClearChatMessageWhenJoinTable();
    EXPECT_TRUE(table.Messages().empty());
}

TEST_F(SmallServicesTest, GiftsFollowTheConfigurationAndSendNoPlayersBeforeAJoin) {
    auto& gifts = krvo::GiftManager::Instance();
    EXPECT_TRUE(gifts.Gifts().empty()) << "before the configuration";
    ASSERT_TRUE(LoadConfig());
    std::vector<std::string> ids;
    for (const auto& g : gifts.Gifts())
        ids.push_back(g.id);
    // This is the order of the configuration, not of the alphabet.
    EXPECT_EQ(ids, (std::vector<std::string>{"gift_rose", "gift_beer", "gift_cake", "gift_ring"}));

    // Here g2 stands before g1, so a list sorted by id would fail the check on the first gift
    // below.
    server->Store().SetConfig("ingameGiftConfig",
                              R"({"gifts":{"g2":{"id":"g2"},"g1":{"id":"g1"}}})");
    EXPECT_EQ(gifts.Gifts().size(), 4u) << "kept until logout";
    ASSERT_TRUE(LoadConfig());
    // Fetching the new configuration is not enough by itself: the reset drops the list built from
    // the old one, and the next call to Gifts builds it afresh.
    gifts.ResetService();
    ASSERT_EQ(gifts.Gifts().size(), 2u);
    EXPECT_EQ(gifts.Gifts()[0].id, "g2");

    // Not at any table: the backend refuses, and the client listed nobody.
    EXPECT_EQ(ErrorOf([&](auto onError) { gifts.SendGift("g1", {"x"}, {}, onError); }),
              "not_in_table");
    EXPECT_EQ(LastSent("room_gift_send")["tablePlayers"], Json::array());

    int raised = 0;
    gifts.ReceiveGiftHandler.Add([&](const auto&) { ++raised; });
    server->Push(myId, "send_gift_msg", Json{{"fromId", "a"}});
    server->Push(myId, "send_ingame_gift_msg",
                 Json{{"fromId", "a"}, {"toId", "b"}, {"giftId", "g"}});
    ASSERT_TRUE(Pump([&] { return raised == 1; }));

    server->SetScript("room_gift_all", [](const Json&) -> std::optional<Json> {
        return Json{{"scriptData", {{"giftDatas", Json::array()}}}};
    });
    // Being optional, it tells an empty list, which sets 0, from a reply that never came.
    std::optional<size_t> count;
    gifts.GetAll({"a"}, [&](const auto& list) { count = list.size(); }, {});
    ASSERT_TRUE(Pump([&] { return count.has_value(); }));
    EXPECT_EQ(*count, 0u);
}

}  // namespace
