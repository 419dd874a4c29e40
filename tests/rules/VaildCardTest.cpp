/*
 * Pins the exact play that VaildCard suggests for hands written out as text. Rows of SuggestCase
 * go through RunCases, which asks the widget form and, when no card is tapped, the name form as
 * well, and compares the answers as text, so the order of the cards counts too. Empty text stands
 * for no suggestion. The tests after the tables cover the accessors of both forms, a play that is
 * suggested although CertificateHandType refuses it, and malformed hands or last plays.
 */
#include <gtest/gtest.h>

#include "platform/engine/Error.h"

#include "TestCardItem.h"
#include "TestCards.h"
#include "rules/CertificateHandType.h"
#include "rules/VaildCard.h"

namespace krvo {
namespace {

using test::Names;
using test::Text;
using test::Widgets;

using T = HandCardType;

std::string SuggestFromNames(const std::string& hand, HandCardType lastType,
                             const std::string& last) {
    return Text(VaildCard(Names(hand), lastType, Names(last)).SuggestCardRaws());
}

// The suggestion of the widget form, as the widgets' names.
std::string SuggestFromWidgets(const std::string& hand, const std::string& require,
                               HandCardType lastType, const std::string& last) {
    Widgets widgets(hand);
    const rules::CardItem* required = require.empty() ? nullptr : widgets.Of(require);
    // Of returns null for a name the hand lacks, and null also means that no card is tapped.
    // Without this failure a mistyped row would quietly test the hand with no tapped card.
    if (!require.empty() && required == nullptr) {
        ADD_FAILURE() << "required widget not in hand: " << require;
    }
    return test::Text(VaildCard(widgets.List(), required, lastType, Names(last)).SuggestCards());
}

struct SuggestCase {
    const char* name;
    HandCardType lastType;
    const char* last;
    const char* hand;
    const char* require;  // "" for none
    const char* expected;
};

void RunCases(std::span<const SuggestCase> cases) {
    for (const SuggestCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": hand " + c.hand + ", require " + c.require);
        EXPECT_EQ(SuggestFromWidgets(c.hand, c.require, c.lastType, c.last), c.expected);
        // The name form has no parameter for a tapped card, so rows with one run on widgets alone.
        if (*c.require == '\0') {
            EXPECT_EQ(SuggestFromNames(c.hand, c.lastType, c.last), c.expected);
        }
    }
}

// Equal ranks are decided by suit: 9H beats 9D and 9S does not. Against 2C the rows fix what is
// preferred: a higher Two before a comb, a four-pair comb before a Four, and a Four before a
// three-pair comb. Against AH bombs are no answer.
TEST(VaildCard, Singles) {
    const SuggestCase cases[] = {
        {"9D", T::Single, "9D", "9S 9H 1C", "9H", "9H"},
        {"9D", T::Single, "9D", "9S 9H 1C", "9S", ""},
        {"9D", T::Single, "9D", "9S 9H 1C", "", "9H"},
        {"9D", T::Single, "9D", "9S 9H 1C", "1C", "1C"},
        {"9D", T::Single, "9D", "3S 4S 9C", "", ""},
        {"2C, higher Two", T::Single, "2C", "2D 4S 4C 5S 5C 6S 6C", "", "2D"},
        {"2C, comb", T::Single, "2C", "4S 4C 5S 5C 6S 6C 9H", "", "4S 4C 5S 5C 6S 6C"},
        {"2C, four before comb", T::Single, "2C", "4S 4C 5S 5C 6S 6C 9S 9C 9D 9H", "",
         "9S 9C 9D 9H"},
        {"2C, four-pair comb first", T::Single, "2C", "4S 4C 5S 5C 6S 6C 7S 7C 9S 9C 9D 9H", "",
         "4S 4C 5S 5C 6S 6C 7S 7C"},
        {"2C, bomb must hold the tapped card", T::Single, "2C", "4S 4C 5S 5C 6S 6C 9S 9C 9D 9H",
         "5C", "4S 4C 5C 5S 6S 6C"},
        {"AH, no bombs", T::Single, "AH", "4S 4C 5S 5C 6S 6C 9S 9C 9D 9H", "", ""},
    };
    RunCases(cases);
}

// Pairs of one rank are compared by their higher card: 7S 7H beats 7C 7D because 7H is above 7D,
// and not the other way round. Bombs answer Twos here, not lower ranks, and a triple of Twos takes
// four pairs, not a Four.
TEST(VaildCard, PairsAndTriples) {
    const SuggestCase cases[] = {
        {"pair 7S 7H", T::Pair, "7S 7H", "7C 7D 8S 8H", "", "8S 8H"},
        {"pair 7C 7D", T::Pair, "7C 7D", "7S 7H 8S", "", "7S 7H"},
        {"pair 7S 7H", T::Pair, "7S 7H", "8S 8C 8H", "8H", "8S 8H"},
        {"pair 7S 7H", T::Pair, "7S 7H", "8S 8C 8H", "8C", "8S 8C"},
        {"pair 7S 7H, no bombs", T::Pair, "7S 7H", "3S 3C 3D 3H", "", ""},
        {"pair of Twos, comb", T::Pair, "2S 2C", "7S 7C 8S 8C 9S 9C 3D", "", "7S 7C 8S 8C 9S 9C"},
        {"pair of Twos, higher Twos", T::Pair, "2S 2C", "2D 2H 9S 9C 9D 9H", "", "2D 2H"},
        {"pair of Twos, four", T::Pair, "2S 2C", "9S 9C 9D 9H", "", "9S 9C 9D 9H"},
        {"triple 5s", T::Triple, "5S 5C 5D", "6S 6C 6D 6H", "", "6S 6C 6D"},
        {"triple 5s", T::Triple, "5S 5C 5D", "6S 6C 6D 6H", "6H", "6S 6C 6H"},
        {"triple 5s, no bombs", T::Triple, "5S 5C 5D", "3S 3C 4S 4C 5H 5D 6S 6C", "", ""},
        {"triple of Twos, four-pair comb", T::Triple, "2S 2C 2D", "3S 3C 4S 4C 5S 5C 6S 6C", "",
         "3S 3C 4S 4C 5S 5C 6S 6C"},
        {"triple of Twos, no four", T::Triple, "2S 2C 2D", "3S 3C 3D 3H", "", ""},
    };
    RunCases(cases);
}

// Another Four has to be higher in rank, while a comb of four pairs wins even from below: 3 to 6
// beats four 7s.
TEST(VaildCard, Fours) {
    const SuggestCase cases[] = {
        {"four 7s", T::FourOfAKind, "7S 7C 7D 7H", "6S 6C 6D 6H 8S 8C 8D 8H", "", "8S 8C 8D 8H"},
        {"four 7s, comb", T::FourOfAKind, "7S 7C 7D 7H", "3S 3C 4S 4C 5S 5C 6S 6C", "",
         "3S 3C 4S 4C 5S 5C 6S 6C"},
        {"four 7s, three pairs do not", T::FourOfAKind, "7S 7C 7D 7H", "3S 3C 4S 4C 5S 5C", "", ""},
    };
    RunCases(cases);
}

// Six cards in a row are first tried as two halves: against 4S 5S 6S the half 3D 4D 5D is too low,
// so 6D 7D 8D is suggested although 5D 6D 7D would beat as well. On equal ranks the top card
// decides, so 5H beats 5D. The name 1D is the ten, between 9D and JD.
TEST(VaildCard, Straights) {
    const SuggestCase cases[] = {
        {"lower half of six", T::Straight, "3S 4S 5S", "6D 7D 8D 9D 1D JD", "", "6D 7D 8D"},
        {"upper half of six", T::Straight, "4S 5S 6S", "3D 4D 5D 6D 7D 8D", "", "6D 7D 8D"},
        {"half with the tapped card", T::Straight, "3S 4S 5S", "6D 7D 8D 9D 1D JD", "1D",
         "9D 1D JD"},
        {"plain", T::Straight, "3S 4S 5D", "3C 4C 5H 9S", "", "3C 4C 5H"},
        {"plain, higher window", T::Straight, "3S 4S 5H", "3C 4C 5C 6D", "", "4C 5C 6D"},
        {"length must match", T::Straight, "3S 4S 5S 6S", "7D 8D 9D", "", ""},
        {"four cards", T::Straight, "3S 4S 5S 6S", "7D 8D 9D 1D JD", "", "7D 8D 9D 1D"},
        // Neither half of the six beats, but a higher straight is held.
        {"six-card halves fall back", T::Straight, "9S 1S JS", "3C 4C 5C 6C 7C 8C JD QD KD", "",
         "JD QD KD"},
        {"six-card halves fall back, tapped", T::Straight, "9S 1S JS", "3C 4C 5C 6C 7C 8C JD QD KD",
         "QD", "JD QD KD"},
    };
    RunCases(cases);
}

// A longer comb wins whatever its top card here: five pairs up to 7H beat four pairs up to 9D. A
// Four answers three pairs but not four, and a comb that beats the last play is offered before it.
TEST(VaildCard, CombStraights) {
    const char* three7H = "5S 5C 6S 6C 7D 7H";
    const char* four9D = "6S 6C 7S 7C 8S 8C 9C 9D";
    const SuggestCase cases[] = {
        {"three pairs, four", T::CombStraight, three7H, "3S 3C 3D 3H 9S", "", "3S 3C 3D 3H"},
        {"three pairs, higher comb", T::CombStraight, three7H, "6D 6H 7S 7C 8S 8C 3S 3C 3D 3H", "",
         "6D 6H 7S 7C 8S 8C"},
        // 4-6 tops below 7H; the longer 3-6 wins outright.
        {"three pairs, longer comb", T::CombStraight, three7H, "3S 3C 4S 4C 5D 5H 6D 6H", "",
         "3S 3C 4S 4C 5D 5H 6D 6H"},
        {"four pairs, never a four", T::CombStraight, four9D, "3S 3C 3D 3H", "", ""},
        {"four pairs, higher", T::CombStraight, four9D, "7D 7H 8D 8H 9S 9H 1S 1C", "",
         "7D 7H 8D 8H 9S 9H 1S 1C"},
        {"four pairs, longer", T::CombStraight, four9D, "3S 3C 4S 4C 5S 5C 6D 6H 7D 7H", "",
         "3S 3C 4S 4C 5S 5C 6D 6H 7D 7H"},
    };
    RunCases(cases);
}

// Taken as a single, 3C would lose to 4S, so the empty answer comes from the type alone.
TEST(VaildCard, NothingToBeatGivesNoSuggestion) {
    for (HandCardType type : {T::None, T::SixOfAPair, T::Combine, static_cast<T>(42)}) {
        SCOPED_TRACE(static_cast<int>(type));
        EXPECT_EQ(SuggestFromNames("3S 4S 5S 9C 9D", type, "3C"), "");
        EXPECT_EQ(SuggestFromWidgets("3S 4S 5S 9C 9D", "3S", type, "3C"), "");
    }
}

TEST(VaildCard, DisagreementsWithTheCheckAreKept) {
    // The suggestion offers a three-pair comb against a pair of Twos; the check refuses it.
    const VaildCard suggestion(Names("7S 7C 8S 8C 9S 9C"), T::Pair, Names("2S 2C"));
    // Asserted first, so that the refusal below is known to be about this comb and not about some
    // other answer.
    ASSERT_EQ(Text(suggestion.SuggestCardRaws()), "7S 7C 8S 8C 9S 9C");
    CertificateHandType check(T::Pair, Names("2S 2C"), false, "");
    std::vector<std::string> names;
    for (const Card* card : suggestion.SuggestCardRaws()) {
        names.push_back(card->Name());
    }
    check.SetCheckHandType(names);
    EXPECT_FALSE(check.IsOke());
}

TEST(VaildCard, SuggestCardsGivesTheWidgetsThemselves) {
    Widgets hand("9S 9H 1C");
    const VaildCard suggestion(hand.List(), hand.Of("9H"), T::Single, Names("9D"));
    const std::vector<rules::CardItem*> widgets = suggestion.SuggestCards();
    ASSERT_EQ(widgets.size(), 1u);
    // Compares addresses: the caller gets back its own widget, not another one showing the same
    // name.
    EXPECT_EQ(widgets[0], hand.Of("9H"));
    EXPECT_TRUE(suggestion.ValidCardRaws().empty());
    EXPECT_TRUE(suggestion.ValidCards().empty());
}

// The name form has no widgets to give back, so both widget accessors throw engine::Error while
// the Raws forms answer. Each message names the accessor to use instead.
TEST(VaildCard, TheNameFormRefusesTheWidgetAccessors) {
    const VaildCard suggestion(Names("9S 9H"), T::Single, Names("9D"));
    EXPECT_EQ(Text(suggestion.SuggestCardRaws()), "9H");
    EXPECT_TRUE(suggestion.ValidCardRaws().empty());
    try {
        (void)suggestion.SuggestCards();
        // FAIL returns from the test without throwing, so the catch below cannot take it for the
        // expected error.
        FAIL() << "no exception";
    } catch (const engine::Error& error) {
        EXPECT_STREQ(error.what(), "Need to use SuggestCardRaws");
    }
    try {
        (void)suggestion.ValidCards();
        FAIL() << "no exception";
    } catch (const engine::Error& error) {
        EXPECT_STREQ(error.what(), "Need to use ValidCardRaws");
    }
}

TEST(VaildCard, BadInputNeverYieldsAPlay) {
    // Widgets without a card are no cards of the hand.
    EXPECT_EQ(SuggestFromWidgets("-- 9H", "", T::Single, "9D"), "9H");
    // Four names that give no card: the empty widget, an unknown name, a ten written 10H where the
    // deck has 1 for the rank, and a lower-case suit.
    EXPECT_EQ(SuggestFromWidgets("-- XX 10H 9s", "", T::Single, "3S"), "");
    // A tapped widget without a card: nothing can contain it.
    {
        // Both Nines beat 3D, so the empty answer is due to the tapped widget.
        Widgets hand("9S 9H --");
        EXPECT_TRUE(
            VaildCard(hand.List(), hand.At(2), T::Single, Names("3D")).SuggestCards().empty());
    }
    // A tapped widget that is not in the hand.
    {
        // KH would beat 3D too, but it belongs to another hand.
        Widgets hand("9S 9H");
        Widgets other("KH");
        EXPECT_TRUE(
            VaildCard(hand.List(), other.At(0), T::Single, Names("3D")).SuggestCardRaws().empty());
    }
    // A card listed twice is one card: no pair of it.
    EXPECT_EQ(SuggestFromNames("5H 5H", T::Pair, "4S 4C"), "");
    // Counted as a Four, the copies would beat 2H.
    EXPECT_EQ(SuggestFromNames("5H 5H 5H 5H", T::Single, "2H"), "");
    // Names stop at the first unknown one.
    EXPECT_EQ(SuggestFromNames("3S XX 9H", T::Single, "5D"), "");
    EXPECT_EQ(SuggestFromNames("", T::Single, "5D"), "");
    // A last play that names no card is beaten by nothing.
    EXPECT_EQ(SuggestFromNames("9H 2H", T::Single, "XX"), "");
    EXPECT_EQ(SuggestFromNames("9H 2H", T::Single, ""), "");
    EXPECT_EQ(SuggestFromNames("3C 4C 5C 6C 7C 8C", T::Straight, ""), "");
    // Unlike the straight above, a comb is suggested even when the last play names no card.
    EXPECT_EQ(SuggestFromNames("3C 3D 4C 4D 5C 5D", T::CombStraight, ""), "3C 3D 4C 4D 5C 5D");
    // Null widgets in the list are skipped.
    Widgets hand("9S 9H");
    std::vector<rules::CardItem*> withNull = {nullptr, hand.At(0), hand.At(1)};
    EXPECT_EQ(test::Text(VaildCard(withNull, nullptr, T::Single, Names("9D")).SuggestCards()),
              "9H");
}

}  // namespace
}  // namespace krvo
