// The offline round state machine: the dealer's beat rule, instant wins, the turn order, the
// opening play, closing tricks, finishing, suffocation and the end of the game.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "OfflineTestSupport.h"
#include "rules/server/ThirteenCardGame.h"

namespace krvo::test {
namespace {

using T = HandCardType;
using server::PlayerActionType;

// Checks the round's rules at two levels. The beat and instant-win tables call the rule functions
// directly on built hands. The OfflineGameTest cases drive a live game instead: Start deals, Rig
// sets a seat's cards, Act and Pass submit moves and report whether they were accepted, and
// DoStepPhase carries the machine through phases that need no move. The human-answer table joins
// the two by reaching the beat rule through a real trick. Turns run 0, 3, 2, 1, so moves must be
// written in that order.
struct BeatCase {
    const char* name;
    T lastType;
    const char* last;
    T type;
    const char* play;
    bool accepted;
};

void PrintTo(const BeatCase& c, std::ostream* os) {
    *os << c.name;
}

class OfflineBeatRule : public ::testing::TestWithParam<BeatCase> {};

TEST_P(OfflineBeatRule, Decides) {
    const BeatCase& c = GetParam();
    const HandType play(c.type, Cards(c.play));
    // A mistyped play would be judged for the wrong reason, and a row expecting a refusal could
    // pass by accident, so the case stops here.
    ASSERT_TRUE(play.CheckHand()) << "the case's play is not a play";
    // None stands for an empty table. The rule takes that as a null last hand, so no HandType is
    // built from the unused card text.
    if (c.lastType == T::None) {
        EXPECT_EQ(ThirteenCardGame::CheckRuleGame(play, nullptr), c.accepted);
        return;
    }
    const HandType last(c.lastType, Cards(c.last));
    EXPECT_EQ(ThirteenCardGame::CheckRuleGame(play, &last), c.accepted);
}

// Three, four and five pairs in a row, all starting at Four. They are low on purpose: when they
// beat Twos or a Four of Nines, it is their kind and length that count, not their rank.
const char* const COMB3 = "4S 4C 5S 5C 6S 6C";
const char* const COMB4 = "4S 4C 5S 5C 6S 6C 7S 7C";
const char* const COMB5 = "4S 4C 5S 5C 6S 6C 7S 7C 8S 8C";

// The chops depend on exact lengths, so more pairs are not simply stronger. Three pairs beat a
// single Two but not a pair of Twos; four pairs beat a pair of Twos or a Four but not a single
// Two; five pairs beat none of these. Between combs either more pairs or a higher top card is
// enough: three pairs up to 9H beat four pairs up to 8S. Straights must have the same length.
INSTANTIATE_TEST_SUITE_P(
    Cases, OfflineBeatRule,
    ::testing::Values(
        BeatCase{"anything opens", T::None, "", T::Triple, "9S 9C 9D", true},
        BeatCase{"higher single", T::Single, "5S", T::Single, "5C", true},
        BeatCase{"lower single", T::Single, "5C", T::Single, "5S", false},
        BeatCase{"pair on a single", T::Single, "5S", T::Pair, "6S 6C", false},
        BeatCase{"Two on a Two", T::Single, "2S", T::Single, "2H", true},
        BeatCase{"Four on a single Two", T::Single, "2H", T::FourOfAKind, "3S 3C 3D 3H", true},
        BeatCase{"three pairs on a single Two", T::Single, "2H", T::CombStraight, COMB3, true},
        BeatCase{"four pairs on a single Two", T::Single, "2H", T::CombStraight, COMB4, false},
        BeatCase{"Four on a single Ace", T::Single, "AH", T::FourOfAKind, "3S 3C 3D 3H", false},
        BeatCase{"three pairs on a single Ace", T::Single, "AH", T::CombStraight, COMB3, false},
        BeatCase{"higher pair", T::Pair, "9S 9C", T::Pair, "9D 9H", true},
        BeatCase{"Four on a pair of Twos", T::Pair, "2S 2C", T::FourOfAKind, "3S 3C 3D 3H", true},
        BeatCase{"four pairs on a pair of Twos", T::Pair, "2S 2C", T::CombStraight, COMB4, true},
        BeatCase{"three pairs on a pair of Twos", T::Pair, "2S 2C", T::CombStraight, COMB3, false},
        BeatCase{"five pairs on a pair of Twos", T::Pair, "2S 2C", T::CombStraight, COMB5, false},
        BeatCase{"Four on a pair of Aces", T::Pair, "AS AC", T::FourOfAKind, "3S 3C 3D 3H", false},
        BeatCase{"higher triple", T::Triple, "5S 5C 5D", T::Triple, "6S 6C 6D", true},
        BeatCase{"Four on a triple of Twos", T::Triple, "2S 2C 2D", T::FourOfAKind, "3S 3C 3D 3H",
                 false},
        BeatCase{"four pairs on a triple of Twos", T::Triple, "2S 2C 2D", T::CombStraight, COMB4,
                 false},
        BeatCase{"higher Four", T::FourOfAKind, "5S 5C 5D 5H", T::FourOfAKind, "6S 6C 6D 6H", true},
        BeatCase{"four pairs on a Four", T::FourOfAKind, "9S 9C 9D 9H", T::CombStraight, COMB4,
                 true},
        BeatCase{"three pairs on a Four", T::FourOfAKind, "9S 9C 9D 9H", T::CombStraight, COMB3,
                 false},
        BeatCase{"five pairs on a Four", T::FourOfAKind, "9S 9C 9D 9H", T::CombStraight, COMB5,
                 false},
        BeatCase{"higher straight of one length", T::Straight, "3S 4S 5S", T::Straight, "4C 5C 6C",
                 true},
        BeatCase{"same ranks, higher top suit", T::Straight, "3S 4S 5S", T::Straight, "3C 4C 5C",
                 true},
        BeatCase{"lower straight", T::Straight, "4S 5S 6D", T::Straight, "3H 4H 5H", false},
        BeatCase{"longer straight", T::Straight, "3S 4S 5S", T::Straight, "4C 5C 6C 7C", false},
        BeatCase{"three pairs topped by 9H on four pairs topped by 8S", T::CombStraight,
                 "5S 5C 6S 6C 7S 7C 8C 8S", T::CombStraight, "7D 7H 8D 8H 9S 9H", true},
        BeatCase{"longer comb, lower top", T::CombStraight, "9S 9C 1S 1C JS JC", T::CombStraight,
                 COMB4, true},
        BeatCase{"shorter comb, lower top", T::CombStraight, "9S 9C 1S 1C JS JC QS QC",
                 T::CombStraight, COMB3, false},
        BeatCase{"five pairs can be beaten", T::CombStraight, COMB5, T::CombStraight,
                 "5D 5H 6D 6H 7D 7H 8D 8H 9S 9C", true},
        BeatCase{"Four on three pairs", T::CombStraight, COMB3, T::FourOfAKind, "9S 9C 9D 9H",
                 false},
        BeatCase{"nothing beats six pairs", T::SixOfAPair, "3S 3C 4S 4C 5S 5C 7S 7C 9S 9C KS KC",
                 T::FourOfAKind, "2S 2C 2D 2H", false}),
    [](const ::testing::TestParamInfo<BeatCase>& info) {
        // Each space or punctuation mark becomes one underscore, so "higher pair" turns into
        // higher_pair. Two cases that differ only in punctuation would get the same name, which
        // GoogleTest rejects.
        std::string name;
        for (const char* p = info.param.name; *p != '\0'; ++p) {
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    });

// The same cards can win or not depending on threeSpadeRound, so the flag is part of the case and
// some hands appear twice with both values.
struct FirstWinCase {
    const char* name;
    const char* hand;
    bool threeSpadeRound;
    const char* expected;  // kind and cards, or "none"
};

void PrintTo(const FirstWinCase& c, std::ostream* os) {
    *os << c.name;
}

class OfflineInstantWin : public ::testing::TestWithParam<FirstWinCase> {
protected:
    // The log echo is off only while a case runs, and the destructor restores it after failures
    // too.
    OfflineInstantWin() { engine::Log::SetEcho(false); }
    ~OfflineInstantWin() override { engine::Log::SetEcho(true); }
};

// No game is started. The hand and the flag go straight to GetFirstWin, which keeps dealing and
// turn order out of the result.
TEST_P(OfflineInstantWin, Finds) {
    const FirstWinCase& c = GetParam();
    server::Hand hand(1, true);
    hand.AddHand(Cards(c.hand));
    const auto win = ThirteenCardGame::GetFirstWin(hand, c.threeSpadeRound);
    // The text holds the cards in the order the winning play lists them, which may differ from the
    // deal: three pairs dealt as "5S 5C" are expected to end in "5C 5S".
    const std::string found = win == nullptr ? "none"
                                             : std::string(NameOfHandCardType(win->Type())) + " " +
                                                   Text(win->GetListCards());
    EXPECT_EQ(found, c.expected);
}

// Four Twos, five pairs in a row, six pairs and Three to Ace win with the flag off. Four Threes
// and three pairs from Three win only with it on, and the three pairs must include 3S itself, so
// 3C 3D 4S 4C 5S 5C gives "none". The ordinary hand has three pairs too, but 3, 7 and Q are not in
// a row.
INSTANTIATE_TEST_SUITE_P(
    Cases, OfflineInstantWin,
    ::testing::Values(
        FirstWinCase{"Four of Threes opening", "3S 3C 3D 3H 5S 7D 9C JH KS", true,
                     "FourOfAKind 3S 3C 3D 3H"},
        FirstWinCase{"Four of Threes later", "3S 3C 3D 3H 5S 7D 9C JH KS", false, "none"},
        FirstWinCase{"Four of Twos in any round", "2S 2C 2D 2H 5S 7D 9C", false,
                     "FourOfAKind 2S 2C 2D 2H"},
        FirstWinCase{"three pairs from 3S opening", "3S 3C 4S 4C 5S 5C 9D JH", true,
                     "CombStraight 3S 3C 4S 4C 5C 5S"},
        FirstWinCase{"three pairs from 3S later", "3S 3C 4S 4C 5S 5C 9D JH", false, "none"},
        FirstWinCase{"three pairs of Threes without 3S", "3C 3D 4S 4C 5S 5C 9D JH", true, "none"},
        FirstWinCase{"five pairs in a row", "5S 5C 6S 6C 7S 7C 8S 8C 9S 9C JH", false,
                     "CombStraight 5S 5C 6S 6C 7S 7C 8S 8C 9C 9S"},
        FirstWinCase{"six pairs", "3S 3C 5S 5C 7S 7C 9S 9C JS JC KS KC 2H", false,
                     "SixOfAPair 3S 3C 5S 5C 7S 7C 9S 9C JS JC KS KC"},
        FirstWinCase{"Three to Ace", "3S 4S 5S 6S 7S 8S 9S 1S JS QS KS AS 2H", false,
                     "Straight 3S 4S 5S 6S 7S 8S 9S 1S JS QS KS AS"},
        FirstWinCase{"an ordinary hand", "3S 3C 4D 5H 7S 7C 9D 1H QS QC AS 2D 6D", true, "none"}),
    [](const ::testing::TestParamInfo<FirstWinCase>& info) {
        std::string name;
        for (const char* p = info.param.name; *p != '\0'; ++p) {
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    });

// The next seat is one lower, and seat 0 wraps round to 3. The move sequences in the tests below
// depend on this.
TEST_F(OfflineGameTest, TheTurnGoesZeroThreeTwoOne) {
    Start();
    EXPECT_EQ(game->GetNextActivePlayer(0, false), 3);
    EXPECT_EQ(game->GetNextActivePlayer(3, false), 2);
    EXPECT_EQ(game->GetNextActivePlayer(2, false), 1);
    EXPECT_EQ(game->GetNextActivePlayer(1, false), 0);
}

TEST_F(OfflineGameTest, TheOpeningPlayMustHoldThreeOfSpades) {
    Start();
    EXPECT_EQ(game->ActivePlayerId(), 0);
    EXPECT_TRUE(game->HasThreeSpade());
    // The cards are set after Start, when seat 0 is already the opener, so this changes what it
    // can play and not whose turn it is.
    Rig(0, "3S 4S 5S 6S 9C");
    // The straight is held and well formed, so the missing 3S is the only reason to refuse it.
    EXPECT_FALSE(Act(0, T::Straight, "4S 5S 6S"));
    // The opener may not pass, so taking is the only action on offer, and the refused straight has
    // not changed that.
    EXPECT_EQ(game->GetAvailablePlayerActions(),
              std::vector<PlayerActionType>{PlayerActionType::Take});
    EXPECT_FALSE(Pass(0));
    EXPECT_TRUE(Act(0, T::Single, "3S"));
    EXPECT_FALSE(game->HasThreeSpade());
    EXPECT_EQ(game->ActivePlayerId(), 3);
    // This step opens seat 3's turn. There is now a card to beat, so passing is offered next to
    // taking.
    game->DoStepPhase();
    EXPECT_EQ(game->GetAvailablePlayerActions(),
              (std::vector<PlayerActionType>{PlayerActionType::Pass, PlayerActionType::Take}));
}

TEST_F(OfflineGameTest, AnActionOutOfTurnIsRefused) {
    Start();
    game->DoStepPhase();
    // Calls TakeAction directly while seat 0 is active, with a single that would beat nothing
    // illegal in itself; only the turn is wrong.
    EXPECT_FALSE(game->TakeAction(1, 3, std::make_shared<HandType>(T::Single, Cards("5C")), true));
    EXPECT_EQ(game->GetNextPhase(), GamePhase::PlayerActive);
}

// Seats 3 and 1 pass early and are out for the rest of the trick. When seat 2 passes as well,
// nobody is left to answer the 9C, and its owner leads again.
TEST_F(OfflineGameTest, PassedSeatsAreSkippedUntilTheLastTakerLeads) {
    Start();
    Rig(0, "3S 9C KD");
    Rig(3, "6S 8D");
    Rig(2, "5S 7H");
    Rig(1, "4S 8C");
    ASSERT_TRUE(Act(0, T::Single, "3S"));
    ASSERT_TRUE(Pass(3));
    ASSERT_TRUE(Act(2, T::Single, "5S"));
    ASSERT_TRUE(Pass(1));
    ASSERT_TRUE(Act(0, T::Single, "9C"));
    // Seat 3 comes right after seat 0 but has passed, so the turn goes on to seat 2.
    EXPECT_EQ(game->ActivePlayerId(), 2) << "seat 3 passed in this trick";
    EXPECT_FALSE(game->IsNewTurn());
    ASSERT_TRUE(Pass(2));
    EXPECT_EQ(game->ActivePlayerId(), 0);
    EXPECT_TRUE(game->IsNewTurn());
    EXPECT_FALSE(Pass(0)) << "no pass on a new trick";
}

// Seat 0 wins the first trick with 3S and then leads its last card. The trick stays open after it
// has finished, and the other three still get their turn to answer.
TEST_F(OfflineGameTest, WhenTheLastTakerHasFinishedTheNextSeatLeads) {
    Start();
    Rig(0, "3S 9C");
    Rig(3, "4D 8D");
    Rig(2, "5D 7H");
    Rig(1, "6D 8C");
    ASSERT_TRUE(Act(0, T::Single, "3S"));
    ASSERT_TRUE(Pass(3));
    ASSERT_TRUE(Pass(2));
    ASSERT_TRUE(Pass(1));
    ASSERT_TRUE(Act(0, T::Single, "9C"));
    EXPECT_TRUE(game->HasEndPlayer(0));
    EXPECT_EQ(game->GetPlayerResults()[0], ResultType::Win);
    ASSERT_TRUE(Pass(3));
    ASSERT_TRUE(Pass(2));
    ASSERT_TRUE(Pass(1));
    // The lead would belong to seat 0, which has no cards left, so it moves to the next seat in
    // turn order, 3.
    EXPECT_EQ(game->ActivePlayerId(), 3);
    EXPECT_TRUE(game->IsNewTurn());
}

// Separates a seat that merely loses from one that never got rid of a card. Seat 2 empties its
// hand in three plays: eleven cards, then 2S, then 2H, which makes 13.
TEST_F(OfflineGameTest, SeatsStillHoldingThirteenCardsAreSuffocated) {
    Start({SUFFOCATE_DEAL});
    ASSERT_EQ(game->ActivePlayerId(), 2);
    ASSERT_TRUE(Act(2, T::Straight, "3S 4S 5S 6S 7S 8S 9S 1S JS QS KS"));
    // The passes follow the turn order from seat 2: first 1, then 0, then 3.
    ASSERT_TRUE(Pass(1));
    ASSERT_TRUE(Pass(0));
    ASSERT_TRUE(Pass(3));
    ASSERT_TRUE(Act(2, T::Single, "2S"));
    ASSERT_TRUE(Pass(1));
    // This one card brings seat 0 down to twelve, so it ends as Lose, while seats 1 and 3 still
    // hold thirteen and are suffocated.
    ASSERT_TRUE(Act(0, T::Single, "2D"));
    ASSERT_TRUE(Pass(3));
    ASSERT_TRUE(Act(2, T::Single, "2H"));
    EXPECT_EQ(game->GetPlayerResults(),
              (std::array<ResultType, 4>{ResultType::Lose, ResultType::Suffocate, ResultType::Win,
                                         ResultType::Suffocate}));
    EXPECT_TRUE(game->IsEndRound()) << "only seat 0 is left playing";
    EXPECT_EQ(game->WinPlayerId(), 2);
    EXPECT_EQ(game->GetNextPhase(), GamePhase::RoundEnd);
}

// No move is made here. The deal itself settles the results, and the next phase is already
// RoundEnd.
TEST_F(OfflineGameTest, AFourOfTwosWinsAtTheDeal) {
    Start({FOUR_TWOS_DEAL});
    EXPECT_EQ(game->GetPlayerResults(),
              (std::array<ResultType, 4>{ResultType::Lose, ResultType::Lose, ResultType::WhiteWin,
                                         ResultType::Lose}));
    // This check is fatal because the next line dereferences the pointer.
    ASSERT_NE(game->FirstWinHandType(), nullptr);
    EXPECT_EQ(Text(game->FirstWinHandType()->GetListCards()), "2S 2C 2D 2H");
    EXPECT_EQ(Text(game->GetSpecialCards(2)), "2S 2C 2D 2H");
    EXPECT_EQ(game->WinPlayerId(), 2);
    EXPECT_EQ(game->GetNextPhase(), GamePhase::RoundEnd);
}

TEST_F(OfflineGameTest, TheRoundAfterAnInstantWinOpensWithThreeOfSpades) {
    // The second deal is used for the second round. Seat 2 wins the first and seat 0 holds 3S in
    // the second, so the two possible openers are different seats.
    Start({FOUR_TWOS_DEAL, BASE_DEAL});
    game->DoStepPhase();  // RoundEnd
    game->DoStepPhase();  // RoundStart
    game->DoStepPhase();  // DealCard
    EXPECT_EQ(game->GetNextPhase(), GamePhase::PlayerActive);
    EXPECT_EQ(game->ActivePlayerId(), 0) << "the holder of 3S, not the last winner (2)";
    EXPECT_TRUE(game->HasThreeSpade());
}

// The hands are sized so that the seats finish in a known order: 3 with its only card, then 0,
// then 2. The first to finish is the round's winner and opens the next round.
TEST_F(OfflineGameTest, TheRoundAfterAPlayedRoundOpensWithItsWinner) {
    Start();
    Rig(0, "3S KD");
    Rig(3, "4D");
    Rig(2, "5D 7H");
    Rig(1, "6D 8C");
    ASSERT_TRUE(Act(0, T::Single, "3S"));
    ASSERT_TRUE(Act(3, T::Single, "4D"));
    ASSERT_TRUE(Act(2, T::Single, "5D"));
    ASSERT_TRUE(Act(1, T::Single, "6D"));
    // Seat 0 finishes here, and its KD still has to be answered by seats 2 and 1.
    ASSERT_TRUE(Act(0, T::Single, "KD"));
    ASSERT_TRUE(Pass(2)) << "seat 3 has finished and is skipped";
    ASSERT_TRUE(Pass(1));
    // Both remaining seats have passed. Seats 0 and 3 have finished, so the lead goes to seat 2.
    ASSERT_TRUE(game->IsNewTurn());
    // Seat 2 plays its last card and only seat 1 still holds any, which ends the round.
    ASSERT_TRUE(Act(2, T::Single, "7H"));
    ASSERT_EQ(game->GetNextPhase(), GamePhase::RoundEnd);
    EXPECT_EQ(game->GetWinPlayers(), (std::vector<int32_t>{3, 0, 2}));
    EXPECT_EQ(game->WinPlayerId(), 3);
    game->DoStepPhase();  // RoundEnd
    game->DoStepPhase();  // RoundStart
    game->DoStepPhase();  // DealCard
    // After a played round the 3S rule is off, so the opener is free to lead any play.
    EXPECT_FALSE(game->HasThreeSpade());
    EXPECT_EQ(game->ActivePlayerId(), 3) << "the last winner, not the holder of 3S (0)";
    EXPECT_EQ(game->DealPlayerId(), 3);
}

// Describes one trick: seat 0 leads the last cards, and seat 3 replies with the answer.
struct AnswerCase {
    const char* name;
    T lastType;
    const char* last;
    T type;
    const char* answer;
    bool accepted;
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the live game fixture with the table parameter, so each row gets its own game.
class OfflineHumanAnswer : public OfflineGameTest,
                           public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(OfflineHumanAnswer, IsCheckedAgainstTheLastTake) {
    const AnswerCase& c = GetParam();
    Start();
    // Seat 0 needs 3S for the opening, the cards to be beaten for its second lead, and KH so that
    // it does not finish with that lead.
    Rig(0, std::string("3S ") + c.last + " KH");
    // The spare 9H keeps seat 3 in the round after an accepted answer, so the phase checked below
    // is not a round end.
    Rig(3, std::string(c.answer) + " 9H");
    // The opening single and three passes give seat 0 a fresh trick, in which it may lead any
    // type. Without them the rows with pairs and triples could not be set up.
    ASSERT_TRUE(Act(0, T::Single, "3S"));
    ASSERT_TRUE(Pass(3));
    ASSERT_TRUE(Pass(2));
    ASSERT_TRUE(Pass(1));
    ASSERT_TRUE(Act(0, c.lastType, c.last));
    EXPECT_EQ(Act(3, c.type, c.answer), c.accepted);
    // An accepted answer moves the machine to PlayerAction. A refused one leaves it in
    // PlayerActive, with the turn still open.
    EXPECT_EQ(game->GetCurrentPhase(),
              c.accepted ? GamePhase::PlayerAction : GamePhase::PlayerActive);
}

// The first four rows repeat results of the beat table through the live game. The last two are
// refused for different reasons: QH is too low for KD, and AS 2H is no pair at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, OfflineHumanAnswer,
    ::testing::Values(AnswerCase{"three pairs on a pair of Twos", T::Pair, "2S 2C", T::CombStraight,
                                 COMB3, false},
                      AnswerCase{"four pairs on a pair of Twos", T::Pair, "2S 2C", T::CombStraight,
                                 COMB4, true},
                      AnswerCase{"a Four on a pair of Twos", T::Pair, "2S 2C", T::FourOfAKind,
                                 "8S 8C 8D 8H", true},
                      AnswerCase{"a Four on a triple of Twos", T::Triple, "2S 2C 2D",
                                 T::FourOfAKind, "8S 8C 8D 8H", false},
                      AnswerCase{"a weaker single", T::Single, "KD", T::Single, "QH", false},
                      AnswerCase{"a broken pair", T::Single, "KD", T::Pair, "AS 2H", false}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) {
        // The row's name serves as the test name, so "a weaker single" is listed as
        // a_weaker_single.
        std::string name;
        for (const char* p = info.param.name; *p != '\0'; ++p) {
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    });

TEST_F(OfflineGameTest, TheGameEndsAfterTheFifthRound) {
    // With this deal each round is won at once, so the loop can step through the game without any
    // moves.
    Start({FOUR_TWOS_DEAL});
    for (int32_t round = 1; round <= 5; ++round) {
        ASSERT_EQ(game->NumberGame(), round);
        ASSERT_EQ(game->GetNextPhase(), GamePhase::RoundEnd);
        game->DoStepPhase();
        // Rounds 1 to 4 need two more steps, one for RoundStart and one for the deal, to reach the
        // next round's end. After round 5 there is no new start, and stepping on here would skip
        // the check below.
        if (round < 5) {
            ASSERT_EQ(game->GetNextPhase(), GamePhase::RoundStart);
            game->DoStepPhase();
            game->DoStepPhase();
        }
    }
    EXPECT_EQ(game->GetNextPhase(), GamePhase::GameEnd);
    game->DoStepPhase();
    // The second step shows that GameEnd is final: the phase stays, and no sixth round is counted.
    game->DoStepPhase();
    EXPECT_EQ(game->GetCurrentPhase(), GamePhase::GameEnd);
    EXPECT_EQ(game->NumberGame(), 5);
}

}  // namespace
}  // namespace krvo::test
