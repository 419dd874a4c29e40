// The offline hand analysis: windows, combs, pairs, free cards, six pairs and how the
// analysis follows played cards.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "OfflineTestSupport.h"
#include "rules/server/Hand.h"

namespace krvo::test {
namespace {

using server::Hand;

// Turns the answers of the hand analysis into text, so that one table can state them all as
// strings. Each row deals a hand, plays the listed cards out one by one, runs its query and
// compares the result. The formatting helpers write "none" where an answer is null, while an empty
// list gives an empty string, so the two outcomes stay apart. Two plain tests after the table
// cover the card order and a second deal into the same object.
std::string Windows(const Hand& hand, int32_t groups) {
    std::string text;
    for (const HandTypeList& window : *hand.GetStraights(groups)) {
        if (!text.empty()) {
            text += " | ";
        }
        // Only the first and last group are shown, with all their cards: 3S 3C 4D 5C gives "3S
        // 3C-5C". A change in a middle group does not show in this text.
        text += Text(window.front()->GetListCards()) + "-" + Text(window.back()->GetListCards());
    }
    return text;
}

// The separator goes in front of each play but the first, so an empty list gives an empty string.
// Rows about removed plays expect exactly that.
std::string Plays(const HandTypeList& plays) {
    std::string text;
    for (const auto& play : plays) {
        if (!text.empty()) {
            text += " | ";
        }
        text += Text(play->GetListCards());
    }
    return text;
}

// The type name is part of the text, so the right cards under the wrong type still fail the
// comparison.
std::string Play(const std::shared_ptr<HandType>& play) {
    return play == nullptr
               ? "none"
               : std::string(NameOfHandCardType(play->Type())) + " " + Text(play->GetListCards());
}

// Writes out each group, unlike Windows, so a card missing from the middle shows: with 4C played
// the text is "3S 3C 4S 5S 5C".
std::string Comb(const Hand& hand, int32_t groups) {
    const HandTypeList* window = hand.GetCombStraight(groups);
    if (window == nullptr) {
        return "none";
    }
    std::string text;
    for (const auto& group : *window) {
        text += (text.empty() ? "" : " ") + Text(group->GetListCards());
    }
    return text;
}

// The query is a std::function so that rows can ask for windows, lists, single plays or joined
// texts in one table. The name also becomes the test name and must stay unique once its
// punctuation is replaced.
struct AnalysisCase {
    const char* name;
    const char* hand;
    const char* played;  // cards played out of the hand before the query
    std::function<std::string(const Hand&)> query;
    const char* expected;
};

// GoogleTest finds this overload through the namespace of AnalysisCase, so the two must stay
// together. Failures then show the case name.
void PrintTo(const AnalysisCase& c, std::ostream* os) {
    *os << c.name;
}

class OfflineHandAnalysis : public ::testing::TestWithParam<AnalysisCase> {
protected:
    // Constructor and destructor run around each case, so the echo comes back on even when the
    // case fails.
    OfflineHandAnalysis() { engine::Log::SetEcho(false); }
    ~OfflineHandAnalysis() override { engine::Log::SetEcho(true); }
};

TEST_P(OfflineHandAnalysis, Answers) {
    const AnalysisCase& c = GetParam();
    Hand hand(1, true);
    hand.AddHand(Cards(c.hand));
    // Cards leave after the full hand was analysed. This tests how the analysis is updated, which
    // dealing the smaller hand at once would not.
    for (const Card* card : Cards(c.played)) {
        hand.DeleteCardInHand(*card);
    }
    EXPECT_EQ(c.query(hand), c.expected);
}

const auto W3 = [](const Hand& h) {
    return Windows(h, 3);
};
const auto FREE = [](const Hand& h) {
    return Plays(h.GetFreeCards());
};
const auto SIX = [](const Hand& h) {
    return Play(h.GetSixNonDuplicatePair());
};
// The result is tested before it is dereferenced, because a hand without Twos has nothing to point
// at.
const auto TWOS = [](const Hand& h) {
    const auto twos = h.GetTwos();
    return twos ? Text(*twos) : std::string("none");
};

// In the six-pair rows a Four counts twice and a triple once. Pairs of 3, 4, 5 and 9 with four
// Eights make 4 + 2 = 6; five pairs and a triple make 5 + 1 = 6; four pairs and a triple make only
// 5, hence "none". Windows run from Three to Ace, twelve ranks in all, and a Two never extends
// one.
INSTANTIATE_TEST_SUITE_P(
    Cases, OfflineHandAnalysis,
    ::testing::Values(
        AnalysisCase{"window ending at the highest group counts", "3S 4D 5C", "", W3, "3S-5C"},
        AnalysisCase{"window up to Ace", "QS KD AC", "", W3, "QS-AC"},
        AnalysisCase{"no window through a Two", "KS AD 2C", "", W3, ""},
        AnalysisCase{"windows listed by start", "3S 4D 5C 6H", "", W3, "3S-5C | 4D-6H"},
        AnalysisCase{"a group of several cards is one group of a window", "3S 3C 4D 5C", "", W3,
                     "3S 3C-5C"},
        AnalysisCase{"a gap ends the window", "3S 4D 6C 7H 8S", "", W3, "6C-8S"},
        AnalysisCase{"twelve ranks Three to Ace make one twelve-group window",
                     "3S 4S 5S 6S 7S 8S 9S 1S JS QS KS AS AD", "",
                     [](const Hand& h) { return Windows(h, 12); }, "3S-AS AD"},
        AnalysisCase{"no thirteen-group window without Twos in straights",
                     "3S 4S 5S 6S 7S 8S 9S 1S JS QS KS AS 2D", "",
                     [](const Hand& h) { return Windows(h, 13); }, ""},
        AnalysisCase{"three pairs in a row are the three-pair comb", "3S 3C 4S 4C 5S 5C 6S", "",
                     [](const Hand& h) { return Comb(h, 3); }, "3S 3C 4S 4C 5S 5C"},
        AnalysisCase{"three pairs in a row are no four-pair comb", "3S 3C 4S 4C 5S 5C 6S", "",
                     [](const Hand& h) { return Comb(h, 4); }, "none"},
        AnalysisCase{"the lowest comb is kept", "5S 5C 6S 6C 7S 7C 9S 9C 1S 1C JS JC", "",
                     [](const Hand& h) { return Comb(h, 3); }, "5S 5C 6S 6C 7S 7C"},
        AnalysisCase{"comb windows stay as dealt when cards are played", "3S 3C 4S 4C 5S 5C", "4C",
                     [](const Hand& h) { return Comb(h, 3); }, "3S 3C 4S 5S 5C"},
        AnalysisCase{"six pairs", "3S 3C 4S 4C 5S 5C 7S 7C 9S 9C KS KC 1H", "", SIX,
                     "SixOfAPair 3S 3C 4S 4C 5S 5C 7S 7C 9S 9C KS KC"},
        AnalysisCase{"a Four counts as two pairs", "3S 3C 4S 4C 5S 5C 8S 8C 8D 8H 9S 9C 1H", "",
                     SIX, "SixOfAPair 3S 3C 4S 4C 5S 5C 8S 8C 8D 8H 9S 9C"},
        AnalysisCase{"a triple counts as one pair", "3S 3C 4S 4C 5S 5C 7S 7C 9S 9C KS KC KD", "",
                     SIX, "SixOfAPair 3S 3C 4S 4C 5S 5C 7S 7C 9S 9C KS KC"},
        AnalysisCase{"four pairs and a triple are not six pairs",
                     "3S 3C 4S 4C 5S 5C 7S 7C KS KC KD 1H 8D", "", SIX, "none"},
        AnalysisCase{"the free card is the one in no pair and no window", "3S 4D 5C 9H 9S KC", "",
                     FREE, "KC"},
        AnalysisCase{"playing the middle of a window frees its ends", "3S 4D 5C 9H 9S KC", "4D",
                     FREE, "3S | 5C | KC"},
        AnalysisCase{"playing the middle of a window removes the window", "3S 4D 5C 9H 9S KC", "4D",
                     W3, ""},
        AnalysisCase{"the Twos of the top group", "5C 2S 2D", "", TWOS, "2S 2D"},
        AnalysisCase{"no Two", "5C 9D KH", "", TWOS, "none"},
        AnalysisCase{"an empty hand has no Twos", "5C", "5C", TWOS, "none"},
        AnalysisCase{"pairs of a triple in position order", "9S 9C 9H", "",
                     [](const Hand& h) { return Plays(h.GetPairCards()); },
                     "9S 9C | 9S 9H | 9C 9H"},
        AnalysisCase{"pairs of a Four in position order", "9S 9C 9D 9H", "",
                     [](const Hand& h) { return Plays(h.GetPairCards()); },
                     "9S 9C | 9S 9D | 9S 9H | 9C 9D | 9C 9H | 9D 9H"},
        AnalysisCase{"triples of a Four", "9S 9C 9D 9H", "",
                     [](const Hand& h) { return Plays(h.GetTripleCards()); },
                     "9S 9C 9D | 9S 9D 9H | 9C 9D 9H"},
        AnalysisCase{"playing one card of a Four drops the Four and what held the card",
                     "9S 9C 9D 9H", "9C",
                     [](const Hand& h) {
                         // The three lists are joined so that one row sees them change together.
                         // Without 9C the part before the first slash is empty, one triple
                         // remains, and the six pairs shrink to the three that do not use 9C.
                         return Plays(h.GetFourOfAKindCards()) + " / " + Plays(h.GetTripleCards()) +
                                " / " + Plays(h.GetPairCards());
                     },
                     " / 9S 9D 9H / 9S 9D | 9S 9H | 9D 9H"},
        AnalysisCase{"the longest straight takes the lowest of lower groups, highest of the top",
                     "3S 4D 4H 5C 6S 6H 9C", "",
                     [](const Hand& h) { return Play(h.GetMaxSingleStraight()); },
                     "Straight 3S 4D 5C 6H"},
        AnalysisCase{"no straight", "3S 5D 7C", "",
                     [](const Hand& h) { return Play(h.GetMaxSingleStraight()); }, "none"},
        AnalysisCase{"the lowest card alone", "9C 3D KH", "",
                     [](const Hand& h) { return Play(h.GetSingleCard()); }, "Single 3D"},
        AnalysisCase{"a played card leaves both card lists", "9C 3D KH", "3D",
                     [](const Hand& h) {
                         return Text(h.GetHandCards()) + " / " + Text(h.GetOriginalHandCards());
                     },
                     "9C KH / 9C KH"},
        AnalysisCase{"a card not held changes nothing", "9C 3D KH", "4S",
                     [](const Hand& h) { return Text(h.GetHandCards()); }, "3D 9C KH"},
        AnalysisCase{"the Four of Twos", "2S 2C 2D 2H 5C", "",
                     [](const Hand& h) { return Play(h.FindFourOfTwo()); },
                     "FourOfAKind 2S 2C 2D 2H"}),
    [](const ::testing::TestParamInfo<AnalysisCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "no straight"
        // becomes no_straight.
        std::string name;
        for (const char* p = info.param.name; *p != '\0'; ++p) {
            // The cast matters because isalnum is undefined for negative values, which a plain
            // char can hold.
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    });

TEST(OfflineHand, KeepsTheDealOrderAndSortsItsCopy) {
    // There is no fixture here, so the echo is switched by hand. The checks are EXPECT and not
    // ASSERT so that the last line is reached and turns it back on.
    engine::Log::SetEcho(false);
    Hand hand(0, false);
    hand.AddHand(Cards("KH 3D 9C 3S"));
    EXPECT_EQ(Text(hand.GetOriginalHandCards()), "KH 3D 9C 3S");
    // Sorting is by rank and then by suit, which puts 3S before 3D although it was dealt last.
    EXPECT_EQ(Text(hand.GetHandCards()), "3S 3D 9C KH");
    EXPECT_TRUE(hand.HasThreeSpade());
    EXPECT_EQ(hand.ToString(), "Hand: 0 Cards: [3S-3D-9C-KH-]");
    engine::Log::SetEcho(true);
}

TEST(OfflineHand, ANewDealReplacesTheWholeAnalysis) {
    engine::Log::SetEcho(false);
    Hand hand(2, true);
    hand.AddHand(Cards("3S 3C 4S 4C 5S 5C 9H 9D"));
    // The second hand has no pair and no three ranks in a row, so anything found below would be
    // left over from the first.
    hand.AddHand(Cards("6S 8D 1H"));
    EXPECT_TRUE(hand.GetPairCards().empty());
    EXPECT_EQ(hand.GetStraights(3)->size(), 0u);
    // A missing comb is a null pointer, whereas missing straights are an empty list, as the line
    // above shows.
    EXPECT_EQ(hand.GetCombStraight(3), nullptr);
    EXPECT_EQ(hand.GetNumberCard(), 3);
    engine::Log::SetEcho(true);
}

}  // namespace
}  // namespace krvo::test
