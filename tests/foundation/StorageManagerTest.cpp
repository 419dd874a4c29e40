/*
 * Pins down how typed values are laid out in the preference store and what loading gives when a
 * key is missing or holds something else. Most tests save through StorageManager and look at the
 * raw store, or plant a raw value and load it back, so a change of stored format shows up even
 * when a round trip would still work. The fixture gives each test an empty store in its own
 * folder.
 */
#include "foundation/StorageManager.h"

#include <gtest/gtest.h>

#include <limits>

#include "StorageFixture.h"
#include "platform/engine/Log.h"

using krvo::StorageManager;
using platform::PreferenceStore;

namespace {

class StorageManagerTest : public testing_support::StorageFixture {};

TEST_F(StorageManagerTest, BooleansAreTheIntegersOneAndZero) {
    StorageManager::Save("t", true);
    StorageManager::Save("f", false);
    // The fallback of -1 differs from both stored forms, so a key that was never written can't
    // pass.
    EXPECT_EQ(PreferenceStore::Instance().GetInt("t", -1), 1);
    EXPECT_EQ(PreferenceStore::Instance().GetInt("f", -1), 0);
    EXPECT_TRUE(StorageManager::LoadBool("t"));
    // A stored 0 wins over a fallback of true.
    EXPECT_FALSE(StorageManager::LoadBool("f", true));
}

// A stored integer, or none for a missing key, with the fallback and the result expected. The name
// becomes part of the test's name, so it must be unique and free of spaces and punctuation.
struct BoolCase {
    const char* name;
    std::optional<int32_t> stored;
    bool fallback;
    bool expected;
};

class StorageBoolTest : public StorageManagerTest,
                        public ::testing::WithParamInterface<BoolCase> {};

// The fallback counts only when the key is missing. A stored 2 reads false even with a fallback of
// true, so it is neither treated as non-zero nor as unreadable.
TEST_P(StorageBoolTest, OnlyAStoredOneReadsTrue) {
    if (GetParam().stored) {
        PreferenceStore::Instance().SetInt("b", *GetParam().stored);
    }
    EXPECT_EQ(StorageManager::LoadBool("b", GetParam().fallback), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StorageBoolTest,
    ::testing::Values(BoolCase{"two", 2, false, false}, BoolCase{"twoDefaultTrue", 2, true, false},
                      BoolCase{"minusOne", -1, true, false}, BoolCase{"one", 1, false, true},
                      BoolCase{"zeroDefaultTrue", 0, true, false},
                      BoolCase{"missingDefaultTrue", std::nullopt, true, true},
                      BoolCase{"missingDefaultFalse", std::nullopt, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StorageManagerTest, LongsAreDecimalTextAndRoundTrip) {
    // Nothing is stored yet, so this is the fallback coming back, with a value too large for 32
    // bits.
    EXPECT_EQ(StorageManager::LoadLong("RewardNextTime", 1234567890123), 1234567890123);
    StorageManager::Save("RewardNextTime", int64_t{-5});
    EXPECT_EQ(PreferenceStore::Instance().GetString("RewardNextTime"), "-5");
    EXPECT_EQ(StorageManager::LoadLong("RewardNextTime", 99), -5);
    // The two extremes catch any step through a narrower or floating-point type. The fallback of 7
    // is none of the values, so a failed load can't go unnoticed.
    for (int64_t value : {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(),
                          int64_t{0}, int64_t{1735000000000}}) {
        StorageManager::Save("n", value);
        EXPECT_EQ(StorageManager::LoadLong("n", 7), value);
    }
    StorageManager::Save("n", int64_t{1234567});
    EXPECT_EQ(PreferenceStore::Instance().GetString("n"), "1234567") << "no group separators";
}

class StorageBadLongTest : public StorageManagerTest,
                           public ::testing::WithParamInterface<std::string> {};

TEST_P(StorageBadLongTest, UndecodableTextGivesTheDefaultAndALogLine) {
    PreferenceStore::Instance().SetString("n", GetParam());
    engine::LogCapture log;
    EXPECT_EQ(StorageManager::LoadLong("n", 42), 42);
    EXPECT_TRUE(log.Contains("key 'n' does not hold a 64-bit decimal number"));
}

// The whole text must be a plain decimal number: spaces, a plus sign, separators, a fraction, a
// hex prefix or trailing letters spoil it. The twenty nines are well formed but exceed the 64-bit
// maximum of 9223372036854775807.
INSTANTIATE_TEST_SUITE_P(Texts, StorageBadLongTest,
                         ::testing::Values("", "abc", "12x", " 5", "5 ", "+5", "1,000", "1.5",
                                           "99999999999999999999", "--1", "0x10"));

// Longs are kept as text, so an integer under the key is the wrong kind and isn't converted: the
// result is 42, not 5.
TEST_F(StorageManagerTest, ALongKeyHoldingAnIntegerGivesTheDefault) {
    PreferenceStore::Instance().SetInt("n", 5);
    engine::LogCapture log;
    EXPECT_EQ(StorageManager::LoadLong("n", 42), 42);
    EXPECT_TRUE(log.Contains("'n'"));
}

// Save takes the key first and SaveLocal the value first. With two strings, swapped arguments
// would still compile and store the key as the value.
TEST_F(StorageManagerTest, SaveLocalAndSaveLeaveTheSameStoredValue) {
    StorageManager::Save("a", true);
    StorageManager::SaveLocal(true, "b");
    StorageManager::Save("a1", int32_t{-3});
    StorageManager::SaveLocal(int32_t{-3}, "b1");
    // 1 << 40 is 1099511627776, beyond 32 bits, so a narrowing on either path would show.
    StorageManager::Save("a2", int64_t{1} << 40);
    StorageManager::SaveLocal(int64_t{1} << 40, "b2");
    StorageManager::Save("a3", 0.25f);
    StorageManager::SaveLocal(0.25f, "b3");
    // C++ prefers turning a literal into a bool over building a std::string, so both functions
    // need an overload that catches literals.
    StorageManager::Save("a4", "text");
    StorageManager::SaveLocal("text", "b4");
    auto& store = PreferenceStore::Instance();
    EXPECT_EQ(store.GetInt("a"), store.GetInt("b"));
    EXPECT_EQ(store.GetInt("a1"), store.GetInt("b1"));
    EXPECT_EQ(store.GetString("a2"), store.GetString("b2"));
    EXPECT_EQ(store.GetFloat("a3"), store.GetFloat("b3"));
    EXPECT_EQ(store.GetString("a4"), store.GetString("b4"));
    EXPECT_EQ(store.GetString("b4"), "text") << "a literal is stored as a string, not a bool";
}

TEST_F(StorageManagerTest, MissingKeysGiveTheirDefaults) {
    EXPECT_EQ(StorageManager::LoadInt("x"), 0);
    EXPECT_EQ(StorageManager::LoadInt("x", 5), 5);
    EXPECT_EQ(StorageManager::LoadFloat("x", 1.5f), 1.5f);
    EXPECT_EQ(StorageManager::LoadString("x", "d"), "d");
    // Loading with a fallback must not write that fallback to the store.
    EXPECT_FALSE(StorageManager::Exist("x"));
}

TEST_F(StorageManagerTest, RemoveOfAnAbsentKeyDoesNothingAndRemoveAllEmptiesTheStore) {
    StorageManager::Save("keep", 1);
    StorageManager::Remove("absent");
    EXPECT_FALSE(StorageManager::Exist("absent"));
    EXPECT_TRUE(StorageManager::Exist("keep"));
    StorageManager::Remove("keep");
    EXPECT_FALSE(StorageManager::Exist("keep"));
    StorageManager::Save("a", 1);
    StorageManager::Save("b", "x");
    StorageManager::RemoveAll();
    // Reopening from the files shows that the removal reached the disk and not just memory.
    Restart();
    EXPECT_FALSE(StorageManager::Exist("a"));
    EXPECT_FALSE(StorageManager::Exist("b"));
}

// The defaults are neither zero nor empty, so a fresh default record can be told from a merely
// zeroed one.
struct Record {
    int32_t count = 3;
    std::string label = "default";
};

// The JSON library finds this pair by argument lookup, so both must stay in the namespace of
// Record. The ordered type keeps count ahead of label, which the exact text comparison below
// depends on.
void to_json(nlohmann::ordered_json& json, const Record& record) {
    json = {{"count", record.count}, {"label", record.label}};
}

void from_json(const nlohmann::ordered_json& json, Record& record) {
    // An absent field takes the fallback, which must match the default in Record. A field of the
    // wrong type throws instead, and LoadJson has to deal with that.
    record.count = json.value("count", 3);
    record.label = json.value("label", std::string("default"));
}

TEST_F(StorageManagerTest, RecordsAreOneJsonObjectWithTheFieldNames) {
    StorageManager::SaveJson(Record{7, "seven"}, "r");
    EXPECT_EQ(StorageManager::LoadString("r"), R"({"count":7,"label":"seven"})");
    Record back = StorageManager::LoadJson<Record>("r");
    EXPECT_EQ(back.count, 7);
    EXPECT_EQ(back.label, "seven");
}

class StorageBadRecordTest : public StorageManagerTest,
                             public ::testing::WithParamInterface<const char*> {};

TEST_P(StorageBadRecordTest, AMissingEmptyOrUndecodableRecordIsAFreshDefault) {
    // A null parameter stands for a key that was never saved.
    if (GetParam() != nullptr) {
        StorageManager::Save("r", GetParam());
    }
    Record record = StorageManager::LoadJson<Record>("r");
    // Both fields are checked because a failed load must give a whole default record, not one that
    // is partly filled.
    EXPECT_EQ(record.count, 3);
    EXPECT_EQ(record.label, "default");
}

// Some texts are valid JSON but no object, such as [1,2] and 42. One is an object with a string
// where a number belongs, one is cut off, and \xff is not valid UTF-8.
INSTANTIATE_TEST_SUITE_P(Texts, StorageBadRecordTest,
                         ::testing::Values(nullptr, "", "not json", "[1,2]", "42", "null",
                                           R"({"count":"seven"})", "{\"count\":", "\xff"));

TEST_F(StorageManagerTest, AnUndecodableRecordIsLogged) {
    StorageManager::Save("r", "not json");
    engine::LogCapture log;
    (void)StorageManager::LoadJson<Record>("r");
    EXPECT_TRUE(log.Contains("key 'r' does not hold a JSON object"));
}

// The form that takes a record leaves it as it was, with count 1 rather than the stored 9, and
// leaves the store alone too. Callers that want the stored record must use the form that returns
// it.
TEST_F(StorageManagerTest, TheSecondLoadJsonFormChangesNothing) {
    StorageManager::SaveJson(Record{9, "nine"}, "r");
    Record record{1, "one"};
    StorageManager::LoadJson(record, "r");
    EXPECT_EQ(record.count, 1);
    EXPECT_EQ(StorageManager::LoadJson<Record>("r").count, 9);
}

}  // namespace
