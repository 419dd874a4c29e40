/*
 * Pins how GroupCard sorts a hand into groups of equal rank and derives from them the possible
 * singles, pairs, triples, fours, straights and runs of consecutive pairs. Hand builds the object
 * from card names, and Text and RunsText flatten results into strings with a bar between
 * candidates, so one comparison covers both the content of a list and its order. Some queries
 * return cards and may be given a required card; others return plain ranks. The static helpers
 * behind these steps are also called directly.
 */
#include <gtest/gtest.h>

#include "TestCards.h"
#include "rules/GroupCard.h"

namespace krvo {
namespace {

using test::C;
using test::Cards;
using test::Names;
using test::Text;

using RankRun = GroupCard::RankRun;

// Prints ranks as their numeric enum values, so Ten is 10, Jack 11 and Ace 14. An empty run
// contributes no text.
std::string RunsText(const std::vector<RankRun>& runs) {
    std::string text;
    for (const RankRun& run : runs) {
        if (!text.empty()) {
            text += " | ";
        }
        for (std::size_t i = 0; i < run.size(); ++i) {
            text += (i > 0 ? " " : "") + std::to_string(static_cast<int>(run[i]));
        }
    }
    return text;
}

// Uses the constructor that takes names. The one that takes a CardList sorts the caller's own list
// and is tested separately.
GroupCard Hand(const std::string& cards) {
    return GroupCard(Names(cards));
}

TEST(GroupCard, AnEmptyHandGivesEmptyListsEverywhere) {
    CardList none;
    // Runs the same checks on both ways of building an empty hand. The braces copy the two objects
    // into a temporary list that lives until the loop ends.
    for (const GroupCard& group : {Hand(""), GroupCard(none)}) {
        EXPECT_TRUE(group.GetSingles().empty());
        EXPECT_TRUE(group.GetPairs().empty());
        EXPECT_TRUE(group.GetTriples().empty());
        EXPECT_TRUE(group.GetFourKinds().empty());
        EXPECT_TRUE(group.GetStraights(3, nullptr).empty());
        EXPECT_TRUE(group.GetStraights(nullptr).empty());
        EXPECT_TRUE(group.GetCombStraights(nullptr).empty());
        EXPECT_TRUE(group.GetFourCombStraights(nullptr).empty());
        EXPECT_TRUE(group.GetRankStraights().empty());
        EXPECT_TRUE(group.GetRankCombStraights().empty());
    }
}

TEST(GroupCard, BuildingFromAListReordersTheCallersList) {
    // The list is sorted in place, so a caller who needs the original order must copy it first.
    // Text(cards) below reads the caller's variable, not the group.
    CardList cards = Cards("2S 9H 3C 9S 3S");
    const GroupCard group(cards);
    EXPECT_EQ(Text(cards), "3S 3C 9S 9H 2S");
    EXPECT_EQ(Text(group.Cards()), "3S 3C 9S 9H 2S");
    // Stops the test here if the number of groups is wrong, since the next lines index into them.
    // The ranks are Three, Nine and Two, so index 1 is the Nines.
    ASSERT_EQ(group.ComboDics().size(), 3u);
    EXPECT_EQ(group.ComboDics()[1].Rank, CardRank::Nine);
    EXPECT_EQ(Text(group.ComboDics()[1].Cards), "9S 9H");
}

TEST(GroupCard, NamesStopAtTheFirstUnknownAndRepeatsCountOnce) {
    // Everything after the unknown name is lost, including the readable 5S. This differs from
    // CertificateHandType, which refuses such a selection outright.
    EXPECT_EQ(Text(Hand("3S 4S XX 5S").Cards()), "3S 4S");
    // The second 3S must not turn into a pair of Threes.
    const GroupCard repeated = Hand("3S 3S 4S");
    EXPECT_EQ(Text(repeated.Cards()), "3S 4S");
    EXPECT_TRUE(repeated.GetPairs().empty());
}

TEST(GroupCard, RankGroupsGiveSinglesPairsTriplesAndFoursInOrder) {
    // The Fives hold three cards and the Nines four, which gives 3 + 6 pairs and 1 + 4 triples.
    // The lone Three and King add singles but nothing larger.
    const GroupCard group = Hand("KH 5S 5C 5D 9S 9C 9D 9H 3C");
    EXPECT_EQ(Text(group.GetSingles()), "3C | 5S | 5C | 5D | 9S | 9C | 9D | 9H | KH");
    EXPECT_EQ(Text(group.GetPairs()),
              "5S 5C | 5S 5D | 5C 5D | 9S 9C | 9S 9D | 9S 9H | 9C 9D | 9C 9H | 9D 9H");
    EXPECT_EQ(Text(group.GetTriples()), "5S 5C 5D | 9S 9C 9D | 9S 9C 9H | 9S 9D 9H | 9C 9D 9H");
    EXPECT_EQ(Text(group.GetFourKinds()), "9S 9C 9D 9H");
    EXPECT_EQ(Text(Hand("7S 7H").GetPairs()), "7S 7H");
    EXPECT_TRUE(Hand("7S 8H").GetPairs().empty());
}

TEST(GroupCard, StraightsOfOneLengthListEveryWindow) {
    struct Case {
        const char* hand;
        int number;
        const char* expected;
    };
    // Every rank below the top supplies one card, its lowest, while the top rank supplies each of
    // its cards in turn. So 3S 4S 4H 5S 5D gives two straights, and 4H appears in neither. Runs
    // stop at a gap and before the Two, and a length of zero or less gives an empty list.
    const Case cases[] = {
        {"3S 4S 5S 6S", 3, "3S 4S 5S | 4S 5S 6S"},
        {"3S 4S 5S 6S", 4, "3S 4S 5S 6S"},
        {"3S 4S 5S 6S", 5, ""},
        {"QS KS AS 2S", 3, "QS KS AS"},
        {"KS AS 2S", 3, ""},
        {"AS 2S 3S", 3, ""},
        {"3S 4S 4H 5S 5D", 3, "3S 4S 5S | 3S 4S 5D"},
        {"3S 4S 5S 7S 8S 9S", 3, "3S 4S 5S | 7S 8S 9S"},
        {"3S 4S 5S", 0, ""},
        {"3S 4S 5S", -2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hand) + " / " + std::to_string(c.number));
        EXPECT_EQ(Text(Hand(c.hand).GetStraights(c.number, nullptr)), c.expected);
    }
}

TEST(GroupCard, StraightsOfAnyLengthListTheLongestRunFromEachStartShortestFirst) {
    // Each start contributes its longest run: from Three that is 3-4-5-6, from Four 4-5-6, and
    // from Five only two ranks, which is too short. The list is then ordered by length, not by
    // start.
    EXPECT_EQ(Text(Hand("3S 4S 5S 6S").GetStraights(nullptr)), "4S 5S 6S | 3S 4S 5S 6S");
    EXPECT_EQ(Text(Hand("QS KS AS 2S").GetStraights(nullptr)), "QS KS AS");
    EXPECT_EQ(RunsText(Hand("3S 4S 5S 7S 8S 9S").GetRankStraights()), "3 4 5 | 7 8 9");
    EXPECT_EQ(RunsText(Hand("3S 4S 5S 6S 8S 9S 1S").GetRankStraights()),
              "4 5 6 | 8 9 10 | 3 4 5 6");
    EXPECT_TRUE(Hand("3S 4S").GetRankStraights().empty());
    // Twelve ranks, Three to Ace, and a Two that cannot join them.
    const GroupCard twelve = Hand("3S 4S 5S 6S 7S 8S 9S 1S JS QS KS AS AH 2S");
    const auto all = twelve.GetStraights(nullptr);
    // Guards the call to back() below, which is undefined on an empty list.
    ASSERT_FALSE(all.empty());
    // The longest run comes last, and of its two possible tops AH follows AS.
    EXPECT_EQ(Text(all.back()), "3S 4S 5S 6S 7S 8S 9S 1S JS QS KS AH");
}

TEST(GroupCard, StraightCandidatesCarryTheRequiredCard) {
    const GroupCard group = Hand("3S 3C 4D 5S 5H");
    EXPECT_EQ(Text(group.GetStraights(3, &C("3C"))), "3C 4D 5S | 3C 4D 5H");
    // A required card of the top rank does not filter the list: the candidate ending in 5S is
    // still there. Callers cannot assume that each candidate holds the required card.
    EXPECT_EQ(Text(group.GetStraights(3, &C("5H"))), "3S 4D 5S | 3S 4D 5H");
    // A card that is not in the hand changes nothing, and the lowest cards are used.
    EXPECT_EQ(Text(group.GetStraights(3, &C("9H"))), "3S 4D 5S | 3S 4D 5H");
}

TEST(GroupCard, CardsFromARankGroupAroundTheRequiredCard) {
    struct Case {
        const char* group;
        const char* require;  // empty: none
        int number;
        const char* expected;
    };
    // The required card comes first, then the cards below it from the nearest down, then those
    // above. For 5D in a group of four this gives 5D 5C 5S. With no required card, or one outside
    // the group, the cards are taken from the lowest up. Asking for more than the group holds
    // returns the whole group.
    const Case cases[] = {
        {"5S 5C 5D", "5C", 1, "5C"},
        {"5S 5C 5D", "5C", 2, "5C 5S"},
        {"5S 5C 5D", "5S", 2, "5S 5C"},
        {"5S 5C 5D", "5D", 2, "5D 5C"},
        {"5S 5C 5D", "5C", 3, "5C 5S 5D"},
        {"5S 5C 5D 5H", "5D", 3, "5D 5C 5S"},
        {"5S 5C 5D", "", 2, "5S 5C"},
        {"5S 5C 5D", "", 1, "5S"},
        {"5S 5C 5D", "5H", 2, "5S 5C"},
        {"5S 5C 5D", "9H", 1, "5S"},
        {"5S 5C", "5C", 5, "5C 5S"},
        {"5S 5C", "", 5, "5S 5C"},
        {"5S 5C", "5C", 0, ""},
        {"", "5C", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + " / " + c.require + " / " + std::to_string(c.number));
        // The table's empty string is passed on as a null pointer, meaning no required card.
        const Card* require = *c.require != '\0' ? &C(c.require) : nullptr;
        EXPECT_EQ(Text(GroupCard::GetCardsFromRequire(Cards(c.group), require, c.number)),
                  c.expected);
    }
}

TEST(GroupCard, CombStraights) {
    // The single 6D cannot extend the run of pairs, so there is one candidate and no run of four.
    const GroupCard threePairs = Hand("3S 3C 4S 4C 5S 5C 6D");
    EXPECT_EQ(Text(threePairs.GetCombStraights(nullptr)), "3S 3C 4S 4C 5S 5C");
    EXPECT_TRUE(threePairs.GetFourCombStraights(nullptr).empty());

    // With a second Six, the run from Three grows to four pairs and the one from Four reaches
    // three. The shorter one is listed first.
    const GroupCard fourPairs = Hand("3S 3C 4S 4C 5S 5C 6D 6H");
    EXPECT_EQ(Text(fourPairs.GetCombStraights(nullptr)),
              "4S 4C 5S 5C 6D 6H | 3S 3C 4S 4C 5S 5C 6D 6H");
    EXPECT_EQ(Text(fourPairs.GetFourCombStraights(nullptr)), "3S 3C 4S 4C 5S 5C 6D 6H");

    // The Two does not join a run of pairs either, which leaves Kings and Aces, one pair short.
    EXPECT_TRUE(Hand("KS KC AS AC 2S 2C").GetCombStraights(nullptr).empty());
    EXPECT_TRUE(Hand("3S 3C 4S 4C").GetCombStraights(nullptr).empty());
}

TEST(GroupCard, ATopGroupOfFourGivesSixCombCandidates) {
    // Lower ranks supply one pair each, and the top rank supplies every pair it can form, six from
    // four cards. The order takes each higher card with those below it, nearest first, which
    // differs from the order of GetPairs.
    const auto combs = Hand("3S 3C 4S 4C 5S 5C 5D 5H").GetCombStraights(nullptr);
    EXPECT_EQ(Text(combs),
              "3S 3C 4S 4C 5S 5C | 3S 3C 4S 4C 5C 5D | 3S 3C 4S 4C 5S 5D | "
              "3S 3C 4S 4C 5D 5H | 3S 3C 4S 4C 5C 5H | 3S 3C 4S 4C 5S 5H");
    const auto threeTop = Hand("3S 3C 4S 4C 5S 5C 5D").GetCombStraights(nullptr);
    EXPECT_EQ(Text(threeTop), "3S 3C 4S 4C 5S 5C | 3S 3C 4S 4C 5C 5D | 3S 3C 4S 4C 5S 5D");
}

TEST(GroupCard, CombCandidatesCarryTheRequiredCard) {
    const GroupCard group = Hand("3S 3C 3D 4S 4C 5S 5C");
    // The required 3D leads its pair and takes the card just below it, so a candidate is not
    // necessarily in ascending order.
    EXPECT_EQ(Text(group.GetCombStraights(&C("3D"))), "3D 3C 4S 4C 5S 5C");
    EXPECT_EQ(Text(group.GetCombStraights(&C("3S"))), "3S 3C 4S 4C 5S 5C");
}

TEST(GroupCard, RankRuns) {
    const RankRun ranks = {CardRank::Three, CardRank::Four, CardRank::Five,
                           CardRank::Seven, CardRank::Ace,  CardRank::Two};
    struct Case {
        std::size_t index;
        int number;
        const char* expected;
    };
    // The run starts at the given index and ends at a gap, at the limit or before the Two: index 4
    // gives just the Ace, 14. Starting on the Two or past the end gives an empty run. A limit of 0
    // still returns the first rank.
    const Case cases[] = {
        {0, 13, "3 4 5"}, {0, 2, "3 4"}, {1, 13, "4 5"}, {3, 13, "7"},
        {4, 13, "14"},    {5, 13, ""},   {6, 13, ""},    {0, 0, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " / " + std::to_string(c.number));
        EXPECT_EQ(
            RunsText(std::vector<RankRun>{GroupCard::FindStraightRanks(ranks, c.index, c.number)}),
            c.expected);
    }

    // Three to Six are pairs and the other ranks are singles, so the straights reach Seven while
    // the runs of pairs end at Six.
    const GroupCard hand = Hand("3S 3C 4S 4C 5S 5C 6S 6C 7S 9S 1S JS");
    EXPECT_EQ(RunsText(hand.GetRankStraights(3)), "3 4 5 | 4 5 6 | 5 6 7 | 9 10 11");
    EXPECT_EQ(RunsText(hand.GetRankStraights()), "5 6 7 | 9 10 11 | 4 5 6 7 | 3 4 5 6 7");
    EXPECT_EQ(RunsText(hand.GetRankCombStraights()), "4 5 6 | 3 4 5 6");
    EXPECT_EQ(RunsText(hand.GetRankFourCombStraights()), "3 4 5 6");
}

TEST(GroupCard, CompairGroupSortCard) {
    const RankRun empty;
    const RankRun low = {CardRank::Three, CardRank::Four, CardRank::Five};
    const RankRun high = {CardRank::Nine, CardRank::Ten, CardRank::Jack};
    // Length counts before rank: this run is greater than the higher but shorter 9-10-J.
    const RankRun longer = {CardRank::Three, CardRank::Four, CardRank::Five, CardRank::Six};
    EXPECT_EQ(GroupCard::CompairGroupSortCard(empty, empty), 0);
    EXPECT_EQ(GroupCard::CompairGroupSortCard(low, low), 0);
    EXPECT_EQ(GroupCard::CompairGroupSortCard(low, high), -1);
    EXPECT_EQ(GroupCard::CompairGroupSortCard(high, low), 1);
    EXPECT_EQ(GroupCard::CompairGroupSortCard(longer, high), 1);
    EXPECT_EQ(GroupCard::CompairGroupSortCard(high, longer), -1);
    EXPECT_EQ(GroupCard::CompairGroupSortCard(empty, low), -1);
}

TEST(GroupCard, GroupCardsKeepsRanksAscendingWhateverTheInputOrder) {
    // The groups come out in rank order, but within a group the input order stays, so 9H is still
    // before 9S. Unlike the constructor, this static call does not sort by suit.
    const GroupCard::RankMap groups = GroupCard::GroupCards(Cards("9H 3S 9S KC 3D"));
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].Rank, CardRank::Three);
    EXPECT_EQ(Text(groups[0].Cards), "3S 3D");
    EXPECT_EQ(Text(groups[1].Cards), "9H 9S");
    EXPECT_EQ(Text(groups[2].Cards), "KC");
}

}  // namespace
}  // namespace krvo
