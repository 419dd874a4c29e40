/*
 * Checks how LanguageManager builds its texts from a stored package and the built-in table, and
 * how it takes in a fetched one. On construction it reads the package from storage, so tests call
 * StorePackage first and build the manager after. Stored rows win over built-in ones, and the
 * first row for a key stays for the life of that manager. Replies are handed straight to
 * OnLanguageResponse, without a server. The last tests check the built-in rows themselves and the
 * constants that repeat some of them.
 */
#include "foundation/LanguageManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include "StorageFixture.h"
#include "foundation/LanguageConfig2.h"
#include "foundation/LanguageTable.h"
#include "foundation/StorageManager.h"
#include "platform/engine/Log.h"

using krvo::LanguageManager;
using krvo::LanguageTable;
using krvo::StorageManager;
using Json = nlohmann::ordered_json;

namespace {

class LanguageManagerTest : public testing_support::StorageFixture {
protected:
    // Affects only managers built afterwards, since the package is read on construction.
    static void StorePackage(const std::string& json) {
        StorageManager::Save(LanguageManager::LANGUAGE_LOCAL_KEY, json);
    }
    // Leaves the table in the given language, so later direct calls to Text() on it answer in that
    // language too.
    static std::string TextIn(LanguageManager& table, int32_t language, const char* key) {
        table.Setlanguage(language);
        return table.Text(key);
    }
};

// Setlanguage() isn't called before the first lookups, so the language is still 0. With nothing
// stored the version has no value at all, which differs from the "0.0.0" of a stored package that
// lacks one.
TEST_F(LanguageManagerTest, BuiltInTextsWithNothingStored) {
    LanguageManager table;
    EXPECT_EQ(table.Language(), 0);
    EXPECT_EQ(table.Text("MILLION"), "M") << "language 0 reads as English";
    EXPECT_EQ(table.Text("OK"), "Ok");
    EXPECT_EQ(TextIn(table, 39, "MILLION"), "Tr");
    EXPECT_EQ(TextIn(table, 39, "OK"), "Ok");
    EXPECT_EQ(TextIn(table, 10, "BILLION"), "B");
    EXPECT_EQ(TextIn(table, 39, "BILLION"), "Tỷ");
    EXPECT_FALSE(table.Package().version.has_value());
}

// The number passed to Setlanguage() and the one Language() must give back.
struct LanguageCase {
    int32_t given;
    int32_t expected;
};

class SetlanguageTest : public LanguageManagerTest,
                        public ::testing::WithParamInterface<LanguageCase> {};

// Every tried value except 39 becomes 10, among them 0, -39 and the largest int32_t. The language
// is therefore 0 only until the first Setlanguage() call.
TEST_P(SetlanguageTest, OnlyThirtyNineIsVietnamese) {
    LanguageManager table;
    table.Setlanguage(GetParam().given);
    EXPECT_EQ(table.Language(), GetParam().expected);
    EXPECT_EQ(table.Text("NO"), GetParam().expected == 39 ? "Không" : "No");
}

INSTANTIATE_TEST_SUITE_P(Values, SetlanguageTest,
                         ::testing::Values(LanguageCase{39, 39}, LanguageCase{10, 10},
                                           LanguageCase{0, 10}, LanguageCase{-39, 10},
                                           LanguageCase{40, 10}, LanguageCase{INT32_MAX, 10}));

TEST_F(LanguageManagerTest, AMissingKeyIsShownAsTheKeyAndLogged) {
    LanguageManager table;
    // Started after the manager is built, so that only the lookup's own entry is counted.
    engine::LogCapture log;
    EXPECT_EQ(table.Text("message_error_not_enough_gem"), "message_error_not_enough_gem");
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.Entries()[0].text, "message_error_not_enough_gem");
}

