// The offline dealer's scoring: the price of beaten plays, chops paid when a bomb holds the
// trick, round results, dead-hand penalties, and that records are taken once.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "OfflineTestSupport.h"
#include "rules/server/ScoreHelper.h"
#include "rules/server/ThirteenCardGame.h"

namespace krvo::test {
namespace {

using T = HandCardType;
using server::ScoreHelper;
using server::ScoreType;

// Test names may hold only letters, digits and underscores, so each other character becomes one
// underscore: "win, suffocate, lose, lose" gives "win__suffocate__lose__lose". Two case names in
// one suite must still differ after this, or registration fails.
std::string CaseName(const char* text) {
    std::string name;
    for (const char* p = text; *p != '\0'; ++p) {
        // std::isalnum is undefined for a negative value, which a plain char above 127 can be,
        // hence the cast.
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    }
    return name;
}

// One play and its price. The type is stated by the case, not worked out from the cards, and a
// value of 0 means that beating the play costs nothing.
struct CutCase {
    const char* name;
    T type;
    const char* cards;
    float value;
};

// GoogleTest finds this through the argument's namespace and uses it in failure output; without it
// a parameter is shown as raw bytes.
void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.name;
}

class OfflineChopValue : public ::testing::TestWithParam<CutCase> {};

TEST_P(OfflineChopValue, Prices) {
    const CutCase& c = GetParam();
    const HandType play(c.type, Cards(c.cards));
    EXPECT_FLOAT_EQ(ThirteenCardGame::CalScoreCut(&play), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OfflineChopValue,
    ::testing::Values(CutCase{"red Two", T::Single, "2H", 1.0F},
                      CutCase{"black Two", T::Single, "2S", 0.5F},
                      CutCase{"pair of a black and a red Two", T::Pair, "2S 2D", 1.5F},
                      CutCase{"triple of Twos", T::Triple, "2S 2C 2H", 2.0F},
                      CutCase{"Four of Twos", T::FourOfAKind, "2S 2C 2D 2H", 3.0F},
                      CutCase{"Four", T::FourOfAKind, "9S 9C 9D 9H", 1.5F},
                      CutCase{"three pairs", T::CombStraight, "4S 4C 5S 5C 6S 6C", 1.0F},
                      CutCase{"four pairs", T::CombStraight, "4S 4C 5S 5C 6S 6C 7S 7C", 2.0F},
                      CutCase{"five pairs", T::CombStraight, "4S 4C 5S 5C 6S 6C 7S 7C 8S 8C", 0.0F},
                      CutCase{"an Ace", T::Single, "AH", 0.0F},
                      CutCase{"a straight", T::Straight, "3S 4S 5S", 0.0F}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return CaseName(info.param.name); });

TEST(OfflinePriceTable, HoldsThePrices) {
    EXPECT_FLOAT_EQ(ScoreHelper::GetScore(ScoreType::RedTwo), 1.0F);
    EXPECT_FLOAT_EQ(ScoreHelper::GetScore(ScoreType::BlackTwo), 0.5F);
    EXPECT_FLOAT_EQ(ScoreHelper::GetScore(ScoreType::ThreeOfComboStraight), 1.0F);
    EXPECT_FLOAT_EQ(ScoreHelper::GetScore(ScoreType::FourOfComboStraight), 2.0F);
    EXPECT_FLOAT_EQ(ScoreHelper::GetScore(ScoreType::FourOfAKind), 1.5F);
    // A value outside the enum must yield 0 rather than fail.
    EXPECT_FLOAT_EQ(ScoreHelper::GetScore(static_cast<ScoreType>(9)), 0.0F);
    // Result prices are positive amounts. The minus sign a loser shows in a record is put on when
    // the record is built.
    EXPECT_FLOAT_EQ(ScoreHelper::GetScore(ResultType::Lose), 1.0F);
    EXPECT_FLOAT_EQ(ScoreHelper::GetScore(ResultType::Suffocate), 0.5F);
    EXPECT_FLOAT_EQ(ScoreHelper::GetScore(ResultType::Win), 0.0F);
    EXPECT_FLOAT_EQ(ScoreHelper::GetScore(ResultType::None), 0.0F);
}

// One action of a script; T::None is a pass.
struct Move {
    // The turn passes downward, 0, 3, 2, 1, so moves have to be listed in that order. Seats that
    // are out of cards are skipped.
    int32_t seat;
    T type;
    const char* cards;
};

struct ScriptCase {
    const char* name;
    std::array<const char*, 4> hands;  // rigged over BASE_DEAL, where seat 0 holds 3S
    std::vector<Move> moves;
    GamePhase after;      // the phase the script leads to; its step is run before reading
    const char* records;  // the pending records then, " / " between records
    int32_t specialSeat;  // a seat whose special cards are checked, or -1
    const char* special;
};

void PrintTo(const ScriptCase& c, std::ostream* os) {
    *os << c.name;
}

// OfflineGameTest is already a test fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class OfflineScoring : public OfflineGameTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(OfflineScoring, Records) {
    const ScriptCase& c = GetParam();
    Start();
    // Start has already run the deal, so rigging changes only what the seats hold from here on.
    // Each script lets seat 0 open with a play that contains 3S, as an opening play checked as a
    // person's must hold the lowest card dealt.
    for (int32_t seat = 0; seat < 4; ++seat) {
        Rig(seat, c.hands[static_cast<std::size_t>(seat)]);
    }
    for (const Move& move : c.moves) {
        const bool accepted =
            move.type == T::None ? Pass(move.seat) : Act(move.seat, move.type, move.cards);
        // Stops at the first refused move, because the later ones would run against a different
        // turn and table.
        ASSERT_TRUE(accepted) << "seat " << move.seat << " " << move.cards;
    }
    // The phase is compared while it is still pending. The step after it runs that phase, which is
    // what makes a round's records available.
    ASSERT_EQ(game->GetNextPhase(), c.after);
    game->DoStepPhase();
    std::string records;
    for (const auto& record : game->GetPlayerScore()) {
        // A record only moves points between seats, so its four values must cancel out. The prices
        // here are multiples of 0.5, which floats hold exactly, so the strict comparison with zero
        // is sound.
        float sum = 0;
        for (float value : record) {
            sum += value;
        }
        EXPECT_FLOAT_EQ(sum, 0.0F) << Text(record);
        records += (records.empty() ? "" : " / ") + Text(record);
    }
    EXPECT_EQ(records, c.records);
    // The loop's call above emptied the pending list, which is why the text is gathered in that
    // single pass.
    EXPECT_TRUE(game->GetPlayerScore().empty()) << "records are taken once";
    if (c.specialSeat >= 0) {
        EXPECT_EQ(Text(game->GetSpecialCards(c.specialSeat)), c.special);
    }
}

const char* const COMB3 = "4S 4C 5S 5C 6S 6C";
// Uses up 3S so that the next trick can start with the Twos a script is about.
const Move OPEN = {0, T::Single, "3S"};

// In the chain of chops, the pair of Twos is worth 1.5 and the Four that beat it 1.5; seat 3,
// whose Four was beaten last, pays the whole 3.0 to seat 2, and seat 0 pays nothing. At a round's
// end the first record holds the results and the second the cards left in hand: 2S 2H 9S 9C 9D 9H
// cost 0.5 + 1.0 + 1.5 = 3.0, paid to seat 1 for its 5D. Playing 6C leaves only two linked pairs,
// which cost 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, OfflineScoring,
    ::testing::Values(
        ScriptCase{"a red Two chopped by three pairs that hold the trick",
                   {"3S 2H 9C", "6D 8C", "5D 7H", "4S 4C 5S 5C 6S 6C 9H"},
                   {OPEN,
                    {3, T::None, ""},
                    {2, T::None, ""},
                    {1, T::None, ""},
                    {0, T::Single, "2H"},
                    {3, T::CombStraight, COMB3},
                    {2, T::None, ""},
                    {1, T::None, ""},
                    {0, T::None, ""}},
                   GamePhase::ShowResult,
                   "-1.0 0.0 0.0 1.0",
                   -1,
                   ""},
        ScriptCase{"a black Two beaten by a red Two costs nothing",
                   {"3S 2S 9C", "6D 8C", "5D 7H", "2H 9H"},
                   {OPEN,
                    {3, T::None, ""},
                    {2, T::None, ""},
                    {1, T::None, ""},
                    {0, T::Single, "2S"},
                    {3, T::Single, "2H"},
                    {2, T::None, ""},
                    {1, T::None, ""},
                    {0, T::None, ""}},
                   GamePhase::PlayerActive,
                   "",
                   -1,
                   ""},
        ScriptCase{"chops add up and the last loser pays the last winner",
                   {"3S 2S 2D 9C", "6D 8C", "9S 9D 1S 1D JS JD QS QD KC", "7S 7C 7D 7H 1C"},
                   {OPEN,
                    {3, T::None, ""},
                    {2, T::None, ""},
                    {1, T::None, ""},
                    {0, T::Pair, "2S 2D"},
                    {3, T::FourOfAKind, "7S 7C 7D 7H"},
                    {2, T::CombStraight, "9S 9D 1S 1D JS JD QS QD"},
                    {1, T::None, ""},
                    {0, T::None, ""},
                    {3, T::None, ""}},
                   GamePhase::ShowResult,
                   "0.0 0.0 3.0 -3.0",
                   -1,
                   ""},
        ScriptCase{"win, suffocate, lose, lose",
                   {"3S 4S 5S", "3H 4H 5H 6H 7H 8H 9H 1H JH QH KH AH KD", "9D 1D", "6C 7C 8C 9C"},
                   {{0, T::Straight, "3S 4S 5S"},
                    {3, T::Straight, "6C 7C 8C"},
                    {2, T::None, ""},
                    {3, T::Single, "9C"}},
                   GamePhase::RoundEnd,
                   "2.5 -0.5 -1.0 -1.0 / 0.0 0.0 0.0 0.0",
                   1,
                   ""},
        ScriptCase{"Twos and a Four left in hand pay the last taker",
                   {"3S", "5D", "4D", "2S 2H 9S 9C 9D 9H"},
                   {OPEN, {3, T::None, ""}, {2, T::Single, "4D"}, {1, T::Single, "5D"}},
                   GamePhase::RoundEnd,
                   "3.0 -1.0 -1.0 -1.0 / 0.0 3.0 0.0 -3.0",
                   3,
                   "2S 2H 9S 9C 9D 9H"},
        ScriptCase{"three pairs left in hand pay the last taker",
                   {"3S 7D", "JD", "1S", "4S 4C 5S 5C 6S 6C 9H"},
                   {OPEN,
                    {3, T::Single, "9H"},
                    {2, T::Single, "1S"},
                    {1, T::Single, "JD"},
                    {0, T::None, ""},
                    {3, T::None, ""},
                    {0, T::Single, "7D"}},
                   GamePhase::RoundEnd,
                   "-1.0 -1.0 3.0 -1.0 / 1.0 0.0 0.0 -1.0",
                   3,
                   "4S 4C 5S 5C 6C 6S"},
        ScriptCase{"three pairs broken by a played card no longer pay",
                   {"3S 7D", "JD", "1S", "4S 4C 5S 5C 6S 6C 9H"},
                   {OPEN,
                    {3, T::Single, "6C"},
                    {2, T::Single, "1S"},
                    {1, T::Single, "JD"},
                    {0, T::None, ""},
                    {3, T::None, ""},
                    {0, T::Single, "7D"}},
                   GamePhase::RoundEnd,
                   "-1.0 -1.0 3.0 -1.0 / 0.0 0.0 0.0 0.0",
                   3,
                   ""}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return CaseName(info.param.name); });

