// Over many seeded random hands and last plays: every suggestion is a legal answer made of the
// hand's cards and passes the client check (but for the disagreements the rules keep on
// purpose), and a hand that holds any play the check accepts always gets a suggestion.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "TestCardItem.h"
#include "TestCards.h"
#include "rules/CardHelper.h"
#include "rules/CertificateHandType.h"
#include "rules/GroupCard.h"
#include "rules/VaildCard.h"

namespace krvo {
namespace {

using T = HandCardType;

// One generated case. Its cards are pointers taken from CardStorage's deck, so two equal pointers
// mean the same card, and last shares no card with hand because RandomLast draws from the rest of
// the deck.
struct Trial {
    CardList hand;
    HandCardType lastType = T::None;
    CardList last;
    // Null when no card is required; otherwise one of the pointers in hand.
    const Card* require = nullptr;
};

// Gives 0 to bound - 1. The bound must be at least 1, since bound - 1 wraps around for zero. Each
// call advances the generator, so adding, removing or reordering draws changes the trial that a
// seed stands for.
std::size_t Draw(std::mt19937& random, std::size_t bound) {
    return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
}

std::vector<std::string> NamesOf(const CardList& cards) {
    std::vector<std::string> names;
    for (const Card* card : cards) {
        names.push_back(card->Name());
    }
    return names;
}

bool Holds(const CardList& cards, const Card* card) {
    return std::find(cards.begin(), cards.end(), card) != cards.end();
}

// A third of the hands are uniform; the others are built around a run of pairs (sometimes
// with a Four) or a long straight, so that bombs, combs and six-card straights turn up often.
CardList RandomHand(std::mt19937& random) {
    CardList deck = CardStorage::Instance().Desk();
    std::shuffle(deck.begin(), deck.end(), random);
    const std::size_t size = 1 + Draw(random, 13);
    CardList hand;
    // Walks the shuffled deck, so the suits are random, and takes up to perRank cards of each rank
    // from start on. Cards the hand already has are counted: after a run of pairs on 3 to 6,
    // addRun(5, 1, 4) adds two Fives to reach four.
    const auto addRun = [&](int start, int length, int perRank) {
        for (const Card* card : deck) {
            const int rank = static_cast<int>(card->Rank());
            const auto taken = std::count_if(
                hand.begin(), hand.end(), [&](const Card* c) { return c->Rank() == card->Rank(); });
            if (rank >= start && rank < start + length && taken < perRank && !Holds(hand, card)) {
                hand.push_back(card);
            }
        }
    };
    switch (Draw(random, 3)) {
        case 0:
            break;
        case 1: {
            // Three to five pairs. The start is at most 12 - pairs, so the run ends at rank 11 at
            // the latest: five pairs start at 3 to 7, and 7 + 4 is 11.
            const int pairs = 3 + static_cast<int>(Draw(random, 3));
            addRun(3 + static_cast<int>(Draw(random, static_cast<std::size_t>(10 - pairs))), pairs,
                   2);
            if (Draw(random, 3) == 0) {
                // One rank from 3 to 15, filled up to four cards. On top of five pairs this can
                // make 14 cards, which the resize below cuts back to 13.
                addRun(3 + static_cast<int>(Draw(random, 13)), 1, 4);
            }
            break;
        }
        default: {
            // Six to eight ranks, ending at rank 14 at the latest: a length of 8 starts at 3 to 7,
            // and 7 + 7 is 14.
            const int length = 6 + static_cast<int>(Draw(random, 3));
            addRun(3 + static_cast<int>(Draw(random, static_cast<std::size_t>(13 - length))),
                   length, 1);
            break;
        }
    }
    // The random size can pad a built hand but does not shrink it: a run of 6 cards stays at 6
    // when size is 4 and gets five more when size is 11.
    const std::size_t target = std::min<std::size_t>(std::max(size, hand.size()), 13);
    for (const Card* card : deck) {
        if (hand.size() >= target) {
            break;
        }
        if (!Holds(hand, card)) {
            hand.push_back(card);
        }
    }
    hand.resize(std::min<std::size_t>(hand.size(), 13));
    std::shuffle(hand.begin(), hand.end(), random);
    return hand;
}

// A legal play of the given kind made of cards outside the hand; Twos are favoured for the
// kinds that bombs answer.
CardList RandomLast(std::mt19937& random, HandCardType type, const CardList& hand) {
    CardList rest;
    for (const Card* card : CardStorage::Instance().Desk()) {
        if (!Holds(hand, card)) {
            rest.push_back(card);
        }
    }
    const GroupCard group(rest);
    GroupCard::CandidateList candidates;
    switch (type) {
        case T::Single:
            candidates = group.GetSingles();
            break;
        case T::Pair:
            candidates = group.GetPairs();
            break;
        case T::Triple:
            candidates = group.GetTriples();
            break;
        case T::FourOfAKind:
            candidates = group.GetFourKinds();
            break;
        case T::Straight:
            candidates = group.GetStraights(3 + static_cast<int32_t>(Draw(random, 5)), nullptr);
            break;
        case T::CombStraight:
            candidates = group.GetCombStraights(nullptr);
            break;
        default:
            break;
    }
    // Also the way out for kinds without a case above. RunTrials skips the trial on an empty list.
    if (candidates.empty()) {
        return {};
    }
    // Two times in five, when the last candidate holds a Two, one of the last two candidates is
    // returned. The modulo keeps a lone candidate at index 0, as 1 % 1 is 0.
    if (Draw(random, 5) < 2 && CardHelper::HasTwo(candidates.back())) {
        return candidates[candidates.size() - 1 - Draw(random, 2) % candidates.size()];
    }
    CardList chosen = candidates[Draw(random, candidates.size())];
    // More than 6 cards before the cut leaves at least three pairs after it: 8 cards become 6, and
    // 6 are left alone.
    if (type == T::CombStraight && chosen.size() > 6 && Draw(random, 2) == 0) {
        // A shorter comb of the same run: its lowest pairs and a pair of the next rank.
        chosen.resize(chosen.size() - 2);
    }
    std::sort(chosen.begin(), chosen.end(),
              [](const Card* a, const Card* b) { return CardHelper::CompairCard(*a, *b) < 0; });
    return chosen;
}

// The plays the suggestion may offer although the check refuses them.
bool KeptDisagreement(const Trial& trial, HandCardType kind, std::size_t size) {
    const bool lastHasTwo = CardHelper::HasTwo(trial.last);
    // Against five pairs or more the check's refusal is excused whatever the suggestion is.
    if (trial.lastType == T::CombStraight && trial.last.size() >= 10) {
        return true;
    }
    if (kind != T::CombStraight) {
        return false;
    }
    switch (trial.lastType) {
        case T::Pair:
            // Against a pair of Twos a four-pair comb has to pass the check, while three pairs, 6
            // cards, are excused.
            return lastHasTwo && size != 8;
        case T::Triple:
        case T::FourOfAKind:
            return size > 8;
        case T::CombStraight:
            return trial.last.size() == 8 && size > 8;
        default:
            return false;
    }
}

// Says which kinds may answer the last play, without comparing ranks; that is left to the check.
// Bombs come in when the last play holds a Two, is a Four or is a comb. A three-pair comb, 6
// cards, is no answer to a triple of Twos or a Four, where 8 are needed.
bool AskedKind(const Trial& trial, HandCardType kind, std::size_t size) {
    const bool lastHasTwo = CardHelper::HasTwo(trial.last);
    const bool four = kind == T::FourOfAKind;
    const bool comb = kind == T::CombStraight;
    switch (trial.lastType) {
        case T::Single:
            return kind == T::Single || (lastHasTwo && (four || comb));
        case T::Pair:
            return kind == T::Pair || (lastHasTwo && (four || comb));
        case T::Triple:
            return kind == T::Triple || (lastHasTwo && comb && size >= 8);
        case T::FourOfAKind:
            return four || (comb && size >= 8);
        case T::Straight:
            return kind == T::Straight && size == trial.last.size();
        case T::CombStraight:
            return comb || (four && trial.last.size() == 6);
        default:
            return false;
    }
}

// Whether some selection of the hand (holding the required card) passes the check.
bool AnyPlayBeats(const Trial& trial) {
    // Tries the selections by brute force, one bit of the mask per card of the hand. With 13 cards
    // that is at most 8191 masks, and the shift needs the count to stay below 32.
    CertificateHandType check(trial.lastType, NamesOf(trial.last), false, "");
    const std::size_t count = trial.hand.size();
    std::vector<std::string> names;
    for (uint32_t mask = 1; mask < (1u << count); ++mask) {
        names.clear();
        bool required = trial.require == nullptr;
        for (std::size_t i = 0; i < count; ++i) {
            if ((mask & (1u << i)) != 0) {
                names.push_back(trial.hand[i]->Name());
                required = required || trial.hand[i] == trial.require;
            }
        }
        if (required && check.CheckCards(names)) {
            return true;
        }
    }
    return false;
}

void CheckTrial(const Trial& trial) {
    const std::vector<std::string> lastNames = NamesOf(trial.last);
    const std::vector<std::string> handNames = NamesOf(trial.hand);

    // Owns the widgets, as the list handed to VaildCard holds raw pointers; they have to live
    // until the last question to fromWidgets.
    std::vector<std::unique_ptr<test::TestCardItem>> owned;
    std::vector<rules::CardItem*> widgets;
    const rules::CardItem* requiredWidget = nullptr;
    for (const Card* card : trial.hand) {
        owned.push_back(std::make_unique<test::TestCardItem>(card->Name()));
        widgets.push_back(owned.back().get());
        if (card == trial.require) {
            requiredWidget = owned.back().get();
        }
    }
    const VaildCard fromWidgets(widgets, requiredWidget, trial.lastType, lastNames);
    const CardList suggestion = fromWidgets.SuggestCardRaws();
    // The name form takes no required card, so the two forms can be compared only without one.
    if (trial.require == nullptr) {
        const VaildCard fromNames(handNames, trial.lastType, lastNames);
        EXPECT_EQ(fromNames.SuggestCardRaws(), suggestion) << "the two forms disagree";
    }

    if (!suggestion.empty()) {
        const std::set<const Card*> distinct(suggestion.begin(), suggestion.end());
        EXPECT_EQ(distinct.size(), suggestion.size()) << "a card twice";
        for (const Card* card : suggestion) {
            EXPECT_TRUE(Holds(trial.hand, card)) << card->Name() << " is not in the hand";
        }
        if (trial.require != nullptr) {
            EXPECT_TRUE(Holds(suggestion, trial.require)) << "the required card is missing";
        }
        EXPECT_EQ(fromWidgets.SuggestCards().size(), suggestion.size());

        // A suggestion may list a pair out of order, such as 5C before 5S when 5C is the required
        // card, so the kind is read from a sorted copy.
        CardList sorted = suggestion;
        std::sort(sorted.begin(), sorted.end(),
                  [](const Card* a, const Card* b) { return CardHelper::CompairCard(*a, *b) < 0; });
        const HandCardType kind = CertificateHandType::GetHandCardType(sorted);
        EXPECT_NE(kind, T::None) << "not a play";
        EXPECT_TRUE(HandType(kind, sorted).CheckHand());
        EXPECT_TRUE(AskedKind(trial, kind, sorted.size()))
            << "kind " << NameOfHandCardType(kind) << " is no answer";

        CertificateHandType check(trial.lastType, lastNames, false, "");
        check.SetCheckHandType(NamesOf(suggestion));
        if (!KeptDisagreement(trial, kind, sorted.size())) {
            EXPECT_TRUE(check.IsOke()) << "the check refuses the suggestion";
        }
    }
    if (suggestion.empty()) {
        // The slow search over the whole hand runs just for empty suggestions, where it shows that
        // no beating play was missed.
        EXPECT_FALSE(AnyPlayBeats(trial)) << "the hand holds a beating play";
    }
}

void RunTrials(HandCardType lastType, uint32_t firstSeed, int trials) {
    int withSuggestion = 0;
    for (int n = 0; n < trials; ++n) {
        const uint32_t seed = firstSeed + static_cast<uint32_t>(n);
        // A generator of its own for each trial lets a failing seed from the trace be replayed
        // without the trials before it.
        std::mt19937 random(seed);
        Trial trial;
        trial.hand = RandomHand(random);
        trial.lastType = lastType;
        trial.last = RandomLast(random, lastType, trial.hand);
        if (trial.last.empty()) {
            continue;
        }
        if (Draw(random, 2) == 0) {
            trial.require = trial.hand[Draw(random, trial.hand.size())];
        }
        SCOPED_TRACE("seed " + std::to_string(seed) + ", hand " + test::Text(trial.hand) +
                     ", last " + test::Text(trial.last) + ", require " +
                     (trial.require != nullptr ? trial.require->Name() : std::string("none")));
        CheckTrial(trial);
        if (::testing::Test::HasFailure()) {
            return;
        }
        // Counted through the name form, so without the required card: a trial whose required card
        // rules out a suggestion can still count here.
        withSuggestion +=
            VaildCard(NamesOf(trial.hand), lastType, NamesOf(trial.last)).SuggestCardRaws().empty()
                ? 0
                : 1;
    }
    // The generator must reach both outcomes, or the property says little.
    EXPECT_GT(withSuggestion, 0);
    EXPECT_LT(withSuggestion, trials);
}

TEST(SuggestionProperty, AgainstSingles) {
    // Seeds 1000 to 1149. The tests below start 1000 further on each time, so with 150 trials no
    // two tests share a seed.
    RunTrials(T::Single, 1000, 150);
}

TEST(SuggestionProperty, AgainstPairs) {
    RunTrials(T::Pair, 2000, 150);
}

TEST(SuggestionProperty, AgainstTriples) {
    RunTrials(T::Triple, 3000, 150);
}

TEST(SuggestionProperty, AgainstFours) {
    RunTrials(T::FourOfAKind, 4000, 150);
}

TEST(SuggestionProperty, AgainstStraights) {
    RunTrials(T::Straight, 5000, 150);
}

TEST(SuggestionProperty, AgainstCombStraights) {
    RunTrials(T::CombStraight, 6000, 150);
}

}  // namespace
}  // namespace krvo