TEST_F(LanguageManagerTest, AStoredRowWinsOverTheBuiltInOne) {
    StorePackage(R"({"version":"1.2.0","languages":{"OK":{"vn":"Được","en":"Okay"},)"
                 R"("message_title":{"vn":"Tin","en":"Notice"}}})");
    // Started before the manager is built, because clashes are logged while it loads its rows.
    engine::LogCapture log;
    LanguageManager table;
    EXPECT_EQ(TextIn(table, 10, "OK"), "Okay");
    EXPECT_EQ(TextIn(table, 39, "OK"), "Được");
    EXPECT_EQ(TextIn(table, 10, "message_title"), "Notice");
    EXPECT_EQ(TextIn(table, 10, "CLOSE"), "Close") << "the built-in table fills the rest";
    // "OK" is in both sources, so the later built-in row is turned away with one entry.
    // "message_title" is only in the package and meets no clash.
    EXPECT_EQ(log.Count("Dup language ID: OK"), 1u);
    EXPECT_EQ(table.Package().version, "1.2.0");
}

class StoredVersionTest : public LanguageManagerTest,
                          public ::testing::WithParamInterface<const char*> {};

// A version that is empty, absent, null or not a string (the number 3) reads as "0.0.0". The
// package itself may also lack its "languages" part, as "{}" does.
TEST_P(StoredVersionTest, AStoredPackageWithoutAVersionIsVersionZero) {
    StorePackage(GetParam());
    LanguageManager table;
    EXPECT_EQ(table.Package().version, "0.0.0");
}

INSTANTIATE_TEST_SUITE_P(Packages, StoredVersionTest,
                         ::testing::Values(R"({"version":"","languages":{}})",
                                           R"({"languages":{}})", R"({"version":null})",
                                           R"({"version":3})", "{}"));

class BadStoredPackageTest : public LanguageManagerTest,
                             public ::testing::WithParamInterface<const char*> {};

