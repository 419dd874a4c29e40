/*
 * Pins down the deck, the card comparisons, the lookups and the shuffle. CardStorage owns a single
 * deck whose 52 cards are shared by address, and card lists hold pointers to them. The dealing
 * list is a second list of the same pointers; it persists between tests and is reordered in place
 * by each GetShuffleCard call, while the order of Desk stays fixed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "TestCards.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "rules/CardHelper.h"
#include "rules/CardStorage.h"

namespace krvo {
namespace {

using test::C;
using test::Cards;
using test::Names;
using test::Text;

TEST(CardStorage, DeckIsBuiltRankMajorFromAceWithTheThreeOfSpadesNinth) {
    const CardList& desk = CardStorage::Instance().Desk();
    ASSERT_EQ(desk.size(), 52u);
    EXPECT_EQ(Text(CardList(desk.begin(), desk.begin() + 5)), "AS AC AD AH 2S");
    EXPECT_EQ(Text(CardList(desk.end() - 2, desk.end())), "KD KH");
    // Ranks run A, 2, 3 with four suits each, so two full ranks come before the three of spades: 2
    // * 4 = 8.
    EXPECT_EQ(desk[8], CardStorage::ThreeSpade());
    EXPECT_EQ(CardStorage::ThreeSpade()->Name(), "3S");
    std::set<std::string> names;
    for (const Card* card : desk) {
        names.insert(card->Name());
    }
    EXPECT_EQ(names.size(), 52u);
}

TEST(CardStorage, GetCardFindsExactNamesOnly) {
    struct Case {
        const char* name;
        bool found;
        CardRank rank;
        CardSuit suit;
    };
    // Ten is spelled 1, which keeps names at two characters; neither 10H nor TH is found. Case
    // matters, and the rank comes first.
    const Case cases[] = {
        {"3S", true, CardRank::Three, CardSuit::Spade},
        {"1H", true, CardRank::Ten, CardSuit::Heart},
        {"1D", true, CardRank::Ten, CardSuit::Diamond},
        {"2H", true, CardRank::Two, CardSuit::Heart},
        {"AC", true, CardRank::Ace, CardSuit::Club},
        {"JD", true, CardRank::Jack, CardSuit::Diamond},
        {"10H", false, {}, {}},
        {"3s", false, {}, {}},
        {"s3", false, {}, {}},
        {"S3", false, {}, {}},
        {"", false, {}, {}},
        {"3", false, {}, {}},
        {"3SS", false, {}, {}},
        {"XX", false, {}, {}},
        {"0H", false, {}, {}},
        {"TH", false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Card* card = CardStorage::Instance().GetCard(c.name);
        ASSERT_EQ(card != nullptr, c.found);
        if (card != nullptr) {
            EXPECT_EQ(card->Rank(), c.rank);
            EXPECT_EQ(card->Suit(), c.suit);
            EXPECT_EQ(card->Name(), c.name);
            EXPECT_EQ(card->ToString(), c.name);
        }
    }
}

TEST(CardStorage, GetCardsStopsAtTheFirstUnknownName) {
    const CardStorage& deck = CardStorage::Instance();
    // The result is cut at the unknown name, not filtered: 4S after XX is dropped although it
    // exists. A caller can detect this by comparing sizes.
    EXPECT_EQ(Text(deck.GetCards(Names("3S XX 4S"))), "3S");
    EXPECT_EQ(Text(deck.GetCards(Names("4S 3S 2H"))), "4S 3S 2H");
    EXPECT_TRUE(deck.GetCards(Names("")).empty());
    EXPECT_TRUE(deck.GetCards(Names("10H 3S")).empty());
    // The same deck object for every lookup.
    EXPECT_EQ(deck.GetCards(Names("3S"))[0], deck.GetCard("3S"));
}

// A card can be built outside the deck with values that have no name. The part without a name is
// left empty, so the whole name may be a single character.
TEST(Card, NameLeavesOutARankOrSuitOutOfRange) {
    EXPECT_EQ(Card(static_cast<CardRank>(2), CardSuit::Spade).Name(), "S");
    EXPECT_EQ(Card(static_cast<CardRank>(16), CardSuit::Heart).Name(), "H");
    EXPECT_EQ(Card(CardRank::Three, static_cast<CardSuit>(0)).Name(), "3");
    EXPECT_EQ(Card(CardRank::Ten, static_cast<CardSuit>(5)).Name(), "1");
    EXPECT_EQ(CardHelper::NameOfCardRank(static_cast<CardRank>(1)), "");
    EXPECT_EQ(CardHelper::NameOfCardSuit(static_cast<CardSuit>(9)), "");
}

TEST(CardHelper, TablesListRanksFromAceAndSuitsFromSpade) {
    // This is the order the deck is built in, not strength: ace and two come first here, while
    // comparisons put both above the king.
    const auto& ranks = CardHelper::Ranks();
    EXPECT_EQ(ranks.front(), CardRank::Ace);
    EXPECT_EQ(ranks[1], CardRank::Two);
    EXPECT_EQ(ranks[2], CardRank::Three);
    EXPECT_EQ(ranks.back(), CardRank::King);
    EXPECT_EQ(CardHelper::Suits().front(), CardSuit::Spade);
    EXPECT_EQ(CardHelper::Suits().back(), CardSuit::Heart);
}

TEST(CardHelper, CompairCardOrdersByRankThenSuitAndCompairIsNeverZero) {
    struct Case {
        const char* a;
        const char* b;
        int compairCard;
        int compair;
    };
    // Rank decides first, so 2S beats AH; equal ranks fall to the suit, rising from spade through
    // club and diamond to heart. For the same card CompairCard gives 0 but Compair gives -1, so
    // Compair cannot tell equal from lower and does not work as an equality test.
    const Case cases[] = {
        {"3S", "3S", 0, -1},  {"2S", "AH", 1, 1},   {"AH", "2S", -1, -1}, {"3C", "3S", 1, 1},
        {"3S", "3C", -1, -1}, {"2H", "2D", 1, 1},   {"1S", "9H", 1, 1},   {"JS", "1H", 1, 1},
        {"4S", "3H", 1, 1},   {"KH", "AS", -1, -1}, {"2H", "2H", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(CardHelper::CompairCard(C(c.a), C(c.b)), c.compairCard);
        EXPECT_EQ(CardHelper::Compair(C(c.a), C(c.b)), c.compair);
    }
}

TEST(CardHelper, ListCompairNeedsEqualNonEmptySizesAndReadsTheLastCards) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // 0 means the lists cannot be compared: their sizes differ or both are empty. Otherwise the
    // last cards decide: 5H 5D against 5S 5C compares 5D with 5C and gives 1. Identical lists give
    // -1, as identical single cards do.
    const Case cases[] = {
        {"3S", "4S 4C", 0},
        {"4S 4C", "3S", 0},
        {"", "", 0},
        {"", "3S", 0},
        {"3S", "", 0},
        {"5H 5D", "5S 5C", 1},
        {"5S 5C", "5H 5D", -1},
        {"3S", "3S", -1},
        {"3S 4S 5S", "6D 7D 8D", -1},
        {"6D 7D 8D", "3S 4S 5S", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(CardHelper::Compair(Cards(c.a), Cards(c.b)), c.expected);
    }
}

TEST(CardHelper, RankRelations) {
    struct Case {
        const char* a;
        const char* b;
        bool adjacent;
        bool equalRank;
    };
    // Adjacency looks at rank only and works both ways. Ranks run from 3 up to king, ace and two
    // without wrapping, so AS and 2H are neighbours but 2H and 3S are not.
    const Case cases[] = {
        {"AS", "2H", true, false}, {"2H", "AS", true, false}, {"2H", "3S", false, false},
        {"3S", "4D", true, false}, {"4D", "3S", true, false}, {"3S", "5S", false, false},
        {"9C", "9D", false, true}, {"1S", "JH", true, false}, {"1S", "9H", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(CardHelper::HasAdjacent(C(c.a), C(c.b)), c.adjacent);
        EXPECT_EQ(CardHelper::EqualRankCard(C(c.a), C(c.b)), c.equalRank);
    }
}

TEST(CardHelper, LookupsCompareCardObjectsByIdentity) {
    const CardList cards = Cards("3S 5D 5H 2C");
    const Card stranger(CardRank::Five, CardSuit::Diamond);  // same name, another object

    EXPECT_EQ(CardHelper::FindCard(cards, "5H"), &C("5H"));
    EXPECT_EQ(CardHelper::FindCard(cards, "5C"), nullptr);
    EXPECT_EQ(CardHelper::FindCard(cards, C("5D")), &C("5D"));
    // An equal name is not enough here; the address must match, so cards to look up have to come
    // from the deck.
    EXPECT_EQ(CardHelper::FindCard(cards, stranger), nullptr);
    EXPECT_FALSE(CardHelper::HasCard(cards, stranger));
    // By rank, the first match in list order is returned: 5D stands before 5H here.
    EXPECT_EQ(CardHelper::FindCard(cards, CardRank::Five), &C("5D"));
    EXPECT_EQ(CardHelper::FindCard(cards, CardRank::King), nullptr);
    EXPECT_TRUE(CardHelper::HasCard(cards, CardRank::Two));
    EXPECT_FALSE(CardHelper::HasCard(cards, CardRank::Ace));

    EXPECT_EQ(CardHelper::GetFirstCard(cards), &C("3S"));
    EXPECT_EQ(CardHelper::GetLastCard(cards), &C("2C"));
    EXPECT_EQ(CardHelper::GetFirstCard({}), nullptr);
    EXPECT_EQ(CardHelper::GetLastCard({}), nullptr);

    EXPECT_TRUE(CardHelper::Contains(cards, {}));
    EXPECT_TRUE(CardHelper::Contains(cards, Cards("2C 3S")));
    EXPECT_FALSE(CardHelper::Contains(cards, Cards("2C 4S")));
    EXPECT_FALSE(CardHelper::Contains(cards, CardList{&stranger}));

    EXPECT_TRUE(CardHelper::Contain(C("5D"), CardRank::Five, CardSuit::Diamond));
    EXPECT_FALSE(CardHelper::Contain(C("5D"), CardRank::Five, CardSuit::Heart));

    EXPECT_TRUE(CardHelper::HasTwo(cards));
    // 3S AH holds two cards but none of rank two, so the answer is about rank and not count.
    EXPECT_FALSE(CardHelper::HasTwo(Cards("3S AH")));
}

TEST(CardHelper, IsPairAndIsEmpty) {
    EXPECT_TRUE(CardHelper::IsPair(Cards("7S 7H")));
    EXPECT_FALSE(CardHelper::IsPair(Cards("7S 8S")));
    EXPECT_FALSE(CardHelper::IsPair(Cards("7S 7H 7D")));
    EXPECT_FALSE(CardHelper::IsPair(Cards("7S")));

    const CardList* none = nullptr;
    const CardList empty;
    const std::vector<int> numbers = {1};
    EXPECT_TRUE(CardHelper::IsEmpty(none));
    EXPECT_TRUE(CardHelper::IsEmpty(&empty));
    EXPECT_TRUE(CardHelper::IsEmpty(empty));
    EXPECT_FALSE(CardHelper::IsEmpty(numbers));
}

TEST(CardHelper, ShuffleDrawsEachSwapFromTheWholeList) {
    // Always drawing 0: i=1 swaps with 0, i=2 swaps with 0 again. A shuffle that draws from
    // the unvisited part only could never move the first item twice.
    CardList cards = Cards("3S 4S 5S");
    std::vector<std::size_t> bounds;
    CardHelper::Shuffle(cards, [&](std::size_t bound) {
        bounds.push_back(bound);
        return std::size_t{0};
    });
    // Step by step: i=0 leaves 3S 4S 5S, i=1 gives 4S 3S 5S, i=2 gives 5S 3S 4S. Every draw was
    // offered the full bound of 3.
    EXPECT_EQ(Text(cards), "5S 3S 4S");
    EXPECT_EQ(bounds, (std::vector<std::size_t>{3, 3, 3}));
}

TEST(CardHelper, ShuffleOfAnEmptyListDrawsNothing) {
    CardList cards;
    int draws = 0;
    CardHelper::Shuffle(cards, [&](std::size_t) {
        ++draws;
        return std::size_t{0};
    });
    EXPECT_TRUE(cards.empty());
    EXPECT_EQ(draws, 0);
}

TEST(CardHelper, ShuffleSurvivesADrawOutOfRange) {
    CardList cards = Cards("3S 4S 5S");
    // For three cards the draw returns 10, past the end. The resulting order is left open; only
    // the set of cards must survive.
    CardHelper::Shuffle(cards, [](std::size_t bound) { return bound + 7; });
    std::sort(cards.begin(), cards.end());
    CardList expected = Cards("3S 4S 5S");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(cards, expected);
}

TEST(CardStorage, GetShuffleCardReordersTheSameListAndKeepsTheDeckObjects) {
    std::mt19937 random(7);
    const auto draw = [&](std::size_t bound) {
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
    };
    CardList& first = CardStorage::Instance().GetShuffleCard(draw);
    // A copy is needed: both calls return the same list, so first shows the second order once the
    // next call has run.
    const CardList firstOrder = first;
    CardList& second = CardStorage::Instance().GetShuffleCard(draw);
    EXPECT_EQ(&first, &second);
    EXPECT_NE(firstOrder, second);

    // Copies again, since sorting second itself would reorder the shared dealing list. Sorted by
    // address, the two are equal only if they hold the same card objects.
    CardList sorted = second;
    CardList desk = CardStorage::Instance().Desk();
    std::sort(sorted.begin(), sorted.end());
    std::sort(desk.begin(), desk.end());
    EXPECT_EQ(sorted, desk);
    // The deck order itself never changes.
    EXPECT_EQ(CardStorage::Instance().Desk().front()->Name(), "AS");
}

TEST(CardStorage, TheDealingShuffleFollowsTheSeededRandomSource) {
    // The dealing list keeps its order between calls, so earlier tests in the same process may
    // have shuffled it: read its order with a draw that swaps every card with itself.
    CardList replay =
        CardStorage::Instance().GetShuffleCard([](std::size_t bound) { return bound - 1; });
    // replay is a copy of the list as the call above left it, which is the order the next shuffle
    // starts from. Seeding comes after that call, right before the shuffles to be repeated.
    engine::Random::Seed(99);
    const CardList first = CardStorage::Instance().GetShuffleCard();
    const CardList second = CardStorage::Instance().GetShuffleCard();
    EXPECT_NE(first, second);

    // The same seed from the same starting order deals the same two decks again.
    engine::Random::Seed(99);
    // Without a draw argument Shuffle uses the seeded random source. replay is shuffled on from
    // its own result, as the dealing list was, so the second deck matches too.
    CardHelper::Shuffle(replay);
    EXPECT_EQ(replay, first);
    CardHelper::Shuffle(replay);
    EXPECT_EQ(replay, second);
}

TEST(CardHelper, DebugText) {
    engine::LogCapture log;
    const CardList cards = Cards("3S 4S");
    const CardList* none = nullptr;
    // PrintListCards puts a dash after each card, the last one included, and writes NULL for a
    // null list, where ShowCardDebug writes [null].
    EXPECT_EQ(CardHelper::PrintListCards(cards), "[3S-4S-]");
    EXPECT_EQ(CardHelper::PrintListCards(CardList{}), "[]");
    EXPECT_EQ(CardHelper::PrintListCards(none), "NULL");

    const std::vector<std::string> names = Names("3S 4S");
    const std::vector<std::string>* noNames = nullptr;
    EXPECT_EQ(CardHelper::ShowCardDebug(&cards, "Hand"), "Hand [3S,4S].");
    EXPECT_EQ(CardHelper::ShowCardDebug(&cards, nullptr), "Card [3S,4S].");
    EXPECT_EQ(CardHelper::ShowCardDebug(none, "Hand"), "Hand [null].");
    EXPECT_EQ(CardHelper::ShowCardDebug(none, nullptr), "Card [null].");
    EXPECT_EQ(CardHelper::ShowCardDebug(&names, "Take"), "Take [3S,4S].");
    EXPECT_EQ(CardHelper::ShowCardDebug(noNames, nullptr), "Card [null].");
    EXPECT_TRUE(log.Contains("Hand [3S,4S]."));
    // These are the three calls with a null list; ShowCardDebug logs its text as well as returning
    // it.
    EXPECT_EQ(log.Count("[null]."), 3u);
}

}  // namespace
}  // namespace krvo
