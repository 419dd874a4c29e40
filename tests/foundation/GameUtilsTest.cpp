/*
 * Checks the shuffle, the percent roll and the rectangle bounds of GameUtils. The random tests
 * seed the engine's one shared generator first, so a run gives the same counts each time and the
 * tolerances can't fail by chance from run to run. Even spread is judged by counting many draws,
 * while repeatability is judged by seeding twice with the same number.
 */
#include "foundation/GameUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/RectTransform.h"

namespace {

using krvo::GameUtils;

// Three items have 6 orders, so 6000 shuffles should give each about 1000. Chance alone spreads a
// count by about 29, so 150 leaves room for a fair shuffle but catches a biased one.
TEST(GameUtilsTest, ShuffleKeepsItemsAndReachesEveryOrderEvenly) {
    engine::Random::Seed(17);
    std::map<std::vector<std::string>, int> orders;
    for (int i = 0; i < 6000; ++i) {
        std::vector<std::string> list{"a", "b", "c"};
        GameUtils::Shuffle(list);
        std::vector<std::string> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<std::string>{"a", "b", "c"}));
        ++orders[list];
    }
    ASSERT_EQ(orders.size(), 6u);
    for (const auto& [order, count] : orders) {
        EXPECT_NEAR(count, 1000, 150);
    }
}

TEST(GameUtilsTest, ShuffleMovesEachItemToEveryPlace) {
    engine::Random::Seed(23);
    // placed[item][place] counts how often an item landed there: 5000 shuffles over 5 places give
    // about 1000 per cell.
    std::array<std::array<int, 5>, 5> placed{};
    for (int i = 0; i < 5000; ++i) {
        std::array<int, 5> items{0, 1, 2, 3, 4};
        GameUtils::Shuffle(items);
        for (size_t at = 0; at < items.size(); ++at) {
            ++placed[static_cast<size_t>(items[at])][at];
        }
    }
    for (const auto& row : placed) {
        for (int count : row) {
            EXPECT_NEAR(count, 1000, 150);
        }
    }
}

TEST(GameUtilsTest, ShuffleOfFewerThanTwoItemsDrawsNothing) {
    engine::Random::Seed(5);
    // The first number after seed 5. Meeting it again after both shuffles proves that neither took
    // a number from the generator.
    const uint64_t expected = engine::Random::Next64();

    engine::Random::Seed(5);
    std::vector<int> empty;
    GameUtils::Shuffle(empty);
    std::vector<int> one{9};
    GameUtils::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{9});
    EXPECT_EQ(engine::Random::Next64(), expected);
}

TEST(GameUtilsTest, SeededShuffleRepeats) {
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> b = a;
    engine::Random::Seed(99);
    GameUtils::Shuffle(a);
    engine::Random::Seed(99);
    GameUtils::Shuffle(b);
    EXPECT_EQ(a, b);
}

TEST(GameUtilsTest, CheckByPercentRates) {
    struct Case {
        int32_t percent;
        int expectedOf10000;
        int tolerance;
    };
    // A percent p passes p + 1 times in 100: 0 gives about 100 of 10000 and 49 about 5000. From 99
    // up every roll passes and at -1 none does, hence the zero tolerances.
    const Case cases[] = {
        {-1, 0, 0}, {0, 100, 60}, {49, 5000, 250}, {99, 10000, 0}, {100, 10000, 0}, {500, 10000, 0},
    };
    engine::Random::Seed(31);
    for (const Case& c : cases) {
        int passed = 0;
        for (int i = 0; i < 10000; ++i) {
            passed += GameUtils::CheckByPercent(c.percent) ? 1 : 0;
        }
        EXPECT_NEAR(passed, c.expectedOf10000, c.tolerance) << c.percent;
    }
}

// The box is centred on the local position whatever the pivot, as the rectangle's users expect.
TEST(GameUtilsTest, BoundsOfARectangleSitOnItsLocalPositionWithNoDepth) {
    engine::Engine core;
    struct Case {
        engine::Vector2 pivot;
        engine::Vector2 size;
    };
    for (const Case test : {Case{{0.5f, 0.5f}, {200, 80}}, Case{{0, 1}, {64, 32}}}) {
        auto& rect = engine::CreateObject("Box").AddComponent<engine::RectTransform>();
        rect.SetPivot(test.pivot);
        rect.SetSizeDelta(test.size);
        rect.SetLocalPosition({30, -10, 5});
        // With pivot (0, 1), a box laid out from its pivot would be centred at (62, -26); the
        // expected centre stays (30, -10).
        const engine::Bounds bounds = GameUtils::GetBoundsByRecttransform(rect);
        EXPECT_EQ(bounds.center, (engine::Vector3{30, -10, 5}));
        EXPECT_EQ(bounds.size, (engine::Vector3{test.size.x, test.size.y, 0}));
    }
}

}  // namespace