// The bad packages fail at different depths: text that doesn't parse, JSON that isn't an object,
// and an object whose "languages" is a list or a string. Each must leave a log entry and both
// languages of the built-in table usable.
TEST_P(BadStoredPackageTest, TheBuiltInTableStandsAloneAndTheAppGoesOn) {
    StorePackage(GetParam());
    engine::LogCapture log;
    LanguageManager table;
    EXPECT_EQ(TextIn(table, 10, "CLOSE"), "Close");
    EXPECT_EQ(TextIn(table, 39, "CLOSE"), "Đóng");
    EXPECT_FALSE(log.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Packages, BadStoredPackageTest,
                         ::testing::Values("not json", "[]", "\"text\"",
                                           R"({"version":"1","languages":[1,2]})",
                                           R"({"version":"1","languages":"x"})"));

// "only_vn" has no English, so English shows "Chỉ"; "only_en" works the other way round. A text
// that isn't a string counts as missing, so "number" has neither language and is skipped like
// "neither" and "scalar". Looking up a skipped key gives the key itself.
TEST_F(LanguageManagerTest, RowsMissingALanguageTakeTheOtherAndEmptyRowsAreSkipped) {
    StorePackage(R"({"version":"1","languages":{"only_vn":{"vn":"Chỉ"},"only_en":{"en":"Only"},)"
                 R"("neither":{},"number":{"vn":1,"en":2},"scalar":"x"}})");
    engine::LogCapture log;
    LanguageManager table;
    EXPECT_EQ(TextIn(table, 10, "only_vn"), "Chỉ");
    EXPECT_EQ(TextIn(table, 39, "only_en"), "Only");
    EXPECT_EQ(TextIn(table, 10, "neither"), "neither");
    EXPECT_EQ(TextIn(table, 10, "number"), "number");
    EXPECT_EQ(TextIn(table, 10, "scalar"), "scalar");
    EXPECT_TRUE(log.Contains("row 'neither'"));
}

TEST_F(LanguageManagerTest, BreakMarkersBecomeLineFeeds) {
    LanguageManager table;
    // The marker is replaced wherever it stands, also at the very end, where it leaves a closing
    // line feed. Built-in rows go through the same change, as the long text below shows.
    table.AddKey("two_lines", "một<br>hai", "one<br>two<br>");
    EXPECT_EQ(TextIn(table, 39, "two_lines"), "một\nhai");
    EXPECT_EQ(TextIn(table, 10, "two_lines"), "one\ntwo\n");
    EXPECT_EQ(TextIn(table, 10, "REFERRALS_POPUP_REDEEM_CONTENT"),
              "If you are referred from another player\nPlease enter the referral code to receive "
              "the reward");
}

// The built-in "CLOSE" is already there when AddKey is called, so the new texts are dropped and
// the clash is logged.
TEST_F(LanguageManagerTest, AddKeyKeepsTheFirstRow) {
    LanguageManager table;
    engine::LogCapture log;
    table.AddKey("CLOSE", "x", "y");
    EXPECT_EQ(TextIn(table, 10, "CLOSE"), "Close");
    EXPECT_TRUE(log.Contains("Dup language ID: CLOSE"));
}

TEST_F(LanguageManagerTest, AFetchedRowForAnExistingKeyWaitsForTheNextStart) {
    LanguageManager table;
    int called = 0;
    // One key that is built in and one that is new, to show that the same reply treats them
    // differently.
    Json reply = Json::parse(R"({"scriptData":{"version":"2.0.0","languages":{)"
                             R"("CLOSE":{"vn":"Thoát","en":"Exit"},)"
                             R"("message_title":{"vn":"Tin<br>nhắn","en":"Notice"}}}})");
    // The callbacks run before the call returns, so the count can be checked straight away.
    table.OnLanguageResponse(
        reply, [&] { ++called; }, [](const std::string&) { FAIL(); });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(TextIn(table, 10, "CLOSE"), "Close") << "unchanged in this run";
    EXPECT_EQ(TextIn(table, 10, "message_title"), "Notice") << "a new key is usable at once";
    EXPECT_FALSE(table.Package().version.has_value()) << "the fetch does not change the version";

    Restart();
    // Now the fetched package is read from storage ahead of the built-in table, so its "CLOSE"
    // wins, and its version is taken over too.
    LanguageManager next;
    EXPECT_EQ(TextIn(next, 10, "CLOSE"), "Exit");
    EXPECT_EQ(TextIn(next, 39, "message_title"), "Tin\nnhắn");
    EXPECT_EQ(next.Package().version, "2.0.0");
}

TEST_F(LanguageManagerTest, AFetchErrorChangesNothingAndReportsTheErrorText) {
    StorePackage(R"({"version":"1","languages":{"OK":{"vn":"a","en":"b"}}})");
    LanguageManager table;
    // Kept as the exact text, so that even a rewrite with the same meaning would show as a change.
    std::string stored = StorageManager::LoadString(LanguageManager::LANGUAGE_LOCAL_KEY);
    std::string reported;
    bool succeeded = false;
    engine::LogCapture log;
    // The reply holds both an error and a "scriptData" part. The error wins: the success callback
    // stays silent, the storage is left alone, and the error object is reported as compact JSON
    // text.
    table.OnLanguageResponse(
        Json::parse(R"({"error":{"code":"no_connection"},"scriptData":{"languages":{}}})"),
        [&] { succeeded = true; }, [&](const std::string& text) { reported = text; });
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(reported, R"({"code":"no_connection"})");
    EXPECT_TRUE(log.Contains(R"({"code":"no_connection"})"));
    EXPECT_EQ(StorageManager::LoadString(LanguageManager::LANGUAGE_LOCAL_KEY), stored);
    // An error without an error callback is only logged.
    table.OnLanguageResponse(Json::parse(R"({"error":{"code":"x"}})"), {}, {});
}

class NoPackageReplyTest : public LanguageManagerTest,
                           public ::testing::WithParamInterface<const char*> {};

// Without a "languages" object there is nothing to store, even when the reply names a version.
// Success is still reported, exactly once, and the package from before stays as it was, character
// for character.
TEST_P(NoPackageReplyTest, AReplyWithoutUsableRowsKeepsTheStoredPackage) {
    StorePackage(R"({"version":"1","languages":{}})");
    LanguageManager table;
    int called = 0;
    table.OnLanguageResponse(Json::parse(GetParam()), [&] { ++called; }, {});
    EXPECT_EQ(called, 1) << "the start-up goes on";
    EXPECT_EQ(StorageManager::LoadString(LanguageManager::LANGUAGE_LOCAL_KEY),
              R"({"version":"1","languages":{}})");
}

INSTANTIATE_TEST_SUITE_P(Replies, NoPackageReplyTest,
                         ::testing::Values(R"({"scriptData":{"version":"1"}})", R"({})",
                                           R"({"scriptData":null})",
                                           R"({"scriptData":{"languages":[]}})",
                                           R"({"scriptData":{"languages":"x"}})"));

TEST_F(LanguageManagerTest, SaveLocalStoresThePackageText) {
    LanguageManager table;
    table.SaveLocal(R"({"version":"9"})");
    // Read by the literal name instead of the constant, which pins the key itself. Renaming it
    // would leave packages already stored on a device unread.
    EXPECT_EQ(StorageManager::LoadString("LanguageLocalKey"), R"({"version":"9"})");
}

// The package the local backend serves: the texts of the keys that are not built in.
TEST_F(LanguageManagerTest, TheLocalBackendPackageLoadsWithoutClashes) {
    std::ifstream in(std::filesystem::path(KRVO_SOURCE_DIR) / "devserver/data" /
                     "language_package.json");
    ASSERT_TRUE(in) << "language_package.json not found";
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // With exceptions turned off, bad JSON gives a discarded value, which the is_object() check
    // below then turns into a plain failure.
    Json package = Json::parse(text, nullptr, false);
    ASSERT_TRUE(package.is_object());
    StorePackage(text);
    // Must be listening before the manager loads, or clashes and skipped rows would go unseen.
    engine::LogCapture log;
    LanguageManager table;
    EXPECT_FALSE(log.Contains("Dup language ID")) << "a package key repeats a built-in one";
    EXPECT_EQ(log.Entries().size(), 0u);
    // Matches placeholders such as [DAY] or [MAX_BET]: capitals, digits and underscores in square
    // brackets. One written in small letters isn't found, so it isn't compared either.
    const std::regex token(R"(\[[A-Z_0-9]+\])");
    auto tokens = [&](const std::string& s) {
        // A multiset counts repeats but ignores order, so a translation may move its placeholders
        // but not drop or double one.
        std::multiset<std::string> found;
        for (auto it = std::sregex_iterator(s.begin(), s.end(), token);
             it != std::sregex_iterator(); ++it) {
            found.insert(it->str());
        }
        return found;
    };
    for (const auto& [key, row] : package["languages"].items()) {
        // Compares with the raw package text. A row holding a break marker would fail here,
        // because Text() gives a line feed in its place.
        EXPECT_EQ(TextIn(table, 39, key.c_str()), row["vn"].get<std::string>()) << key;
        EXPECT_EQ(TextIn(table, 10, key.c_str()), row["en"].get<std::string>()) << key;
        EXPECT_EQ(tokens(row["vn"]), tokens(row["en"])) << key;
    }
    EXPECT_EQ(TextIn(table, 10, "message_error_ban_chat_day"),
              "You are banned from chat for [DAY] days.");
}

// The built-in rows themselves.

TEST(LanguageTableTest, HoldsTheKeysOnceWithBothTexts) {
    auto rows = LanguageTable::Rows();
    // The row count and the first and last keys are fixed here, so adding or removing a row, or
    // changing either end of the table, means updating this test.
    EXPECT_EQ(rows.size(), 300u);
    std::set<std::string> keys;
    for (const auto& row : rows) {
        // insert() reports false for a key already seen. A repeated key would matter, as only its
        // first row could ever be shown.
        EXPECT_TRUE(keys.insert(row.key).second) << "repeated " << row.key;
        EXPECT_NE(std::string(row.vn), "") << row.key;
        EXPECT_NE(std::string(row.en), "") << row.key;
    }
    EXPECT_EQ(std::string(rows.front().key), "FORMAT_DAY");
    EXPECT_EQ(std::string(rows.back().key), "SHARE_CONTENT");
}

TEST(LanguageTableTest, BothLanguagesCarryTheSamePlaceholders) {
    const std::regex token(R"(\[[A-Z_0-9]+\])");
    auto tokens = [&](const char* text) {
        std::multiset<std::string> found;
        std::string s(text);
        for (auto it = std::sregex_iterator(s.begin(), s.end(), token);
             it != std::sregex_iterator(); ++it) {
            found.insert(it->str());
        }
        return found;
    };
    // "[BET] chip - [MAX_BET] chip" gives [BET] and [MAX_BET], and the other language must give
    // the same two, or a value filled in by the game would be lost in one language.
    for (const auto& row : LanguageTable::Rows()) {
        EXPECT_EQ(tokens(row.vn), tokens(row.en)) << row.key;
    }
}

TEST(LanguageTableTest, TelledRowsHaveTheirTexts) {
    struct Expected {
        const char* key;
        const char* vn;
        const char* en;
    };
    const Expected expected[] = {
        {"FORMAT_DAY", "[DAY] Ngày", "[DAY] Days"},
        {"MESSAGE_POPUP_TITLE_ERROR", "Thông báo lỗi!!!", "Error message!!!"},
        {"MESSAGE_POPUP_CONTENT_NOT_ENOUGH_MONEY_JOIN_TABLE",
         "Bạn cần phải có đủ [CHIP] Chip để tham gia phòng này!!!.",
         "You need to have enough [CHIP] Chip to join this room !!!"},
        {"GAME_MENU_BET_STATUS", "[BET] chip - [MAX_BET] chip", "[BET] chip - [MAX_BET] chip"},
        {"INGAME_LOSE", "THUA RỒI!", "THUA!"},
        {"WAITING_POPUP_CONTENT_WAITING_KEY", "Xin đợi chủ phòng bắt đầu chơi.",
         "Please wait for the room owner to start playing."},
        {"INGAME_CANCEL_REGISTER_OUT_TABLE", "Hủy đăng ký rời khỏi phòng.",
         "Cancel the registration to leave the room."},
        {"VARIANT_5", "Vip 2", "Vip 2"},
    };
    // Indexed by key for the lookups below. The check with contains() stops the test before at()
    // could throw for an absent key.
    std::map<std::string, LanguageTable::Row> rows;
    for (const auto& row : LanguageTable::Rows())
        rows.emplace(row.key, row);
    for (const auto& e : expected) {
        ASSERT_TRUE(rows.contains(e.key)) << e.key;
        EXPECT_STREQ(rows.at(e.key).vn, e.vn) << e.key;
        EXPECT_STREQ(rows.at(e.key).en, e.en) << e.key;
    }
}

TEST(LanguageTableTest, TheDefaultVietnameseConstantsMatchTheTable) {
    std::map<std::string, std::string> vn;
    for (const auto& row : LanguageTable::Rows())
        vn.emplace(row.key, row.vn);
    // These Vietnamese texts exist twice, as a constant and as a table row, so a change to one
    // must be made to the other. A constant not listed here isn't compared.
    const std::pair<const char*, const char*> constants[] = {
        {"CHIP", krvo::LanguageConfig2::CHIP},
        {"MESSAGE_POPUP_TITLE_ERROR", krvo::LanguageConfig2::MESSAGE_POPUP_TITLE_ERROR},
        {"MESSAGE_POPUP_CONTENT_NOT_ENOUGH_MONEY_JOIN_TABLE",
         krvo::LanguageConfig2::MESSAGE_POPUP_CONTENT_NOT_ENOUGH_MONEY_JOIN_TABLE},
        {"GAME_MENU_BET_STATUS", krvo::LanguageConfig2::GAME_MENU_BET_STATUS},
        {"UPDATE_POPUP_TITILE", krvo::LanguageConfig2::UPDATE_POPUP_TITILE},
        {"VARIANT_1", krvo::LanguageConfig2::VARIANT_1},
        {"VARIANT_2", krvo::LanguageConfig2::VARIANT_2},
        {"VARIANT_3", krvo::LanguageConfig2::VARIANT_3},
        {"VARIANT_4", krvo::LanguageConfig2::VARIANT_4},
        {"WAITING_POPUP_CONTENT_AUTO_START",
         krvo::LanguageConfig2::WAITING_POPUP_CONTENT_AUTO_START},
        {"LOCAL_NOTIFICATION_DAILY_BONUS_CONTENT",
         krvo::LanguageConfig2::LOCAL_NOTIFICATION_DAILY_BONUS_CONTENT},
    };
    for (const auto& [key, text] : constants) {
        // at() throws when the table has no such key, which fails the test. The std::string on the
        // left makes this compare the characters, not the pointers.
        EXPECT_EQ(vn.at(key), text) << key;
    }
}

}  // namespace
