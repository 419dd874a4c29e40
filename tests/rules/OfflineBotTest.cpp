// The offline bot's choices: the opening play with 3S, leading a new trick, and answering
// each kind of last play.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "OfflineTestSupport.h"
#include "rules/server/ThirteenCardAI.h"

namespace krvo::test {
namespace {

using T = HandCardType;
using server::ThirteenCardAI;

// Puts chosen cards into the hands of a real game, plays it to the moment a case needs, and
// compares the bot's choice with the expected text. The choice is then checked against the game's
// rules and played through TakeAction, so a case fails if the bot picks something the game would
// refuse. The turn goes from seat 0 to 3, 2 and 1; the bot sits at seat 0 when it opens or leads
// and at seat 3 when it answers.
enum class Situation { Opening, NewTrick, Answer };

// The last play is read only for Answer; the other situations give None and an empty text. For
// NewTrick the hand is listed without 3S, which the test adds and plays away first.
struct BotCase {
    const char* name;
    Situation situation;
    const char* hand;
    T lastType;
    const char* last;
    const char* expected;  // kind and cards, or "pass"
};

void PrintTo(const BotCase& c, std::ostream* os) {
    *os << c.name;
}

class OfflineBot : public OfflineGameTest, public ::testing::WithParamInterface<BotCase> {};

TEST_P(OfflineBot, Chooses) {
    const BotCase& c = GetParam();
    Start();
    int32_t bot = 0;
    switch (c.situation) {
        case Situation::Opening:
            Rig(0, c.hand);
            break;
        case Situation::NewTrick:
            // Seat 0 opens with 3S and the three others pass, so the lead comes back to it with
            // exactly the case's cards in hand.
            Rig(0, std::string("3S ") + c.hand);
            ASSERT_TRUE(Act(0, T::Single, "3S"));
            ASSERT_TRUE(Pass(3));
            ASSERT_TRUE(Pass(2));
            ASSERT_TRUE(Pass(1));
            break;
        case Situation::Answer:
            bot = 3;
            // KC is a spare card: after 3S and the last play, seat 0 still holds one card when the
            // bot is asked.
            Rig(0, std::string("3S ") + c.last + " KC");
            Rig(3, c.hand);
            ASSERT_TRUE(Act(0, T::Single, "3S"));
            ASSERT_TRUE(Pass(3));
            ASSERT_TRUE(Pass(2));
            ASSERT_TRUE(Pass(1));
            ASSERT_TRUE(Act(0, c.lastType, c.last, false));
            break;
    }
    // NextStep is given a hand and the game, not a seat, so the turn must really be at the bot's
    // seat for the two to match.
    ASSERT_EQ(game->ActivePlayerId(), bot);
    const auto play = ThirteenCardAI::NextStep(HandOf(bot), *game);
    // A null choice means a pass. Otherwise the text is the kind and then the cards in the play's
    // own order, so that order is compared too.
    const std::string chosen = play == nullptr ? "pass"
                                               : std::string(NameOfHandCardType(play->Type())) +
                                                     " " + Text(play->GetListCards());
    EXPECT_EQ(chosen, c.expected);
    if (play != nullptr) {
        EXPECT_TRUE(play->CheckHand());
        // On a new trick there is nothing to beat, so the check gets null and not a play left from
        // the trick before.
        EXPECT_TRUE(ThirteenCardGame::CheckRuleGame(
            *play, game->IsNewTurn() ? nullptr : game->LastTakeHandType()));
        // The action is taken in the PlayerActive phase, so the game has to be stepped into it
        // first.
        ASSERT_EQ(game->GetNextPhase(), GamePhase::PlayerActive);
        game->DoStepPhase();
        EXPECT_TRUE(game->TakeAction(1, bot, play, false)) << "the human's checks accept it too";
    }
}

// Cards in a group are held back when a free one will do. Leading from 4D 5C 6H 9S KD gives 9S,
// since the three lower cards form a straight; with 9S 9C instead no card is free and the straight
// goes. Against 8H, the hand 7C 9D JS JC gives 9D: 7C is too low and the jacks are a pair. A Four
// is spent on a Two but not on a King. Three pairs are passed even with 7S 7C 8S 8C 9S 9C in hand.
INSTANTIATE_TEST_SUITE_P(
    Cases, OfflineBot,
    ::testing::Values(
        BotCase{"opening 3S alone when it is free", Situation::Opening, "3S 5D 7C 9H JS KD 2C",
                T::None, "", "Single 3S"},
        BotCase{"opening with the straight from 3S", Situation::Opening, "3S 4D 5C 6H 9C JD KS",
                T::None, "", "Straight 3S 4D 5C 6H"},
        BotCase{"opening straight takes the top group's highest card", Situation::Opening,
                "3S 3C 4D 5H 5S 9C", T::None, "", "Straight 3S 4D 5H"},
        BotCase{"opening with the triple of 3S", Situation::Opening, "3S 3C 3D 5H 8C", T::None, "",
                "Triple 3S 3C 3D"},
        BotCase{"opening with the pair of 3S", Situation::Opening, "3S 3C 5D 7H 9S", T::None, "",
                "Pair 3S 3C"},
        BotCase{"leading the lowest free card", Situation::NewTrick, "4D 5C 6H 9S KD", T::None, "",
                "Single 9S"},
        BotCase{"leading the longest straight", Situation::NewTrick, "4D 5C 6H 7S 9S 9C", T::None,
                "", "Straight 4D 5C 6H 7S"},
        BotCase{"leading the lowest triple", Situation::NewTrick, "9S 9C 9D KS KD", T::None, "",
                "Triple 9S 9C 9D"},
        BotCase{"leading the lowest pair", Situation::NewTrick, "9S 9C KS KD", T::None, "",
                "Pair 9S 9C"},
        BotCase{"a Four against a single Two", Situation::Answer, "5S 5C 5D 5H 7C 9D", T::Single,
                "2H", "FourOfAKind 5S 5C 5D 5H"},
        BotCase{"no Four against a single King", Situation::Answer, "5S 5C 5D 5H 7C 9D", T::Single,
                "KH", "pass"},
        BotCase{"the first free single above", Situation::Answer, "7C 9D JS JC", T::Single, "8H",
                "Single 9D"},
        BotCase{"never a card of a pair for a single", Situation::Answer, "9S 9C 1D", T::Single,
                "8H", "Single 1D"},
        BotCase{"a Two against a Two", Situation::Answer, "2H 5C", T::Single, "2S", "Single 2H"},
        BotCase{"a Four against a pair of Twos", Situation::Answer, "8S 8C 8D 8H 9H", T::Pair,
                "2S 2C", "FourOfAKind 8S 8C 8D 8H"},
        BotCase{"the first pair above", Situation::Answer, "9D 9H KS KD", T::Pair, "9S 9C",
                "Pair 9D 9H"},
        BotCase{"a higher triple", Situation::Answer, "6S 6C 6D 8H", T::Triple, "5S 5C 5D",
                "Triple 6S 6C 6D"},
        BotCase{"a higher Four", Situation::Answer, "6S 6C 6D 6H", T::FourOfAKind, "5S 5C 5D 5H",
                "FourOfAKind 6S 6C 6D 6H"},
        BotCase{"the lowest straight whose top beats", Situation::Answer, "4C 5C 6C 7C",
                T::Straight, "3D 4D 5S", "Straight 4C 5C 6C"},
        BotCase{"no straight of another length", Situation::Answer, "4C 5C 6C", T::Straight,
                "3D 4D 5S 6S", "pass"},
        BotCase{"never against three pairs", Situation::Answer, "7S 7C 8S 8C 9S 9C 2D 2H",
                T::CombStraight, "4S 4C 5S 5C 6S 6C", "pass"}),
    [](const ::testing::TestParamInfo<BotCase>& info) {
        std::string name;
        for (const char* p = info.param.name; *p != '\0'; ++p) {
            // Each character other than a letter or digit becomes an underscore, so two case names
            // must differ in more than punctuation.
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    });

TEST_F(OfflineGameTest, AnEmptyHandHasNothingToLead) {
    Start();
    // 3S is the whole hand, so playing it leaves seat 0 with none.
    Rig(0, "3S");
    ASSERT_TRUE(Act(0, T::Single, "3S"));
    // The bot is asked directly, without regard to whose turn it is. It must return null instead
    // of looking for a lowest card.
    const server::Hand& empty = HandOf(0);
    EXPECT_EQ(ThirteenCardAI::NextStep(empty, *game), nullptr);
}

}  // namespace
}  // namespace krvo::test
