/*
 * Drives the BonusManager singleton against the local backend and compares its cached flags, its
 * callbacks and the player's chips. The fixture turns the callback calls into plain ones by
 * waiting on a done flag. Daily state has to be loaded before it can be claimed, and a claim then
 * updates the cached flags without a new load. Some tests script the backend's reply or write its
 * database directly to reach states that normal play would not give.
 */
#include "backend/BonusManager.h"

#include <gtest/gtest.h>

#include "DataServiceTestSupport.h"

namespace {

using namespace backendtest;
using krvo::BonusManager;

class BonusManagerTest : public SignedInTest {
protected:
    BonusManager& Bonus() { return BonusManager::Instance(); }

    bool LoadDaily() {
        bool done = false;
        // No error callback is passed, so a refused load never sets done; callers must assert the
        // result.
        Bonus().GetDailyBonus([&](const auto&) { done = true; }, {});
        return Await(done);
    }

    // The error code of a daily claim, empty on success.
    std::string ClaimDaily(bool isAds) {
        bool done = false;
        std::string error;
        // Both callbacks set done, so a refusal ends the wait as well, and the code tells the two
        // outcomes apart.
        Bonus().ClaimDaily(
            isAds, [&] { done = true; },
            [&](const std::string& code) {
                error = code;
                done = true;
            });
        EXPECT_TRUE(Await(done));
        return error;
    }
};

TEST_F(BonusManagerTest, NothingIsClaimableBeforeTheFirstDailyLoad) {
    // With no daily data held, the queries must answer false or none instead of reading the absent
    // record.
    EXPECT_FALSE(Bonus().DailyBonusData.has_value());
    EXPECT_FALSE(Bonus().HasDailyBonus());
    EXPECT_FALSE(Bonus().DailyCanNormal());
    EXPECT_FALSE(Bonus().DailyCanAds());
    EXPECT_FALSE(Bonus().ReceivedNormal(0));
    EXPECT_FALSE(Bonus().GetCurrentDailyItemData().has_value());
}

TEST_F(BonusManagerTest, ClaimingEachRewardOfTodayClosesOnlyThatReward) {
    int updates = 0;
    // Counts status events: the load raises the first and the ad claim the second.
    Bonus().OnUpdateStatusDailyBonusHandler.Add([&] { ++updates; });
    ASSERT_TRUE(LoadDaily());
    EXPECT_EQ(updates, 1);
    ASSERT_TRUE(Bonus().HasDailyBonus());
    EXPECT_EQ(Bonus().DailyBonusData->currentDay, 0);

    // Read after the load, so the difference at the end is what the two claims paid.
    int64_t before = MyChips();
    // The ad reward goes first to show that the two flags of a day are independent: the plain one
    // must still be open afterwards.
    EXPECT_EQ(ClaimDaily(/*isAds=*/true), "");
    EXPECT_TRUE(Bonus().DailyCanNormal());
    EXPECT_FALSE(Bonus().DailyCanAds());
    EXPECT_TRUE(Bonus().ReceivedAds(0));
    EXPECT_EQ(updates, 2);

    EXPECT_EQ(ClaimDaily(/*isAds=*/false), "");
    EXPECT_FALSE(Bonus().HasDailyBonus());
    // Day 1 of the default table: 10000 for the ad, 5000 for the plain reward.
    EXPECT_EQ(MyChips(), before + 15000);
}

TEST_F(BonusManagerTest, ASecondClaimOfTheSameRewardIsRefusedAndPaysOnce) {
    ASSERT_TRUE(LoadDaily());
    int64_t before = MyChips();
    EXPECT_EQ(ClaimDaily(false), "");
    // Another session's state, as after a reinstall: the client thinks it can claim again.
    Bonus().DailyBonusData->normal[0] = false;
    // The client sends the claim because its flag is open, and the backend refuses it from its own
    // record.
    EXPECT_EQ(ClaimDaily(false), "bonus_already_claimed");
    EXPECT_FALSE(Bonus().ReceivedNormal(0)) << "a refused claim changes no flag";
    EXPECT_EQ(MyChips(), before + 5000);
    // The chip push reached the account service once.
    ASSERT_TRUE(
        Pump([&] { return krvo::AccountManager::Instance().MyAccount.chip == before + 5000; }));
}

TEST_F(BonusManagerTest, TheNextDayOpensTheNextEntryOfTheCycle) {
    ASSERT_TRUE(LoadDaily());
    EXPECT_EQ(ClaimDaily(false), "");
    // One full day, 86,400,000 ms. The new day reaches the client only with the load that follows.
    engine::Clock::AdvanceMs(24 * 3600 * 1000);
    ASSERT_TRUE(LoadDaily());
    // The index counts from zero while the ids count from one, so index 1 is the entry day_2. The
    // flag of day 0 must survive the new load.
    EXPECT_EQ(Bonus().DailyBonusData->currentDay, 1);
    EXPECT_TRUE(Bonus().ReceivedNormal(0));
    EXPECT_TRUE(Bonus().DailyCanNormal());
    ASSERT_TRUE(LoadConfig());
    auto item = Bonus().GetCurrentDailyItemData();
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->id, "day_2");
}

