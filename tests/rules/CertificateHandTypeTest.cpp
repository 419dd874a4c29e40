/*
 * Drives CertificateHandType, which decides whether a selection of card names may be played on top
 * of the last play. Most tests list CheckCase rows and pass them to RunCases, which constructs a
 * checker from the table position, hands it the selection with SetCheckHandType, and then reads
 * the verdict from IsOke. The later tests keep one checker over several selections to pin what it
 * carries from one to the next. Card names are rank then suit, with 1 for Ten; the rows order
 * suits S, C, D, H upwards and put the Two above the Ace.
 */
#include <gtest/gtest.h>

#include "TestCards.h"
#include "rules/CertificateHandType.h"

namespace krvo {
namespace {

using test::Names;
using test::Text;

using T = HandCardType;

// One table position plus one selection. Everything but the name, the selection and the two
// expectations becomes a constructor argument of the checker.
struct CheckCase {
    const char* name;
    // Given apart from lastCards and not derived from them, so a row can pair a type with cards
    // that do not form it, as the seven-card comb row does.
    HandCardType lastType;
    const char* lastCards;
    bool isNewTurn;
    // Empty means no particular card is demanded. Otherwise the selection has to contain this
    // card: with 3S set, the pair 3S 3C passes and 4S 4C fails.
    const char* smallestCard;
    const char* selection;
    bool valid;
    // Rows with valid false write {} here as a filler that RunCases does not look at.
    HandCardType kind;  // of a valid selection
};

// Builds a new checker for each row, so no row can be influenced by the selection kept from the
// one before it.
void RunCases(std::span<const CheckCase> cases) {
    for (const CheckCase& c : cases) {
        // Many rows share a name, so the selection is added to tell which of them failed.
        SCOPED_TRACE(std::string(c.name) + ": " + c.selection);
        CertificateHandType check(c.lastType, Names(c.lastCards), c.isNewTurn, c.smallestCard);
        check.SetCheckHandType(Names(c.selection));
        EXPECT_EQ(check.IsOke(), c.valid);
        // The kind is compared for valid rows alone, because a refused selection leaves the
        // checker's kind as it was and says nothing about the refused cards.
        if (c.valid) {
            EXPECT_EQ(check.CurrentHandCardType(), c.kind);
        }
    }
}

// Classifies cards with the static GetHandCardType, with no last play involved. The count narrows
// the possible kinds and the ranks settle which one applies.
TEST(CertificateHandType, TypesASelectionByItsNumberOfCards) {
    struct Case {
        const char* cards;
        HandCardType kind;
    };
    // Four cards can be a four of a kind or a straight, but two pairs are nothing. Consecutive
    // pairs count from three pairs up, so six or eight cards fit and seven do not. A straight may
    // end at the Ace, as in QS KS AS, but KS AS 2S has no type because a Two does not join a run.
    // The longest row therefore has twelve ranks, Three to Ace.
    const Case cases[] = {
        {"", T::None},
        {"9H", T::Single},
        {"9S 9H", T::Pair},
        {"5S 6S", T::None},
        {"5S 5C 5D", T::Triple},
        {"5S 6D 7C", T::Straight},
        {"5S 5C 6S", T::None},
        {"5S 5C 5D 5H", T::FourOfAKind},
        {"5S 6C 7D 8H", T::Straight},
        {"5S 5C 6S 6C", T::None},
        {"3S 4S 5S 6S 7S", T::Straight},
        {"3S 3C 4S 4C 5S", T::None},
        {"3S 3C 4S 4C 5S 5C", T::CombStraight},
        {"3S 3C 4S 4C 5S 5C 6S 6C", T::CombStraight},
        {"3S 3C 4S 4C 5S 5C 6S", T::None},
        {"KS AS 2S", T::None},
        {"QS KS AS", T::Straight},
        {"3S 4S 5S 6S 7S 8S 9S 1S JS QS KS AS", T::Straight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cards);
        EXPECT_EQ(CertificateHandType::GetHandCardType(test::Cards(c.cards)), c.kind);
    }
}

TEST(CertificateHandType, NewTrickAndOpeningPlay) {
    // On a new trick the last play is ignored, so a lone 3S passes even with 2S 2H given as the
    // last pair. A demanded opening card has the same effect when isNewTurn is false: 3S passes
    // over four Twos. The selection must still form a type, so 3S 5S fails although it holds the
    // 3S. With neither condition, a last type of None, Combine or SixOfAPair leaves nothing that
    // can be answered, and the selection is refused.
    const CheckCase cases[] = {
        {"new trick", T::None, "", true, "", "3S 4S 5S 6S 7S", true, T::Straight},
        {"new trick", T::None, "", true, "", "KS AS 2S", false, {}},
        {"new trick", T::None, "", true, "", "", false, {}},
        {"new trick", T::None, "", true, "", "5S 6S", false, {}},
        {"new trick", T::None, "", true, "", "5S 5C 6S", false, {}},
        {"new trick", T::Pair, "2S 2H", true, "", "3S", true, T::Single},
        {"new trick", T::None, "", true, "", "9S 9C 1S 1C JS JC", true, T::CombStraight},
        {"opening", T::None, "", true, "3S", "3S 4D 5C", true, T::Straight},
        {"opening", T::None, "", false, "3S", "3S 3C", true, T::Pair},
        {"opening", T::None, "", true, "3S", "4S 4C", false, {}},
        {"opening", T::None, "", false, "3S", "4S 4C", false, {}},
        {"opening ignores last", T::FourOfAKind, "2S 2C 2D 2H", false, "3S", "3S", true, T::Single},
        {"opening", T::None, "", true, "3C", "3S", false, {}},
        {"opening names no card", T::None, "", true, "XX", "3S", false, {}},
        {"opening still typed", T::None, "", true, "3S", "3S 5S", false, {}},
        {"not new, nothing to beat", T::None, "", false, "", "3S", false, {}},
        {"not new, analysis kind", T::Combine, "3S 3C", false, "", "4S 4C", false, {}},
        {"not new, analysis kind", T::SixOfAPair, "3S 3C", false, "", "4S", false, {}},
    };
    RunCases(cases);
}

TEST(CertificateHandType, AnswersToASingle) {
    // Rank decides first and suit breaks ties, so 9H beats 9D, 9S does not, and 9D does not beat
    // itself. A single Two can also be answered by a four of a kind or by three, four or five
    // consecutive pairs. That exception belongs to the Two: the same four Threes fail against AH.
    // A plain straight does not answer a Two either.
    const CheckCase cases[] = {
        {"single 2H", T::Single, "2H", false, "", "3S 3C 3D 3H", true, T::FourOfAKind},
        {"single 2H", T::Single, "2H", false, "", "3S 3C 4S 4C 5S 5C", true, T::CombStraight},
        {"single 2H", T::Single, "2H", false, "", "9S 9C 1S 1C JS JC QS QC", true, T::CombStraight},
        {"single 2H", T::Single, "2H", false, "", "3S 3C 4S 4C 5S 5C 6S 6C 7S 7C", true,
         T::CombStraight},
        {"single 2H", T::Single, "2H", false, "", "2D", false, {}},
        {"single 2H", T::Single, "2H", false, "", "AH", false, {}},
        {"single 2D", T::Single, "2D", false, "", "2H", true, T::Single},
        {"single 2D", T::Single, "2D", false, "", "3S 4S 5S", false, {}},
        {"single AH", T::Single, "AH", false, "", "2S", true, T::Single},
        {"single AH", T::Single, "AH", false, "", "3S 3C 3D 3H", false, {}},
        {"single AH", T::Single, "AH", false, "", "3S 3C 4S 4C 5S 5C", false, {}},
        {"single 9D", T::Single, "9D", false, "", "9H", true, T::Single},
        {"single 9D", T::Single, "9D", false, "", "9S", false, {}},
        {"single 9D", T::Single, "9D", false, "", "9D", false, {}},
        {"single 9D", T::Single, "9D", false, "", "1S 1C", false, {}},
    };
    RunCases(cases);
}

TEST(CertificateHandType, AnswersToAPairOrTriple) {
    // Plays of the same kind are compared by their highest card: 7S 7H beats 7C 7D because 7H is
    // above 7D. A pair of Twos also falls to a four of a kind or to exactly four consecutive
    // pairs, while three or five pairs are refused. Three Twos fall to four consecutive pairs but
    // not to a four of a kind. Cards shared with the last play do not matter here: 2S 2C 2H beats
    // 2S 2C 2D.
    const CheckCase cases[] = {
        {"pair 2S 2C", T::Pair, "2S 2C", false, "", "3S 3C 4S 4C 5S 5C", false, {}},
        {"pair 2S 2C", T::Pair, "2S 2C", false, "", "3S 3C 4S 4C 5S 5C 6S 6C", true,
         T::CombStraight},
        {"pair 2S 2C", T::Pair, "2S 2C", false, "", "3S 3C 4S 4C 5S 5C 6S 6C 7S 7C", false, {}},
        {"pair 2S 2C", T::Pair, "2S 2C", false, "", "9S 9C 9D 9H", true, T::FourOfAKind},
        {"pair 2S 2C", T::Pair, "2S 2C", false, "", "2D 2H", true, T::Pair},
        {"pair 2D 2H", T::Pair, "2D 2H", false, "", "2S 2C", false, {}},
        {"pair 7C 7D", T::Pair, "7C 7D", false, "", "7S 7H", true, T::Pair},
        {"pair 7S 7H", T::Pair, "7S 7H", false, "", "7C 7D", false, {}},
        {"pair 7S 7H", T::Pair, "7S 7H", false, "", "9S 9C 9D 9H", false, {}},
        {"pair 7S 7H", T::Pair, "7S 7H", false, "", "8S", false, {}},
        {"triple 2S 2C 2D", T::Triple, "2S 2C 2D", false, "", "3S 3C 3D 3H", false, {}},
        {"triple 2S 2C 2D", T::Triple, "2S 2C 2D", false, "", "3S 3C 4S 4C 5S 5C 6S 6C", true,
         T::CombStraight},
        {"triple 2S 2C 2D", T::Triple, "2S 2C 2D", false, "", "3S 3C 4S 4C 5S 5C", false, {}},
        {"triple 2S 2C 2D", T::Triple, "2S 2C 2D", false, "", "2S 2C 2H", true, T::Triple},
        {"triple 5S 5C 5D", T::Triple, "5S 5C 5D", false, "", "6S 6C 6D", true, T::Triple},
        {"triple 5S 5C 5D", T::Triple, "5S 5C 5D", false, "", "3S 3C 4S 4C 5S 5C 6S 6C", false, {}},
    };
    RunCases(cases);
}

TEST(CertificateHandType, AnswersToAFour) {
    // A higher four wins, and so do exactly four consecutive pairs whatever their rank: pairs of
    // Three to Six beat four Sevens. Three pairs and five pairs are both refused.
    const CheckCase cases[] = {
        {"four 7s", T::FourOfAKind, "7S 7C 7D 7H", false, "", "8S 8C 8D 8H", true, T::FourOfAKind},
        {"four 7s", T::FourOfAKind, "7S 7C 7D 7H", false, "", "6S 6C 6D 6H", false, {}},
        {"four 7s", T::FourOfAKind, "7S 7C 7D 7H", false, "", "3S 3C 4S 4C 5S 5C 6S 6C", true,
         T::CombStraight},
        {"four 7s", T::FourOfAKind, "7S 7C 7D 7H", false, "", "3S 3C 4S 4C 5S 5C", false, {}},
        {"four 7s",
         T::FourOfAKind,
         "7S 7C 7D 7H",
         false,
         "",
         "3S 3C 4S 4C 5S 5C 6S 6C 7S 7C",
         false,
         {}},
        {"four 7s", T::FourOfAKind, "7S 7C 7D 7H", false, "", "2H", false, {}},
    };
    RunCases(cases);
}

TEST(CertificateHandType, AnswersToAStraight) {
    // The answer needs the same length and a higher top card. 3C 4C 5H beats 3S 4S 5D on the suit
    // of the Five, 3C 4C 5C does not, and the four-card 4S 5S 6S 7S is refused despite its higher
    // top. The order in which the cards were picked has no influence, as 5H 4C 3C shows.
    const CheckCase cases[] = {
        {"straight 3S 4S 5D", T::Straight, "3S 4S 5D", false, "", "3C 4C 5H", true, T::Straight},
        {"straight 3S 4S 5D", T::Straight, "3S 4S 5D", false, "", "4S 5S 6S", true, T::Straight},
        {"straight 3S 4S 5D", T::Straight, "3S 4S 5D", false, "", "3C 4C 5C", false, {}},
        {"straight 3S 4S 5D", T::Straight, "3S 4S 5D", false, "", "4S 5S 6S 7S", false, {}},
        {"straight 3S 4S 5D", T::Straight, "3S 4S 5D", false, "", "9S 9C 9D 9H", false, {}},
        {"straight 3S 4S 5D", T::Straight, "3S 4S 5D", false, "", "6D 7D", false, {}},
        {"straight 3S 4S 5D", T::Straight, "3S 4S 5D", false, "", "5H 4C 3C", true, T::Straight},
        {"straight 3S..7S", T::Straight, "3S 4S 5S 6S 7S", false, "", "4C 5C 6C 7C 8C", true,
         T::Straight},
    };
    RunCases(cases);
}

TEST(CertificateHandType, AnswersToACombStraight) {
    // The last plays are named for their number of pairs and, where it matters, their top card,
    // since those two values decide the rows below.
    const char* three7H = "5S 5C 6S 6C 7D 7H";
    const char* four9D = "6S 6C 7S 7C 8S 8C 9C 9D";
    const char* five = "3S 3C 4S 4C 5S 5C 6S 6C 7S 7C";
    // Three pairs fall to a higher run of three, to a four of a kind, or to four pairs even with a
    // lower top card: pairs of Three to Six beat a run ending in 7H. Four pairs fall to another
    // four with a higher top, so a run ending in 9H beats 9D and one ending in 9C does not. Five
    // pairs are beaten by nothing listed, not even five higher pairs or six.
    const CheckCase cases[] = {
        {"three pairs to 7H", T::CombStraight, three7H, false, "", "3S 3C 3D 3H", true,
         T::FourOfAKind},
        {"three pairs to 7H", T::CombStraight, three7H, false, "", "6D 6H 7S 7C 8S 8C", true,
         T::CombStraight},
        {"three pairs to 7H", T::CombStraight, three7H, false, "", "5D 5H 6D 6H 7S 7D", false, {}},
        {"three pairs to 7H", T::CombStraight, three7H, false, "", "3S 3C 4S 4C 5D 5H 6S 6C", true,
         T::CombStraight},
        {"three pairs to 7H", T::CombStraight, three7H, false, "", "3S 3C 4S 4C 5S 5C", false, {}},
        {"four pairs to 9D", T::CombStraight, four9D, false, "", "3S 3C 3D 3H", false, {}},
        {"four pairs to 9D", T::CombStraight, four9D, false, "", five, false, {}},
        {"four pairs to 9D", T::CombStraight, four9D, false, "", "6D 6H 7D 7H 8D 8H 9S 9H", true,
         T::CombStraight},
        {"four pairs to 9D",
         T::CombStraight,
         four9D,
         false,
         "",
         "6D 6H 7D 7H 8D 8H 9S 9C",
         false,
         {}},
        {"four pairs to 9D", T::CombStraight, four9D, false, "", "7D 7H 8D 8H 9S 9H 1S 1C", true,
         T::CombStraight},
        {"five pairs",
         T::CombStraight,
         five,
         false,
         "",
         "8S 8C 9S 9C 1S 1C JS JC QS QC KS KC",
         false,
         {}},
        {"five pairs",
         T::CombStraight,
         five,
         false,
         "",
         "8S 8C 9S 9C 1S 1C JS JC QS QC",
         false,
         {}},
        {"five pairs", T::CombStraight, five, false, "", "2S 2C 2D 2H", false, {}},
    };
    RunCases(cases);
}

TEST(CertificateHandType, BadSelectionsAreNeverValid) {
    // One unreadable name spoils the whole selection instead of being skipped. Skipping would turn
    // 3S XX 4S 5S into a valid straight. Repeated names are refused as well: judged by rank alone,
    // 3S 3S would be a pair and 5H 5H would beat 4S 4C.
    const CheckCase cases[] = {
        {"unknown after", T::None, "", true, "", "3S XX", false, {}},
        {"unknown before", T::None, "", true, "", "XX 3S", false, {}},
        {"unknown between", T::None, "", true, "", "3S XX 4S 5S", false, {}},
        {"ten written as 10", T::None, "", true, "", "10H", false, {}},
        {"ten written as 10", T::None, "", true, "", "9H 10H JH", false, {}},
        {"lower-case suit", T::None, "", true, "", "3s", false, {}},
        {"lower-case suit", T::Single, "3C", false, "", "4s", false, {}},
        {"empty name", T::None, "", true, "", "", false, {}},
        {"duplicate as pair", T::None, "", true, "", "3S 3S", false, {}},
        {"duplicate as triple", T::None, "", true, "", "3S 3S 3C", false, {}},
        {"duplicate in comb", T::None, "", true, "", "3S 3S 4S 4C 5S 5C", false, {}},
        {"duplicate opening", T::None, "", true, "3S", "3S 3S", false, {}},
        {"duplicate beats", T::Pair, "4S 4C", false, "", "5H 5H", false, {}},
    };
    RunCases(cases);

    // An empty name among others.
    CertificateHandType check(T::None, {}, true, "");
    // On a new trick 3S by itself is a valid single, so the empty name is what makes this
    // selection fail.
    const std::vector<std::string> names = {"3S", ""};
    check.SetCheckHandType(names);
    EXPECT_FALSE(check.IsOke());
}

TEST(CertificateHandType, BrokenLastPlayIsBeatenByNothing) {
    // A last play that cannot be read is not treated as an empty table. Even 2H, the highest card,
    // does not beat a single whose name is unknown, and a comb of seven cards is not rounded down
    // to three pairs for the comparison.
    const CheckCase cases[] = {
        {"last names no card", T::Single, "XX", false, "", "2H", false, {}},
        {"last empty", T::Pair, "", false, "", "2D 2H", false, {}},
        {"last empty comb", T::CombStraight, "", false, "", "3S 3C 4S 4C 5S 5C", false, {}},
        {"last seven-card comb",
         T::CombStraight,
         "3S 3C 4S 4C 5S 5C 6S",
         false,
         "",
         "8S 8C 9S 9C 1S 1C",
         false,
         {}},
    };
    RunCases(cases);
}

// After a refusal IsOke turns false, but Cards and CurrentHandCardType still describe the earlier
// valid selection. Callers must therefore read IsOke first, or they would take the old 9H for the
// current choice.
TEST(CertificateHandType, AnInvalidSelectionKeepsTheLastValidOne) {
    CertificateHandType check(T::Single, Names("5D"), false, "");
    check.SetCheckHandType(Names("9H"));
    ASSERT_TRUE(check.IsOke());
    EXPECT_EQ(check.Cards(), Names("9H"));
    EXPECT_EQ(check.CurrentHandCardType(), T::Single);

    // These fail for different reasons: no cards, two ranks that form nothing, a broken triple, a
    // single below the last 5D, and a repeated card.
    for (const char* bad : {"", "5S 6S", "5S 5C 6S", "4S", "9H 9H"}) {
        SCOPED_TRACE(bad);
        check.SetCheckHandType(Names(bad));
        EXPECT_FALSE(check.IsOke());
        EXPECT_EQ(check.Cards(), Names("9H"));
        EXPECT_EQ(check.CurrentHandCardType(), T::Single);
    }
}

TEST(CertificateHandType, CardsAreTheSelectionSortedAscending) {
    CertificateHandType check(T::None, {}, true, "");
    // Rank outweighs suit in the sort: 4H comes first although hearts are the highest suit.
    check.SetCheckHandType(Names("6S 4H 5C"));
    ASSERT_TRUE(check.IsOke());
    EXPECT_EQ(Text(check.Cards()), "4H 5C 6S");
    EXPECT_EQ(check.CurrentHandCardType(), T::Straight);

    // The same checker takes a second valid selection, which replaces the first one's cards and
    // type.
    check.SetCheckHandType(Names("9H 9S 9D"));
    ASSERT_TRUE(check.IsOke());
    EXPECT_EQ(Text(check.Cards()), "9S 9D 9H");
    EXPECT_EQ(check.CurrentHandCardType(), T::Triple);

    // Neighbours in this input are not pairs, so the comb is recognised only if sorting brings
    // equal ranks together first.
    check.SetCheckHandType(Names("4C 3S 4S 5C 3C 5S"));
    ASSERT_TRUE(check.IsOke());
    EXPECT_EQ(Text(check.Cards()), "3S 3C 4S 4C 5S 5C");
    EXPECT_EQ(check.CurrentHandCardType(), T::CombStraight);
}

TEST(CertificateHandType, TheLastPlayIsFixedForTheObjectsLife) {
    CertificateHandType check(T::Single, Names("8C"), false, "");
    // The second round shows that an accepted selection does not become the play to beat. If 9H
    // had replaced 8C, offering 9H again would fail.
    for (int round = 0; round < 2; ++round) {
        check.SetCheckHandType(Names("9H"));
        EXPECT_TRUE(check.IsOke());
        check.SetCheckHandType(Names("8S"));
        EXPECT_FALSE(check.IsOke());
    }
}

}  // namespace
}  // namespace krvo
