/*
 * Covers HandType, a play type with an ordered list of cards, and the HandTypeHelper functions
 * that compare plays, search them and build new ones. A HandType accepts any mix of type and
 * cards, and CheckHand tells whether the two agree, so the tables state both separately. The
 * helper's windows are lists of rank groups, lowest rank first, from which it picks cards to form
 * straights and runs of pairs. Cards are referred to by address, which is why several tests
 * compare pointers.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestCards.h"
#include "rules/CardHelper.h"
#include "rules/HandType.h"
#include "rules/HandTypeHelper.h"

namespace krvo {
namespace {

using test::C;
using test::Cards;
using test::Names;
using test::Text;

using T = HandCardType;

// Stores the cards in the order written, without sorting or checking, so that illegal plays can be
// built too.
HandType Play(HandCardType type, const std::string& cards) {
    return HandType(type, Cards(cards));
}

// Makes one rank group of a window. It is a shared pointer so that the same group can stand in
// several overlapping windows.
std::shared_ptr<HandType> Group(const std::string& cards) {
    return std::make_shared<HandType>(HandCardType::Combine, Cards(cards));
}

TEST(HandType, CheckHandByKind) {
    struct Case {
        HandCardType type;
        const char* cards;
        bool legal;
    };
    // A straight needs at least three ranks, a comb at least three pairs, and neither may contain
    // a Two. None, SixOfAPair and Combine are not legal plays whatever they hold, even six real
    // pairs. The last rows repeat a card: the ranks alone would fit, but 3S 3S is still no pair.
    const Case cases[] = {
        {T::Single, "3S", true},
        {T::Single, "3S 3C", false},
        {T::Single, "", false},
        {T::Pair, "5S 5C", true},
        {T::Pair, "5S 6S", false},
        {T::Pair, "5S", false},
        {T::Triple, "9S 9C 9H", true},
        {T::Triple, "9S 9C 1H", false},
        {T::Triple, "9S 9C", false},
        {T::FourOfAKind, "7S 7C 7D 7H", true},
        {T::FourOfAKind, "7S 7C 7D", false},
        {T::FourOfAKind, "7S 7C 7D 8H", false},
        {T::Straight, "3S 4S", false},
        {T::Straight, "3S 4D 5C", true},
        {T::Straight, "QS KS AS", true},
        {T::Straight, "KS AS 2S", false},
        {T::Straight, "AS 2S 3S", false},
        {T::Straight, "3S 4S 5S 6S 7S 8S 9S 1S JS QS KS AS", true},
        {T::Straight, "3S 5S 6S", false},
        {T::Straight, "5S 4S 3S", false},  // stored order is read as it stands
        {T::CombStraight, "3S 3C 4S 4D 5H 5C", true},
        {T::CombStraight, "3S 3C 4S 4D 5H 6C", false},
        {T::CombStraight, "3S 3C 4S 4D", false},
        {T::CombStraight, "3S 3C 4S 4D 5H 5C 6S", false},
        {T::CombStraight, "QS QC KS KD AS AC", true},
        {T::CombStraight, "KS KD AS AC 2S 2C", false},
        {T::CombStraight, "3S 3C 4S 4D 6H 6C", false},
        {T::CombStraight, "3S 3C 4S 4D 5H 5C 6S 6C", true},
        {T::None, "3S", false},
        {T::None, "", false},
        {T::SixOfAPair, "3S 3C 4S 4C 5S 5C 7S 7C 9S 9C KS KC", false},
        {T::Combine, "3S 3C", false},
        {T::Pair, "3S 3S", false},
        {T::Triple, "3S 3C 3S", false},
        {T::FourOfAKind, "3S 3C 3D 3C", false},
        {T::CombStraight, "3S 3S 4S 4C 5S 5C", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameOfHandCardType(c.type)) + " " + c.cards);
        EXPECT_EQ(Play(c.type, c.cards).CheckHand(), c.legal);
    }
}

TEST(HandTypeHelper, CompairHandType) {
    struct Case {
        HandCardType typeA;
        const char* a;
        HandCardType typeB;
        const char* b;
        int expected;
    };
    // The result is 1 when the first play is higher and -1 when it is lower. Zero has two
    // meanings: equal plays, or plays that cannot be compared because their types differ or one
    // has no cards. A caller must not read 0 as a tie.
    const Case cases[] = {
        {T::Single, "2S", T::Single, "AH", 1},
        {T::Single, "AH", T::Single, "2S", -1},
        {T::Single, "3S", T::Single, "3S", 0},
        {T::Single, "3S", T::Pair, "4S 4C", 0},
        {T::Pair, "7C 7D", T::Pair, "7S 7H", -1},
        {T::Pair, "7S 7H", T::Pair, "7C 7D", 1},
        {T::CombStraight, "3S 3C 4S 4C 5S 5C 6S 6C", T::CombStraight, "7S 7C 8S 8C 9S 9C", 1},
        {T::CombStraight, "7S 7C 8S 8C 9S 9H", T::CombStraight, "3S 3C 4S 4C 5S 5C 6S 6C", 1},
        {T::CombStraight, "3S 3C 4S 4C 5S 5C", T::CombStraight, "7S 7C 8S 8C 9S 9C 1S 1C", -1},
        {T::Straight, "3S 4S 5S 6S", T::Straight, "3C 4C 5H", 1},  // lengths are not compared
        {T::FourOfAKind, "8S 8C 8D 8H", T::FourOfAKind, "7S 7C 7D 7H", 1},
        {T::FourOfAKind, "8S 8C 8D 8H", T::CombStraight, "3S 3C 4S 4C 5S 5C", 0},
        {T::Single, "", T::Single, "3S", 0},
        {T::Single, "3S", T::Single, "", 0},
        {T::CombStraight, "3S 3C 4S 4C 5S 5C", T::CombStraight, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(HandTypeHelper::CompairHandType(Play(c.typeA, c.a), Play(c.typeB, c.b)),
                  c.expected);
    }
}

TEST(HandTypeHelper, FindHandBetterReturnsTheFirstBeatingPlayItself) {
    // With no candidates the result is a null pointer, the same as when none of them is better.
    EXPECT_EQ(HandTypeHelper::FindHandBetter({}, Play(T::Single, "3S")), nullptr);

    const HandTypeList plays = {
        std::make_shared<HandType>(Play(T::Single, "4S")),
        std::make_shared<HandType>(Play(T::Pair, "9S 9C")),
        std::make_shared<HandType>(Play(T::Single, "9H")),
        std::make_shared<HandType>(Play(T::Single, "KH")),
    };
    // The 4S is too low and the pair is of another type, so the search stops at 9H and does not go
    // on to the higher KH. Comparing pointers shows that the list's own object is returned and not
    // a copy.
    EXPECT_EQ(HandTypeHelper::FindHandBetter(plays, Play(T::Single, "5D")), plays[2]);
    EXPECT_EQ(HandTypeHelper::FindHandBetter(plays, Play(T::Pair, "8S 8H")), plays[1]);
    EXPECT_EQ(HandTypeHelper::FindHandBetter(plays, Play(T::Single, "2S")), nullptr);
}

TEST(HandTypeHelper, FindHandStraightBetterTakesTheBeatingTopCardAndTheLowestOfTheRest) {
    // Of the Fives, just 5H is above the last top card 5D, so one straight results. The other
    // ranks give their lowest card, 3S and 4C.
    const std::vector<HandTypeList> windows = {{Group("3S 3H"), Group("4C 4D"), Group("5C 5H")}};
    const HandTypeList result =
        HandTypeHelper::FindHandStraightBetter(windows, Play(T::Straight, "3S 4S 5D"));
    // The next lines read the first element, so the test has to stop if there is none.
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0]->Type(), T::Straight);
    EXPECT_EQ(Text(result[0]->GetListCards()), "3S 4C 5H");
}

TEST(HandTypeHelper, FindHandStraightBetterListsLowerWindowsFirstThenAscendingTops) {
    // Four and Five are used in both windows below through the same shared objects.
    const auto three = Group("3C"), four = Group("4C"), five = Group("5S 5D"), six = Group("6S 6H");
    const std::vector<HandTypeList> windows = {{three, four, five}, {four, five, six}};
    // The last top card is 5C. The first window can beat it with 5D alone, while in the second
    // both Sixes do, which makes three straights.
    const HandTypeList result =
        HandTypeHelper::FindHandStraightBetter(windows, Play(T::Straight, "3H 4H 5C"));
    std::vector<std::string> texts;
    for (const auto& straight : result) {
        texts.push_back(Text(straight->GetListCards()));
    }
    // 5S is below the last top card 5C; the Five of the second window is its lowest card.
    EXPECT_EQ(texts, (std::vector<std::string>{"3C 4C 5D", "4C 5S 6S", "4C 5S 6H"}));
    // A last straight without cards has no top card to beat, and the result is empty.
    EXPECT_TRUE(HandTypeHelper::FindHandStraightBetter(windows, HandType(T::Straight)).empty());
}

TEST(HandTypeHelper, WindowsToPlays) {
    // An empty window counts as a comb, so a caller that needs a minimum length has to check it
    // separately.
    EXPECT_TRUE(HandTypeHelper::IsComb({}));
    // A group may hold more than two cards; it fails the test only when it cannot supply a pair,
    // like the lone Four below.
    EXPECT_TRUE(HandTypeHelper::IsComb({Group("3S 3C"), Group("4S 4C 4D"), Group("5S 5H")}));
    EXPECT_FALSE(HandTypeHelper::IsComb({Group("3S 3C"), Group("4S"), Group("5S 5H")}));

    // Lower groups give their two lowest cards, while the last group gives its highest card and
    // the one below it. That makes the play as strong as possible: 5H 5D and not 5S 5D.
    const HandType comb = HandTypeHelper::GetCombStraightHandTypeByComboStraight(
        {Group("3S 3C 3D"), Group("4S 4C"), Group("5S 5D 5H")});
    EXPECT_EQ(comb.Type(), T::CombStraight);
    EXPECT_EQ(Text(comb.GetListCards()), "3S 3C 4S 4C 5H 5D");
    // The descending order inside the last pair does no harm, since the two ranks are equal.
    EXPECT_TRUE(comb.CheckHand());

    // The same idea with one card per group: the lowest from each, but the highest, 5H, from the
    // last.
    const HandType straight =
        HandTypeHelper::GetStraightByComboStraight({Group("3S 3C"), Group("4D"), Group("5S 5H")});
    EXPECT_EQ(straight.Type(), T::Straight);
    EXPECT_EQ(Text(straight.GetListCards()), "3S 4D 5H");

    // A group left empty by a played card must not be read.
    const HandType broken =
        HandTypeHelper::GetStraightByComboStraight({Group("3S"), Group(""), Group("5S")});
    EXPECT_FALSE(broken.CheckHand());
    // The lone Four cannot give a pair. A HandType still comes back and CheckHand exposes it, so
    // callers must check the result before playing it.
    const HandType shortComb = HandTypeHelper::GetCombStraightHandTypeByComboStraight(
        {Group("3S 3C"), Group("4S"), Group("5S 5D")});
    EXPECT_FALSE(shortComb.CheckHand());
}

TEST(HandTypeHelper, CardQueriesOverPlays) {
    const HandTypeList plays = {
        std::make_shared<HandType>(Play(T::Pair, "9S 9C")),
        std::make_shared<HandType>(Play(T::Single, "9H")),
    };
    EXPECT_TRUE(HandTypeHelper::HasCardInHand(plays, C("9H")));
    EXPECT_FALSE(HandTypeHelper::HasCardInHand(plays, C("9D")));
    EXPECT_TRUE(HandTypeHelper::HasCardInHand(plays, CardRank::Nine, CardSuit::Club));
    EXPECT_FALSE(HandTypeHelper::HasCardInHand(plays, CardRank::Nine, CardSuit::Diamond));
    // With a suit given, the search passes over the pair and finds the single 9H. By rank alone it
    // stops at the pair, the first play that holds a Nine.
    EXPECT_EQ(HandTypeHelper::FindHandByCard(plays, CardRank::Nine, CardSuit::Heart), plays[1]);
    EXPECT_EQ(HandTypeHelper::FindHandByCard(plays, CardRank::Nine), plays[0]);
    EXPECT_EQ(HandTypeHelper::FindHandByCard(plays, CardRank::Ten), nullptr);

    EXPECT_TRUE(HandTypeHelper::HasTwo(Play(T::Pair, "2S 2H")));
    EXPECT_FALSE(HandTypeHelper::HasTwo(Play(T::Single, "AH")));
    EXPECT_TRUE(HandTypeHelper::HasThreeSpade(Play(T::Straight, "3S 4S 5S")));
    // Same rank and suit as the shared 3S, but a different object. HasThreeSpade does not accept
    // it, so it goes by the card's address and not its value. It is declared before the play that
    // refers to it and so outlives it.
    const Card stranger(CardRank::Three, CardSuit::Spade);
    HandType foreign(T::Single);
    foreign.AddCard(stranger);
    EXPECT_FALSE(HandTypeHelper::HasThreeSpade(foreign));
}

TEST(HandType, HoldsItsCardsInOrder) {
    HandType play(T::Pair, Names("3S 3C"));
    EXPECT_EQ(play.NumberCard(), 2u);
    EXPECT_EQ(play.GetCards(), Names("3S 3C"));
    // The separator follows every card, the last one included.
    EXPECT_EQ(play.ToString(), "Type: Pair Cards: [3S-3C-]");
    // The play refers to the shared card objects and does not hold copies, so their addresses
    // match.
    EXPECT_EQ(play.GetCard(0), &C("3S"));
    // An index past the end gives a null pointer, so callers have to test the result.
    EXPECT_EQ(play.GetCard(2), nullptr);
    EXPECT_EQ(play.GetFirstCard(), &C("3S"));
    EXPECT_EQ(play.GetLastCard(), &C("3C"));
    EXPECT_EQ(play.GetCard(CardRank::Three, CardSuit::Club), &C("3C"));
    EXPECT_EQ(play.GetCard(CardRank::Three, CardSuit::Heart), nullptr);
    EXPECT_TRUE(play.ContainsCard(C("3C")));
    EXPECT_TRUE(play.ContainsCard(CardRank::Three, CardSuit::Spade));
    EXPECT_TRUE(play.ContainsCard(CardRank::Three));
    EXPECT_FALSE(play.ContainsCard(CardRank::Four));

    play.RemoveCard(C("3S"));
    // Removing a card the play does not hold has no effect.
    play.RemoveCard(C("9S"));
    EXPECT_EQ(Text(play.GetListCards()), "3C");
    play.AddCards(Cards("4S 4C"));
    play.AddCard(C("5S"));
    // Replaces the type without looking at the cards: this Straight holds a pair of Fours, and
    // only CheckHand would object.
    play.AddType(T::Straight);
    EXPECT_EQ(play.ToString(), "Type: Straight Cards: [3C-4S-4C-5S-]");
    // Resets the type as well as the cards, after which the last card is null.
    play.ClearAll();
    EXPECT_EQ(play.Type(), T::None);
    EXPECT_EQ(play.NumberCard(), 0u);
    EXPECT_EQ(play.GetLastCard(), nullptr);

    // The names are read up to the first unknown one, so 5S is dropped together with XX.
    EXPECT_EQ(Text(HandType(T::Straight, Names("3S 4S XX 5S")).GetListCards()), "3S 4S");
}

TEST(HandType, CombSizes) {
    EXPECT_TRUE(Play(T::CombStraight, "3S 3C 4S 4C 5S 5C").IsThreeCombStraight());
    EXPECT_FALSE(Play(T::CombStraight, "3S 3C 4S 4C 5S 5C").IsFourCombStraight());
    EXPECT_TRUE(Play(T::CombStraight, "3S 3C 4S 4C 5S 5C 6S 6C").IsFourCombStraight());
    // Six cards are the right number for three pairs, but the type has to be CombStraight as well.
    EXPECT_FALSE(Play(T::Straight, "3S 4S 5S 6S 7S 8S").IsThreeCombStraight());
}

}  // namespace
}  // namespace krvo
