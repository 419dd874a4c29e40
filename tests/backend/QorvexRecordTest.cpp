/*
 * Checks how JSON becomes typed backend records and back again, and which inputs are refused. The
 * first group reads small literals with ReadRecord to pin defaults, name matching, number ranges
 * and the path in an error. The ConfigRecords group mostly runs ConfigManager::ReadRecords over
 * the dev server's default configuration, first whole and then with one record removed or
 * replaced.
 */
#include "backend/QorvexRecord.h"

#include <gtest/gtest.h>

#include <fstream>

#include "backend/Account.h"
#include "backend/AccountRecords.h"
#include "backend/ConfigManager.h"
#include "devserver/webservice/DefaultConfig.h"

namespace {

using krvo::Account;
using krvo::Json;
using krvo::ReadRecord;

TEST(QorvexRecord, MissingMembersKeepTheDefaults) {
    Account a = ReadRecord<Account>(Json::parse(R"({"id":"p1","chip":5})"));
    EXPECT_EQ(a.Id(), "p1");
    EXPECT_EQ(a.chip, 5);
    EXPECT_EQ(a.name, "#Local789852");
    EXPECT_EQ(a.borderId, "border_0");
    EXPECT_EQ(a.ranking.chip, -1);
    EXPECT_EQ(a.ranking.love, -1);
    EXPECT_EQ(a.ranking.gem, -1);
    EXPECT_EQ(a.skin.body, "body_1");
    EXPECT_EQ(a.skin.kit, "kit_1");
    EXPECT_FALSE(a.IsFacebook());
    EXPECT_FALSE(ReadRecord<Account>(Json::object()).id.has_value());
}

TEST(QorvexRecord, NamesMatchIgnoringCaseExactFirstAndUnknownMembersAreIgnored) {
    // Both gem and GEM match when case is ignored; the exact spelling decides, so the result is 1
    // and not 2. The lower-case externalids with an fb entry is what turns IsFacebook on.
    Account a = ReadRecord<Account>(Json::parse(
        R"({"CHIP":7,"Name":"Lan","unknown":{"x":[1,2]},"externalids":{"fb":"f-1"},
            "gem":1,"GEM":2})"));
    EXPECT_EQ(a.chip, 7);
    EXPECT_EQ(a.name, "Lan");
    EXPECT_EQ(a.gem, 1);
    EXPECT_TRUE(a.IsFacebook());
}

// Null counts as absent, also for a nested record: ranking keeps its inner -1 values instead of
// failing as a non-object.
TEST(QorvexRecord, NullKeepsTheDefault) {
    Account a = ReadRecord<Account>(Json::parse(R"({"name":null,"ranking":null,"chip":null})"));
    EXPECT_EQ(a.name, "#Local789852");
    EXPECT_EQ(a.ranking.gem, -1);
    EXPECT_EQ(a.chip, 0);
}

TEST(QorvexRecord, IntegersAcceptWholeFloatsOnly) {
    struct Case {
        const char* json;
        bool ok;
        int64_t chip;
    };
    // The accepted 9007199254740992.0 is 2^53, which a double holds exactly. 9223372036854775808
    // is 2^63, one above the int64_t maximum, and 9.3e18 is whole but past that limit too, so
    // being a whole number is not enough.
    const Case cases[] = {
        {R"({"chip":5})", true, 5},
        {R"({"chip":5.0})", true, 5},
        {R"({"chip":-5000})", true, -5000},
        {R"({"chip":9007199254740992.0})", true, 9007199254740992},
        {R"({"chip":5.5})", false, 0},
        {R"({"chip":"5"})", false, 0},
        {R"({"chip":true})", false, 0},
        {R"({"chip":9223372036854775808})", false, 0},
        {R"({"chip":9.3e18})", false, 0},
        {R"({"chip":1e400})", false, 0},
    };
    for (const auto& c : cases) {
        // Parsing runs without exceptions because 1e400 overflows a double. The parser would
        // otherwise throw its own error here; this way it returns a discarded value, which
        // ReadRecord has to refuse with krvo::Error.
        Json json = Json::parse(c.json, nullptr, false);
        if (c.ok) {
            EXPECT_EQ(ReadRecord<Account>(json).chip, c.chip) << c.json;
        } else {
            EXPECT_THROW((void)ReadRecord<Account>(json), krvo::Error) << c.json;
        }
    }
    // vipLevel is held to 32 bits: 2147483648 is one past the maximum and fails, while -2147483648
    // is exactly the minimum and passes.
    EXPECT_THROW((void)ReadRecord<Account>(Json::parse(R"({"vipLevel":2147483648})")), krvo::Error);
    EXPECT_EQ(ReadRecord<Account>(Json::parse(R"({"vipLevel":-2147483648})")).vipLevel, INT32_MIN);
}

TEST(QorvexRecord, AWrongKindNamesItsPath) {
    struct Case {
        const char* json;
        const char* path;
    };
    // Paths start at the root name handed to ReadRecord, and list indexes count from zero. In the
    // ingameGift row the first gift lacks a number and is accepted, so the error points at
    // gifts[1].
    const Case cases[] = {
        {R"({"name":5})", "account.name: expected a string"},
        {R"({"statistics":[]})", "account.statistics: expected an object"},
        {R"({"ingameGift":{"gifts":[{"giftId":"g"},{"number":"x"}]}})",
         "account.ingameGift.gifts[1].number: expected an integer"},
        {R"({"admin":1})", "account.admin: expected a boolean"},
    };
    for (const auto& c : cases) {
        try {
            (void)ReadRecord<Account>(Json::parse(c.json), "account");
            ADD_FAILURE() << c.json;
        } catch (const krvo::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << e.what();
        }
    }
}

TEST(QorvexRecord, RatioIsZeroWithoutAWin) {
    struct Case {
        int32_t won, games;
        float ratio;
    };
    // Zero or negative wins give 0, and so do zero or negative games, where a plain division would
    // fail or change sign. The one regular row is 3 / 4 = 0.75.
    const Case cases[] = {
        {0, 10, 0.0f}, {-1, 10, 0.0f}, {3, 4, 0.75f}, {1, 0, 0.0f}, {2, -3, 0.0f}};
    for (const auto& c : cases) {
        krvo::Statistics s;
        s.gamesWon = c.won;
        s.games = c.games;
        EXPECT_FLOAT_EQ(s.Ratio(), c.ratio) << c.won << "/" << c.games;
    }
}

TEST(QorvexRecord, WritingThenReadingGivesTheSameRecord) {
    Account a;
    a.id = "p9";
    a.chip = 1LL << 40;
    a.skin.hair = "hair_3";
    a.ingameGift.gifts = {{"rose", 2}};
    Json json = krvo::WriteRecord(a);
    Account back = ReadRecord<Account>(json);
    // Comparing the two JSON forms exposes a member that is written but not read back, provided
    // its value differs from the default.
    EXPECT_EQ(krvo::WriteRecord(back), json);
    // An empty optional is left out.
    EXPECT_FALSE(krvo::WriteRecord(Account{}).contains("id"));
}

TEST(QorvexRecord, ConvertToUsesTheSameMapping) {
    // LEVEL matches level whatever its case, so the string in full causes the failure. The second
    // input drops it and has 4.0 accepted as a whole number.
    auto data = krvo::QxData(Json::parse(R"({"LEVEL":3,"full":"x"})"));
    EXPECT_THROW((void)krvo::QorvexHelper::ConvertTo<krvo::Experience>(data), krvo::Error);
    auto ok = krvo::QxData(Json::parse(R"({"LEVEL":3,"current":4.0})"));
    auto e = krvo::QorvexHelper::ConvertTo<krvo::Experience>(ok);
    EXPECT_EQ(e.level, 3);
    EXPECT_EQ(e.current, 4);
}

Json DefaultScriptData() {
    return devserver::DefaultConfig();
}

TEST(ConfigRecords, TheDefaultConfigurationReadsWhole) {
    auto r = krvo::ConfigManager::ReadRecords(DefaultScriptData());
    // ASSERT ends the test if a record is empty, since the lines below dereference several of
    // them.
    ASSERT_TRUE(r.app && r.ingameGift && r.realtime && r.version && r.bonus && r.globalChat &&
                r.level && r.luckyTicket && r.saveMoney && r.vip && r.assetBundle);
    EXPECT_FALSE(r.app->variants.empty());
    EXPECT_EQ(r.app->unlock_level.size(), r.app->variants.size());
    EXPECT_EQ(r.realtime->port, 9933);
    EXPECT_FALSE(r.ingameGift->gifts.empty());
    EXPECT_FALSE(r.level->levels.empty());
    EXPECT_EQ(r.assetBundle->krvo_border.url(), r.assetBundle->krvo_border.androidUrl);
    // Addresses are compared, so GetCurrent has to refer to the Android member itself and not
    // merely to equal values.
    EXPECT_EQ(&r.version->GetCurrent(), &r.version->Android);
}

TEST(ConfigRecords, AppConfigDefaults) {
    auto app = ReadRecord<krvo::AppConfig>(Json::object());
    EXPECT_EQ(app.giftCodes, (std::vector<std::string>{"GIFTCODE", "CODE", "NHANQUA", "NHẬNQUÀ"}));
    EXPECT_EQ(app.gamesUnlockGift, 50);
    EXPECT_TRUE(app.allowFacebookLogin);
    EXPECT_TRUE(app.allowReverseOldAccount);
    EXPECT_TRUE(app.allowGroupFacebookButton);
    EXPECT_EQ(app.unlockVersion, "1.0.0");
    EXPECT_FALSE(app.turnOnLobby);
    EXPECT_FALSE(app.bonus.has_value());
    EXPECT_FALSE(app.facebookAppId.empty());
    EXPECT_FALSE(app.urlGroupFacebook.empty());
    // A list that is given replaces the default list whole.
    auto given = ReadRecord<krvo::AppConfig>(Json::parse(R"({"giftCodes":["X"]})"));
    EXPECT_EQ(given.giftCodes, std::vector<std::string>{"X"});
}

TEST(ConfigRecords, GiftsKeepTheOrderOfTheirObject) {
    auto empty = ReadRecord<krvo::InGameGiftConfig>(Json::parse(R"({"gifts":{}})"));
    EXPECT_TRUE(empty.gifts.empty());
    auto gifts = ReadRecord<krvo::InGameGiftConfig>(
        Json::parse(R"({"gifts":{"z":{"id":"z","price":3},"a":{"id":"a","gem":2}}})"));
    // The keys are given as z, then a, so a sorted map would swap the two entries. Find looks up
    // by key and gives a null pointer for b.
    ASSERT_EQ(gifts.gifts.size(), 2u);
    EXPECT_EQ(gifts.gifts.entries[0].first, "z");
    EXPECT_EQ(gifts.gifts.entries[1].first, "a");
    EXPECT_EQ(gifts.gifts.Find("z")->price, 3);
    EXPECT_EQ(gifts.gifts.Find("a")->gem, 2);
    EXPECT_EQ(gifts.gifts.Find("b"), nullptr);
}

TEST(ConfigRecords, AMissingOrMistypedRecordRefusesTheWhole) {
    struct Case {
        const char* key;
        Json value;  // null: removed
        const char* reason;
    };
    const Case cases[] = {
        {"vipConfig", Json(), "vipConfig: missing"},
        {"assetBundleConfig", Json(), "assetBundleConfig: missing"},
        {"appConfig", Json::array(), "appConfig: expected an object"},
        {"levelConfig", Json("x"), "levelConfig: expected an object"},
        {"realtimeConfig", Json::parse(R"({"port":"9933"})"),
         "realtimeConfig.port: expected an integer"},
        {"appConfig", Json::parse(R"({"variants":[{"bets":[1,"2"]}]})"),
         "appConfig.variants[0].bets[1]"},
        {"ingameGiftConfig", Json::parse(R"({"gifts":[]})"), "ingameGiftConfig.gifts"},
    };
    for (const auto& c : cases) {
        // Each row damages its own fresh configuration, so one row cannot spoil the next.
        Json data = DefaultScriptData();
        if (c.value.is_null())
            data.erase(c.key);
        else
            data[c.key] = c.value;
        try {
            (void)krvo::ConfigManager::ReadRecords(data);
            ADD_FAILURE() << c.key;
        } catch (const krvo::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

}  // namespace