TEST_F(BonusManagerTest, ADayOutsideTheListsIsNeitherClaimableNorACrash) {
    // Both lists have one entry, so 0 is the only valid index and currentDay 5 lies past the end.
    server->SetScript("bonus_daily_get", [](const Json&) -> std::optional<Json> {
        return Json{{"scriptData",
                     {{"dailyBonus", {{"normal", {false}}, {"ads", {false}}, {"currentDay", 5}}}}}};
    });
    ASSERT_TRUE(LoadDaily());
    EXPECT_FALSE(Bonus().HasDailyBonus());
    server->SetScript("bonus_daily_claim", [](const Json&) -> std::optional<Json> {
        return Json{{"scriptData", Json::object()}};
    });
    // The scripted claim succeeds, yet there is no entry 5 to mark. The list must neither grow nor
    // have its entry 0 changed.
    EXPECT_EQ(ClaimDaily(false), "");
    EXPECT_EQ(Bonus().DailyBonusData->normal, std::vector<bool>{false});
}

TEST_F(BonusManagerTest, TheHelperAnswersFalseOrNoneOnFailureNeverAnError) {
    struct Case {
        const char* name;
        std::optional<Json> reply;  // none: the backend's own answer
        bool available;
        bool claimed;
    };
    // The first case uses the backend's real answer for a player with 50000 chips. The last one
    // sends a text where a boolean is expected, which must count as not available.
    const Case cases[] = {
        {"rich player", std::nullopt, false, false},
        {"error reply", Json{{"error", {{"code", "boom"}}}}, false, false},
        {"unreadable reply", Json{{"scriptData", {{"available", "yes"}}}}, false, false},
    };
    server->Store().Db().Exec("UPDATE accounts SET chips = 50000");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Scripts stay set until cleared, so without this a case could be answered by the script
        // of the one before.
        server->ClearScripts();
        if (c.reply) {
            Json reply = *c.reply;
            // The script keeps its own copy of the reply, since it is called later, while the
            // frames are stepped.
            server->SetScript("bonus_helper_check",
                              [reply](const Json&) -> std::optional<Json> { return reply; });
            server->SetScript("bonus_helper_claim",
                              [reply](const Json&) -> std::optional<Json> { return reply; });
        }
        std::optional<bool> available;
        // The helper calls take a single callback, so a failure has to arrive through it as false
        // or as empty packages.
        Bonus().CheckHelper([&](bool a) { available = a; });
        ASSERT_TRUE(Pump([&] { return available.has_value(); }));
        EXPECT_EQ(*available, c.available);
        bool done = false;
        std::optional<BonusManager::Packages> packages;
        Bonus().ClaimHelper([&](const auto& p) {
            packages = p;
            done = true;
        });
        ASSERT_TRUE(Await(done));
        EXPECT_EQ(packages.has_value(), c.claimed);
    }
}

TEST_F(BonusManagerTest, APoorPlayerGetsTheHelperAFewTimesADay) {
    server->Store().Db().Exec("UPDATE accounts SET chips = 0");
    int paid = 0;
    // Four tries against a limit of three: the first three bring packages and the fourth an empty
    // result, which still ends the wait but adds nothing to paid.
    for (int i = 0; i < 4; ++i) {
        bool done = false;
        Bonus().ClaimHelper([&](const auto& p) {
            paid += p ? 1 : 0;
            done = true;
        });
        ASSERT_TRUE(Await(done));
        // Spent again, so only the daily limit stops the next claim.
        server->Store().Db().Exec("UPDATE accounts SET chips = 0");
    }
    EXPECT_EQ(paid, 3);
}

TEST_F(BonusManagerTest, ASharedClaimClosesTheShareUntilTheNextCheck) {
    std::optional<bool> available;
    Bonus().CheckShare([&](bool a) { available = a; }, {});
    ASSERT_TRUE(Pump([&] { return available.has_value(); }));
    EXPECT_TRUE(*available);
    EXPECT_TRUE(Bonus().SharingAvailable);

    std::optional<BonusManager::Packages> packages;
    Bonus().Share([&](const auto& p) { packages = p; }, {});
    ASSERT_TRUE(Pump([&] { return packages.has_value(); }));
    ASSERT_EQ(packages->size(), 1u);
    EXPECT_EQ((*packages)[0].type, "CHIP");
    // The claim itself closes the flag; no further check is made before this line.
    EXPECT_FALSE(Bonus().SharingAvailable);

    std::string error;
    bool done = false;
    // A second share is not silently ignored: the caller gets an error code.
    Bonus().Share([&](const auto&) { done = true; },
                  [&](const std::string& code) {
                      error = code;
                      done = true;
                  });
    ASSERT_TRUE(Await(done));
    EXPECT_EQ(error, "bonus_not_available");

    // The first answer is still held here; without the reset the wait would end at once on that
    // old value.
    available.reset();
    Bonus().CheckShare([&](bool a) { available = a; }, {});
    ASSERT_TRUE(Pump([&] { return available.has_value(); }));
    EXPECT_FALSE(*available);
}

TEST_F(BonusManagerTest, BonusListQueries) {
    // The list is filled by hand, so these queries run without any request.
    Bonus().Bonuses = {{"a", krvo::BonusType::LEVEL_UP_BONUS_TYPE, 1},
                       {"b", krvo::BonusType::DAILY_LOGIN_BONUS_TYPE, 2}};
    EXPECT_TRUE(Bonus().HasBounsByType("level_up"));
    EXPECT_FALSE(Bonus().HasBounsByType("first_time"));
    EXPECT_EQ(Bonus().FindIndexById("b"), 1);
    EXPECT_EQ(Bonus().FindIndexById("z"), -1);
    Bonus().RemoveBonus(7);  // out of range: nothing
    // The argument is an element of the very list that shrinks, so RemoveBonus has to cope with a
    // reference into it. Removing "a" moves "b" to index 0.
    Bonus().RemoveBonus(Bonus().Bonuses[0]);
    ASSERT_EQ(Bonus().Bonuses.size(), 1u);
    EXPECT_EQ(Bonus().Bonuses[0].id, "b");
}

}  // namespace
