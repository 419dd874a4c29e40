/*
 * Checks a process-wide clock that follows either system time or a set time, and its conversions
 * between UTC milliseconds and calendar fields, in UTC and in the local zone. The clock's mode and
 * the TZ variable outlive a single test, so the fixture puts both back after each one. Expected
 * values are fixed numbers, apart from the tests that must read the real time.
 */
#include "platform/engine/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::Clock;

class ClockTest : public testing::Test {
protected:
    void TearDown() override {
        Clock::UseSystem();
        if (_zoneChanged) {
            unsetenv("TZ");
            // The C library keeps the zone it last read, so tzset must follow each change of TZ
            // for it to take effect.
            tzset();
        }
    }

    // POSIX zone strings need no zone database.
    void UseZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
        _zoneChanged = true;
    }

private:
    bool _zoneChanged = false;
};

TEST_F(ClockTest, ManualTimeIsFrozenUntilAdvanced) {
    Clock::Set(1'700'000'000'000);
    EXPECT_TRUE(Clock::IsManual());
    EXPECT_EQ(Clock::NowUtcMs(), 1'700'000'000'000);
    EXPECT_EQ(Clock::NowUtcMs(), 1'700'000'000'000);
    Clock::AdvanceMs(1'500);
    EXPECT_EQ(Clock::NowUtcMs(), 1'700'000'001'500);
    Clock::AdvanceMs(-500);
    EXPECT_EQ(Clock::NowUtcMs(), 1'700'000'001'000);
}

TEST_F(ClockTest, UseSystemReturnsToRealTime) {
    Clock::Set(0);
    Clock::UseSystem();
    EXPECT_FALSE(Clock::IsManual());
    // Any real run of this test happens after 2020-01-01.
    EXPECT_GT(Clock::NowUtcMs(), 1'577'836'800'000);
}

TEST_F(ClockTest, AdvancingSystemTimeFreezesItFirst) {
    // Real time may pass between this read and the advance, so the frozen value is only known to
    // be at least 60 seconds later.
    const int64_t before = Clock::NowUtcMs();
    Clock::AdvanceMs(60'000);
    EXPECT_TRUE(Clock::IsManual());
    const int64_t frozen = Clock::NowUtcMs();
    EXPECT_GE(frozen, before + 60'000);
    EXPECT_EQ(Clock::NowUtcMs(), frozen);
}

TEST_F(ClockTest, ManualTimeReadsTheSameFromOtherThreads) {
    Clock::Set(42);
    // Starts at -1 so that a slot no reader filled would show. Each thread writes its own element,
    // so no lock is needed.
    std::vector<int64_t> seen(4, -1);
    std::vector<std::thread> readers;
    for (size_t i = 0; i < seen.size(); ++i) {
        readers.emplace_back([&seen, i] { seen[i] = Clock::NowUtcMs(); });
    }
    for (auto& reader : readers) {
        reader.join();
    }
    EXPECT_EQ(seen, (std::vector<int64_t>(4, 42)));
}

struct UtcCase {
    int64_t ms;
    int year, month, day, hour, minute, second;
};

TEST_F(ClockTest, ToUtcGivesCalendarFields) {
    const UtcCase cases[] = {
        {0, 1970, 1, 1, 0, 0, 0},
        {999, 1970, 1, 1, 0, 0, 0},
        {-1, 1969, 12, 31, 23, 59, 59},  // rounds down, not toward zero
        {-1000, 1969, 12, 31, 23, 59, 59},
        {-1001, 1969, 12, 31, 23, 59, 58},
        {951'782'400'000, 2000, 2, 29, 0, 0, 0},
        {1'700'000'000'000, 2023, 11, 14, 22, 13, 20},
        {Clock::MAX_UTC_MS, 9999, 12, 31, 23, 59, 59},
        {INT64_MAX, 9999, 12, 31, 23, 59, 59},  // clamped
        {INT64_MIN, 1, 1, 1, 0, 0, 0},          // clamped
    };
    for (const UtcCase& c : cases) {
        // tm counts years from 1900 and months from 0, hence the + 1900 and + 1 below.
        const std::tm tm = Clock::ToUtc(c.ms);
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(tm.tm_year + 1900, c.year);
        EXPECT_EQ(tm.tm_mon + 1, c.month);
        EXPECT_EQ(tm.tm_mday, c.day);
        EXPECT_EQ(tm.tm_hour, c.hour);
        EXPECT_EQ(tm.tm_min, c.minute);
        EXPECT_EQ(tm.tm_sec, c.second);
    }
}

TEST_F(ClockTest, FromUtcReversesToUtcToTheSecond) {
    // Whole seconds only, since tm has no field for milliseconds; that is why 999 is taken off the
    // maximum.
    const int64_t samples[] = {0, -86'400'000, 951'782'400'000, 1'700'000'000'000,
                               Clock::MAX_UTC_MS - 999};
    for (int64_t ms : samples) {
        EXPECT_EQ(Clock::FromUtc(Clock::ToUtc(ms)), ms);
    }
}

TEST_F(ClockTest, FromUtcClampsCalendarValuesPastYear9999) {
    std::tm tm{};
    tm.tm_year = 20000 - 1900;
    tm.tm_mday = 1;
    EXPECT_EQ(Clock::FromUtc(tm), Clock::MAX_UTC_MS);
}

TEST_F(ClockTest, LocalConversionsFollowTheSystemZone) {
    // POSIX signs run backwards: -7 means seven hours ahead of UTC, so time 0 reads as 07:00 on
    // the same day.
    UseZone("ICT-7");
    const std::tm local = Clock::ToLocal(0);
    EXPECT_EQ(local.tm_hour, 7);
    EXPECT_EQ(local.tm_mday, 1);
    EXPECT_EQ(Clock::FromLocal(local), 0);

    std::tm midnight{};
    midnight.tm_year = 2024 - 1900;
    midnight.tm_mon = 0;
    midnight.tm_mday = 1;
    // The first number is midnight UTC on 2024-01-01. Midnight in this zone comes seven hours
    // earlier, at 17:00 UTC the day before.
    EXPECT_EQ(Clock::FromLocal(midnight), 1'704'067'200'000 - 7 * 3'600'000);
}

TEST_F(ClockTest, FromLocalWorksOutSummerTimeItself) {
    // One hour ahead of UTC in winter and two in summer, from the last Sunday of March to the last
    // Sunday of October.
    UseZone("CET-1CEST,M3.5.0,M10.5.0/3");
    std::tm summerNoon{};
    summerNoon.tm_year = 2024 - 1900;
    summerNoon.tm_mon = 6;
    summerNoon.tm_mday = 1;
    summerNoon.tm_hour = 12;
    summerNoon.tm_isdst = 0;  // a stale flag must not shift the result by an hour
    const std::tm utc = Clock::ToUtc(Clock::FromLocal(summerNoon));
    // Noon on 1 July is 10:00 UTC at two hours ahead; obeying the stale flag would give 11.
    EXPECT_EQ(utc.tm_hour, 10);
}

}  // namespace
