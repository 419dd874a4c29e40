/*
 * Checks the engine's random source, whose state is shared through static calls, so tests that
 * need repeatable draws seed it first. Integer ranges exclude their upper end, while float ranges
 * may return either end. The spread tests count many seeded draws and compare them with the
 * expected share, with tolerances wide enough for ordinary variation. Shuffle draws from the same
 * source, so seeding fixes its result too.
 */
#include "platform/engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <numeric>
#include <vector>

namespace {

using engine::Random;

TEST(RandomTest, SameSeedGivesSameDraws) {
    Random::Seed(1234);
    std::vector<uint64_t> first;
    for (int i = 0; i < 16; ++i) {
        first.push_back(Random::Next64());
    }
    Random::Seed(1234);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(Random::Next64(), first[static_cast<size_t>(i)]);
    }
    Random::Seed(1235);
    EXPECT_NE(Random::Next64(), first[0]);
}

TEST(RandomTest, IntRangeStaysInsideAndReachesBothEnds) {
    Random::Seed(7);
    struct Case {
        int32_t min, max;
    };
    // The last two ranges sit at the limits of int32_t, where working out the width or adding the
    // offset could overflow.
    const Case cases[] = {
        {0, 2}, {-3, 3}, {10, 11}, {INT32_MIN, INT32_MIN + 3}, {INT32_MAX - 3, INT32_MAX}};
    for (const Case& c : cases) {
        std::map<int32_t, int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int32_t v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            ++seen[v];
        }
        // The upper end is excluded, so {-3, 3} must yield 6 distinct values, -3 to 2. The
        // subtraction is done in 64 bits, so a wide range added to the table can't overflow it.
        EXPECT_EQ(seen.size(), static_cast<size_t>(int64_t{c.max} - c.min)) << c.min;
    }
}

// The width here is 4294967295, which doesn't fit in int32_t. Seeing both signs shows that the
// draws aren't confined to one half of the span.
TEST(RandomTest, IntRangeCoversTheWholeInt32Span) {
    Random::Seed(3);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 100; ++i) {
        const int32_t v = Random::Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(v, INT32_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

// With no value in the half-open range, the first argument comes back, even when it is the larger
// one. The float overload differs: given reversed bounds, it draws between them.
TEST(RandomTest, EmptyOrReversedIntRangeGivesMin) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(-1, -9), -1);
}

TEST(RandomTest, FloatDrawsStayInsideTheirBounds) {
    Random::Seed(11);
    for (int i = 0; i < 5000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float r = Random::Range(-2.5f, 4.0f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LE(r, 4.0f);
        const float reversed = Random::Range(3.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 3.0f);
    }
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, IntRangeIsRoughlyUniform) {
    Random::Seed(99);
    std::array<int, 6> counts{};
    constexpr int draws = 60'000;
    for (int i = 0; i < draws; ++i) {
        ++counts[static_cast<size_t>(Random::Range(0, 6))];
    }
    for (int count : counts) {
        // Each value is expected 10000 times and may be off by 1000. The standard deviation is
        // about 91, so a fair generator stays far inside that margin.
        EXPECT_NEAR(count, draws / 6, draws / 60);
    }
}

TEST(RandomTest, ShuffleKeepsElementsAndVisitsEveryOrder) {
    Random::Seed(5);
    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> v{1, 2, 3};
        Random::Shuffle(v.begin(), v.end());
        std::vector<int> sorted = v;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3}));
        ++orders[v];
    }
    // Three elements have 3! = 6 orders, so 6000 shuffles should give each about 1000 times. A
    // shuffle that could not reach some order would fail here, and one that favours an order fails
    // the count below.
    ASSERT_EQ(orders.size(), 6u);
    for (const auto& [order, count] : orders) {
        EXPECT_NEAR(count, 1000, 150);
    }
}

TEST(RandomTest, ShuffleOfTinyRangesIsHarmless) {
    std::vector<int> empty;
    Random::Shuffle(empty.begin(), empty.end());
    std::vector<int> one{4};
    Random::Shuffle(one.begin(), one.end());
    EXPECT_EQ(one, std::vector<int>{4});
}

TEST(RandomTest, SeededShuffleIsReproducible) {
    std::vector<int> a(52);
    std::iota(a.begin(), a.end(), 0);
    std::vector<int> b = a;
    Random::Seed(2024);
    Random::Shuffle(a.begin(), a.end());
    // Seeding again rewinds the shared state that the first shuffle advanced; without it the
    // second shuffle would continue from there and give another order.
    Random::Seed(2024);
    Random::Shuffle(b.begin(), b.end());
    EXPECT_EQ(a, b);
}

}  // namespace
