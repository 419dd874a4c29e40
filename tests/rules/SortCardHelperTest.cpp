/*
 * Checks how lists of card widgets are ordered, split and turned back into cards. Most cases build
 * widgets from a short text, let the helper rearrange the list in place and compare the text read
 * back. Where two widgets can show the same card, the tests compare pointers instead, since text
 * could not tell them apart. Widgets without a card and null entries run through the cases as
 * well, because sorting must keep them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TestCardItem.h"
#include "TestCards.h"
#include "rules/SortCardHelper.h"

namespace krvo {
namespace {

using test::Cards;
using test::Widgets;

// The list is sorted in place and turned into text while the widgets that it points to still
// exist.
std::string SortedAZ(const std::string& hand) {
    Widgets widgets(hand);
    SortCardHelper::SortForAZCard(widgets.List());
    return test::Text(widgets.List());
}

std::string SortedBest(const std::string& hand) {
    Widgets widgets(hand);
    SortCardHelper::SortForBestCard(widgets.List());
    return test::Text(widgets.List());
}

TEST(SortCardHelper, ByCard) {
    struct Case {
        const char* hand;
        const char* expected;
    };
    // Three is the lowest rank and Two the highest, with 1 standing for the ten. Within a rank the
    // order is S, C, D, H.
    const Case cases[] = {
        {"2S 3H 3C", "3C 3H 2S"},
        {"", ""},
        {"KH", "KH"},
        {"1H 9S JC 1S AD 2C 3D", "3D 9S 1S 1H JC AD 2C"},
        // Widgets without a card are placed after the cards, in their own order.
        {"9S -- 3C XX 5H", "3C 5H 9S -- XX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hand);
        EXPECT_EQ(SortedAZ(c.hand), c.expected);
    }
}

TEST(SortCardHelper, ByCardKeepsTheWidgetObjects) {
    Widgets widgets("9S 3C 3C");
    // Copies the pointers before sorting. The two 3C widgets must keep their order, so the result
    // is the old items 1, 2 and 0.
    std::vector<rules::CardItem*> before = widgets.List();
    SortCardHelper::SortForAZCard(widgets.List());
    EXPECT_EQ(widgets.List()[0], before[1]);
    EXPECT_EQ(widgets.List()[1], before[2]);
    EXPECT_EQ(widgets.List()[2], before[0]);
}

// A result of 0 means either the same card or that one side has no card. 3S and 3C both tie with
// the empty widget though they differ from each other, so this comparison alone cannot place empty
// widgets.
TEST(SortCardHelper, CompairGroupSortCard) {
    Widgets widgets("3S 3C -- XX 3S");
    EXPECT_EQ(SortCardHelper::CompairGroupSortCard(widgets.At(0), widgets.At(1)), -1);
    EXPECT_EQ(SortCardHelper::CompairGroupSortCard(widgets.At(1), widgets.At(0)), 1);
    EXPECT_EQ(SortCardHelper::CompairGroupSortCard(widgets.At(0), widgets.At(4)), 0);
    EXPECT_EQ(SortCardHelper::CompairGroupSortCard(widgets.At(0), widgets.At(2)), 0);
    EXPECT_EQ(SortCardHelper::CompairGroupSortCard(widgets.At(2), widgets.At(1)), 0);
    EXPECT_EQ(SortCardHelper::CompairGroupSortCard(widgets.At(3), widgets.At(1)), 0);
    EXPECT_EQ(SortCardHelper::CompairGroupSortCard(nullptr, widgets.At(1)), 0);
}

TEST(SortCardHelper, ByBestGroups) {
    struct Case {
        const char* hand;
        const char* expected;
    };
    // Groups come first and loose cards last, from high to low, as in 9S 7S 5S 3S. Stronger groups
    // of one kind lead: the eights before the threes, the Twos before the Aces. A card serves one
    // group only: the straight 3S 4D 5C 6H takes 6H, so 6S is left over at the end.
    const Case cases[] = {
        {"KH 9D 5S 9C 4S 3S", "3S 4S 5S 9C 9D KH"},
        {"", ""},
        {"7H", "7H"},
        {"3S 3C 3D 3H 8S 8C 8D 8H 5S", "8S 8C 8D 8H 3S 3C 3D 3H 5S"},
        {"2H 3S 3C 4S 4C 5S 5C 6S 6C 9D 9H 9S 9C", "3S 3C 4S 4C 5S 5C 6S 6C 9S 9C 9D 9H 2H"},
        {"3S 3C 4S 4C 5S 5C 8S 8C 8D 2S 2H KD JC", "3S 3C 4S 4C 5S 5C 8S 8C 8D 2S 2H KD JC"},
        {"3S 4D 5C 6H 6S 9C 9D 9H", "3S 4D 5C 6H 9C 9D 9H 6S"},
        {"AS AH 2D 2C", "2C 2D AS AH"},
        {"3S 5S 7S 9S", "9S 7S 5S 3S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hand);
        EXPECT_EQ(SortedBest(c.hand), c.expected);
    }
}

TEST(SortCardHelper, ByBestGroupsNeverLosesAWidget) {
    struct Case {
        const char* hand;
        const char* expected;
    };
    const Case cases[] = {
        {"9S -- 3C", "9S 3C --"},
        {"-- XX", "-- XX"},
        {"5H 5H 4S", "5H 5H 4S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hand);
        EXPECT_EQ(SortedBest(c.hand), c.expected);
    }
    Widgets hand("9S 3C");
    // A null entry is not dropped: it moves behind the cards, so the list keeps its length.
    std::vector<rules::CardItem*> withNull = {hand.At(0), nullptr, hand.At(1)};
    SortCardHelper::SortForBestCard(withNull);
    EXPECT_EQ(test::Text(withNull), "9S 3C null");
}

TEST(SortCardHelper, TakeCardItemsMovesTheLastMatchingWidget) {
    Widgets widgets("3S 4S 3S 9H");
    std::vector<rules::CardItem*> source = widgets.List();
    // KH is not in the list and is passed over. 3S matches the widgets at 0 and 2 and takes the
    // later one, and what is taken leaves the source.
    const std::vector<rules::CardItem*> taken =
        SortCardHelper::TakeCardItems(Cards("3S KH 9H"), source);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0], widgets.At(2));
    EXPECT_EQ(taken[1], widgets.At(3));
    EXPECT_EQ(source, (std::vector<rules::CardItem*>{widgets.At(0), widgets.At(1)}));
    EXPECT_TRUE(SortCardHelper::TakeCardItems({}, source).empty());
    EXPECT_EQ(source.size(), 2u);
}

TEST(SortCardHelper, RemoveMatchRemovesTheLastOccurrenceOfTheSameWidget) {
    Widgets widgets("3S 4S 3S");
    std::vector<rules::CardItem*> source = {widgets.At(0), widgets.At(1), widgets.At(0),
                                            widgets.At(2)};
    // Matching is by widget, not by card. Of the two entries for widget 0 the later goes, then
    // widget 2, which leaves widgets 0 and 1.
    SortCardHelper::RemoveMatch(source, {widgets.At(0), widgets.At(2)});
    EXPECT_EQ(source, (std::vector<rules::CardItem*>{widgets.At(0), widgets.At(1)}));
    // Widget 2 is no longer listed, so nothing is removed, although widget 0 shows the same card.
    SortCardHelper::RemoveMatch(source, {widgets.At(2)});
    EXPECT_EQ(source.size(), 2u);
}

TEST(SortCardHelper, CardItemToCardLeavesOutWidgetsWithoutACard) {
    Widgets widgets("9S -- 3C XX");
    // The result can be shorter than the widget list, so positions in the two need not correspond.
    EXPECT_EQ(test::Text(SortCardHelper::CardItemToCard(widgets.List())), "9S 3C");
}

}  // namespace
}  // namespace krvo
