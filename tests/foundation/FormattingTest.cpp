/*
 * Checks how numbers, chip amounts and times become text. Number tests call NumberFormat directly,
 * while chip tests first set the language in the shared LanguageManager, because the unit words
 * depend on it. Date tests fix the process time zone and put it back afterwards, so local times
 * come out the same on any machine. Most cases are value tables run through one parameterised
 * test.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <limits>

#include "StorageFixture.h"
#include "foundation/ChipHelper.h"
#include "foundation/DateTimeHelper.h"
#include "foundation/LanguageManager.h"
#include "foundation/NumberFormat.h"
#include "platform/engine/Clock.h"

using krvo::ChipHelper;
using krvo::DateTime;
using krvo::DateTimeHelper;
using krvo::DateTimeKind;
using krvo::NumberFormat;

namespace {

struct N0Case {
    int64_t value;
    const char* text;
};

class N0Test : public ::testing::TestWithParam<N0Case> {};

TEST_P(N0Test, GroupsOfThreeWithCommas) {
    EXPECT_EQ(NumberFormat::N0(GetParam().value), GetParam().text);
}

// The smallest int64_t has no positive counterpart, so code that drops the sign by negating would
// overflow on it. The values around 1000 and 100000 check that no comma appears straight after the
// minus sign or at the front.
INSTANTIATE_TEST_SUITE_P(
    Values, N0Test,
    ::testing::Values(N0Case{0, "0"}, N0Case{7, "7"}, N0Case{999, "999"}, N0Case{1000, "1,000"},
                      N0Case{-1000, "-1,000"}, N0Case{1234567, "1,234,567"},
                      N0Case{-999999, "-999,999"}, N0Case{100000, "100,000"},
                      N0Case{std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
                      N0Case{std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"}));

// Values beyond int64_t are clamped before conversion, since casting them directly is undefined in
// C++. -0.4 rounds to zero and must not keep its minus sign, and NaN has no number to clamp to, so
// it gets a text of its own.
TEST(N0DoubleTest, RoundsHalfAwayFromZeroAndClamps) {
    EXPECT_EQ(NumberFormat::N0(2.5), "3");
    EXPECT_EQ(NumberFormat::N0(-2.5), "-3");
    EXPECT_EQ(NumberFormat::N0(1.4), "1");
    EXPECT_EQ(NumberFormat::N0(1234.6), "1,235");
    EXPECT_EQ(NumberFormat::N0(-0.4), "0");
    EXPECT_EQ(NumberFormat::N0(1e300), "9,223,372,036,854,775,807");
    EXPECT_EQ(NumberFormat::N0(-INFINITY), "-9,223,372,036,854,775,808");
    EXPECT_EQ(NumberFormat::N0(std::nan("")), "NaN");
}

struct ChipCase {
    int64_t chip;
    const char* english;
    const char* vietnamese;
};

class ChipFormatTest : public testing_support::StorageFixture {
protected:
    // The language is set just before formatting because it is shared state that the previous call
    // may have left at another value. The tests pair 10 with the English text and 39 with the
    // Vietnamese.
    static std::string In(int32_t language, std::string (*format)(int64_t), int64_t chip) {
        krvo::LanguageManager::Instance().Setlanguage(language);
        return format(chip);
    }
};

class FormatChipTest : public ChipFormatTest, public ::testing::WithParamInterface<ChipCase> {};

TEST_P(FormatChipTest, BothLanguages) {
    EXPECT_EQ(In(10, &ChipHelper::FormatChip, GetParam().chip), GetParam().english);
    EXPECT_EQ(In(39, &ChipHelper::FormatChip, GetParam().chip), GetParam().vietnamese);
}

// From one billion up, the text is whole billions, the unit, then whole millions of the rest in
// three digits: 1,050,000,000 gives 1 and 50, hence "1 B 050". Anything below a million is cut,
// not rounded, so 1,000,999,999 leaves nothing after the unit but its space. Negative amounts are
// written out in full.
INSTANTIATE_TEST_SUITE_P(
    Amounts, FormatChipTest,
    ::testing::Values(ChipCase{0, "0", "0"}, ChipCase{999, "999", "999"},
                      ChipCase{999'999'999, "999,999,999", "999,999,999"},
                      ChipCase{1'000'000'000, "1 B ", "1 Tỷ "},
                      ChipCase{1'250'000'000, "1 B 250", "1 Tỷ 250"},
                      ChipCase{1'050'000'000, "1 B 050", "1 Tỷ 050"},
                      ChipCase{1'005'999'999, "1 B 005", "1 Tỷ 005"},
                      ChipCase{1'000'999'999, "1 B ", "1 Tỷ "},
                      ChipCase{1'100'000'000, "1 B 100", "1 Tỷ 100"},
                      ChipCase{1'010'000'000, "1 B 010", "1 Tỷ 010"},
                      ChipCase{12'345'678'901, "12 B 345", "12 Tỷ 345"},
                      ChipCase{1'234'567'000'000'000, "1,234,567 B ", "1,234,567 Tỷ "},
                      ChipCase{-1'500'000'000, "-1,500,000,000", "-1,500,000,000"},
                      ChipCase{std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808",
                               "-9,223,372,036,854,775,808"},
                      ChipCase{std::numeric_limits<int64_t>::max(), "9,223,372,036 B 854",
                               "9,223,372,036 Tỷ 854"}));

class FormatChip3Test : public ChipFormatTest, public ::testing::WithParamInterface<ChipCase> {};

TEST_P(FormatChip3Test, BothLanguages) {
    EXPECT_EQ(In(10, &ChipHelper::FormatChip3, GetParam().chip), GetParam().english);
    EXPECT_EQ(In(39, &ChipHelper::FormatChip3, GetParam().chip), GetParam().vietnamese);
}

// Differs from FormatChip between one million and one billion: 5,500,000 becomes "5 M " with the
// rest dropped, and 999,999,999 stays at 999 M instead of rounding up to a billion.
INSTANTIATE_TEST_SUITE_P(
    Amounts, FormatChip3Test,
    ::testing::Values(ChipCase{999'999, "999,999", "999,999"}, ChipCase{1'000'000, "1 M ", "1 Tr "},
                      ChipCase{5'500'000, "5 M ", "5 Tr "},
                      ChipCase{999'999'999, "999 M ", "999 Tr "},
                      ChipCase{1'234'000'000, "1 B 234", "1 Tỷ 234"},
                      ChipCase{2'500'000'000, "2 B 500", "2 Tỷ 500"},
                      ChipCase{-5'500'000, "-5,500,000", "-5,500,000"},
                      ChipCase{-2'500'000'000, "-2,500,000,000", "-2,500,000,000"}));

TEST_F(ChipFormatTest, FullFormsIgnoreTheLanguage) {
    for (int32_t language : {10, 39}) {
        EXPECT_EQ(In(language, &ChipHelper::FormatFullChip, 12'345'678'901), "12,345,678,901");
        EXPECT_EQ(In(language, &ChipHelper::FormatGem, -1234), "-1,234");
    }
}

// Dates: a fixed zone with daylight saving time, so local conversions are tested for real.
class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* zone = std::getenv("TZ");
        // Copied into a string because setenv may invalidate the pointer that getenv returned.
        // nullopt records that TZ was not set, which is not the same as set to empty.
        _savedZone = zone ? std::optional<std::string>(zone) : std::nullopt;
        setenv("TZ", "America/New_York", 1);
        // Makes the C library read TZ again; TearDown needs the same call after restoring it.
        tzset();
    }
    void TearDown() override {
        if (_savedZone) {
            setenv("TZ", _savedZone->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        // Undoes Clock::Set, so a fixed time does not leak into later tests.
        engine::Clock::UseSystem();
    }
    std::optional<std::string> _savedZone;
};

class DateRoundTripTest : public DateTimeTest, public ::testing::WithParamInterface<int64_t> {};

TEST_P(DateRoundTripTest, MillisecondsComeBackExactly) {
    int64_t ms = GetParam();
    DateTime utc = DateTimeHelper::FromMillisecondsSinceUnixEpoch(ms);
    EXPECT_EQ(DateTimeHelper::FromDateTime(utc), ms);
    // The same instant seen as local time: the kind changes, but the milliseconds must not.
    DateTime local = DateTimeHelper::FromMillisecondsLocal(ms);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTimeHelper::FromDateTime(local), ms);
    // Through the local calendar fields and back, as a date picked on screen would go.
    DateTime rebuilt =
        DateTime::FromFields(DateTimeKind::Local, local.Year(), local.Month(), local.Day(),
                             local.Hour(), local.Minute(), local.Second(), local.Millisecond());
    EXPECT_EQ(rebuilt.Instant(), ms);
}

// Negative values need rounding down: -1001 is second -2 plus 999 ms, not second -1 minus 1 ms.
// 1710054000000 is the instant at which New York clocks jump from 02:00 to 03:00, so rebuilding it
// from local fields has to pick the new offset.
INSTANTIATE_TEST_SUITE_P(Instants, DateRoundTripTest,
                         ::testing::Values(int64_t{0}, int64_t{1}, int64_t{-1}, int64_t{999},
                                           int64_t{-1001}, int64_t{1735000000123},
                                           int64_t{1710054000000},     // 2024-03-10 07:00 UTC
                                           int64_t{951782400000},      // 2000-02-29 00:00 UTC
                                           int64_t{-2208988800000}));  // 1900-01-01 00:00 UTC

TEST_F(DateTimeTest, TheEpochIsZeroAndUtcFieldsAreUtc) {
    EXPECT_EQ(DateTimeHelper::FromDateTime(DateTimeHelper::UnixEpoch), 0);
    DateTime utc = DateTimeHelper::FromMillisecondsSinceUnixEpoch(1735000000123);
    EXPECT_EQ(utc.Format("yyyy-MM-dd HH:mm:ss"), "2024-12-24 00:26:40");
    EXPECT_EQ(utc.Millisecond(), 123);
    // New York is five hours behind UTC in December, so 00:26 on the 24th is 19:26 on the 23rd and
    // the date changes too.
    DateTime local = DateTimeHelper::FromMillisecondsLocal(1735000000123);
    EXPECT_EQ(local.Format("HH:mm dd/MM/yyyy"), "19:26 23/12/2024");
    // One millisecond before the epoch lies in the second 23:59:59 UTC of the previous day;
    // rounding towards zero would show 19:00:00 instead.
    EXPECT_EQ(DateTimeHelper::FromMillisecondsLocal(-1).Format("dd/MM/yyyy HH:mm:ss"),
              "31/12/1969 18:59:59");
}

TEST_F(DateTimeTest, AbsurdTimesAreClampedNotTrusted) {
    // The clamp keeps the year between 1 and 9999, so it fits the four digits of "yyyy" and the
    // calendar arithmetic stays in range.
    DateTime late = DateTimeHelper::FromMillisecondsSinceUnixEpoch(INT64_MAX);
    EXPECT_EQ(late.Instant(), DateTime::MAX_MS);
    EXPECT_EQ(late.Year(), 9999);
    DateTime early = DateTimeHelper::FromMillisecondsSinceUnixEpoch(INT64_MIN);
    EXPECT_EQ(early.Instant(), DateTime::MIN_MS);
    EXPECT_EQ(early.Format("dd/MM/yyyy"), "01/01/0001");
}

TEST_F(DateTimeTest, NowFollowsTheClock) {
    engine::Clock::Set(1735000000123);
    // Now() is local and UtcNow() is UTC, yet both must give back the instant that was set.
    EXPECT_EQ(DateTimeHelper::FromDateTime(DateTime::Now()), 1735000000123);
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::UtcNow().Instant(), 1735000000123);
}

TEST_F(DateTimeTest, RemainTimeIsADuration) {
    // 3 days, 5 hours and 1 ms. duration_cast drops the remainder, so the days are 3 and the hours
    // 77, and 77 % 24 is 5.
    auto span = DateTimeHelper::RemainTime(3 * 86'400'000 + 5 * 3'600'000 + 1);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::days>(span).count(), 3);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::hours>(span).count() % 24, 5);
    // A time already past stays negative instead of being raised to zero, so callers have to
    // expect that.
    EXPECT_EQ(DateTimeHelper::RemainTime(-5).count(), -5);
}

}  // namespace