// The deal leads straight to RoundEnd, so a single step produces the record. Seat 2 takes 1.0 from
// each of the other three, and no second record for cards left in hand follows.
TEST_F(OfflineGameTest, AnInstantWinRoundHasOnlyTheResultsRecord) {
    Start({FOUR_TWOS_DEAL});
    game->DoStepPhase();
    const auto records = game->GetPlayerScore();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(Text(records[0]), "-1.0 -1.0 3.0 -1.0");
}

// Seats 0, 3 and 2 each go out with their only play, leaving seat 1 alone. The round therefore
// ends before the passes that would settle the trick, with the 1.0 for the red Two still pending.
TEST_F(OfflineGameTest, AChopPendingWhenTheRoundEndsIsNotPaidInTheNextRound) {
    Start();
    Rig(0, "3S");
    Rig(3, "2H");
    Rig(2, "4S 4C 5S 5C 6S 6C");
    Rig(1, "5D 6D");
    ASSERT_TRUE(Act(0, T::Single, "3S"));
    ASSERT_TRUE(Act(3, T::Single, "2H"));
    ASSERT_TRUE(Act(2, T::CombStraight, "4S 4C 5S 5C 6S 6C"));
    ASSERT_EQ(game->GetNextPhase(), GamePhase::RoundEnd);
    EXPECT_FLOAT_EQ(game->PendingScoreCut(), 1.0F);
    game->DoStepPhase();  // RoundEnd
    // The two records are the results and the cards left in hand; a paid chop would have made a
    // third.
    EXPECT_EQ(game->GetPlayerScore().size(), 2u);
    // The pending amount is gone once RoundStart has run; if it stayed, the first trick of the new
    // round could pay for a Two of the old one.
    game->DoStepPhase();  // RoundStart
    EXPECT_FLOAT_EQ(game->PendingScoreCut(), 0.0F);
}

}  // namespace
}  // namespace krvo::test
