// The rule engine as the local server's tables use it: any seats in play (two to four), any
// mix of bots and people, the three game types, and the bot's plays checked as a person's.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "platform/engine/Log.h"
#include "rules/CardHelper.h"
#include "rules/CardStorage.h"
#include "rules/HandTypeHelper.h"
#include "rules/server/GameRules.h"
#include "rules/server/ScoreHelper.h"
#include "rules/server/ThirteenCardAI.h"
#include "rules/server/ThirteenCardGame.h"

namespace krvo::test {
namespace {

using server::GamePhase;
using server::GameRules;
using server::PlayerActionType;
using server::ResultType;
using server::ThirteenCardAI;
using server::ThirteenCardGame;

// What one round left behind, sorted by the phase that produced it: chops come from ShowResult,
// results is the first record of RoundEnd and dead the ones after it. plays counts each accepted
// action, passes included.
struct BotRun {
    std::vector<ThirteenCardGame::ScoreRecord> chops, results, dead;
    std::array<ResultType, 4> lastResults{};
    std::array<int32_t, 4> cardsLeft{};
    int32_t plays = 0;
    bool instantWin = false;
};

// A draw source that makes the deck's own swap shuffle produce one order of the seed, whatever
// order the shared dealing list was left in: each draw names where the wanted card now is.
CardHelper::RandomIndex SeededDeck(uint64_t seed) {
    // The order depends on the seed alone, because it starts from the deck's own list and not from
    // the shared one that earlier games have rearranged.
    CardList order = CardStorage::Instance().Desk();
    std::mt19937_64 random(seed);
    std::shuffle(order.begin(), order.end(), random);
    // This call is made to get the address of the shared dealing list. Its draws are 0, 1, 2 and
    // so on, so each card is swapped with itself and the list stays as it was.
    CardList* live = &CardStorage::Instance().GetShuffleCard(
        [next = std::size_t{0}](std::size_t bound) mutable { return next++ % bound; });
    return [order, live, calls = std::size_t{0}](std::size_t bound) mutable {
        // The bound is the same for each draw of a shuffle, so the remainder is the position being
        // filled, and after a full pass the same order is built again.
        const std::size_t i = calls % bound;
        ++calls;
        // Positions before i are settled, so the wanted card is at i or later. If it now lies at
        // 40 while i is 3, returning 40 makes the swap bring it to 3.
        for (std::size_t j = i; j < live->size(); ++j) {
            if ((*live)[j] == order[i]) {
                return j;
            }
        }
        return i;
    };
}

// Plays one round with a bot in every seat in play, each play offered as a person's (checked).
BotRun PlayRound(const GameRules& rules, const ThirteenCardGame::SeatFlags& inPlay, uint64_t seed) {
    ThirteenCardGame game(SeededDeck(seed));
    // These flags mark which seats are bots, not which are in play; StartGame gets the latter. The
    // rules and the number of rounds are set before the start.
    game.InitGame(ThirteenCardGame::SeatFlags{true, true, true, true});
    game.SetRules(rules);
    game.SetNumberOfRound(1);
    game.StartGame(inPlay);
    BotRun run;
    // Bounds the number of steps, so a game that stops making progress fails the test instead of
    // hanging it.
    for (int32_t guard = 0; guard < 3000; ++guard) {
        game.DoStepPhase();
        // After a step the current phase is the one that has just run, so each branch below reads
        // the state that phase left.
        const GamePhase phase = game.GetCurrentPhase();
        if (phase == GamePhase::DealCard) {
            for (int32_t seat = 0; seat < 4; ++seat) {
                EXPECT_EQ(game.GetHandByPlayerId(seat)->GetNumberCard(), inPlay[seat] ? 13 : 0);
            }
            // An instant win skips play: the phase after the deal is already RoundEnd, and there
            // is no opening card to check.
            if (game.GetNextPhase() == GamePhase::RoundEnd) {
                run.instantWin = true;
            } else {
                const Card* required = game.RequiredCard();
                EXPECT_NE(required, nullptr);
                // The lowest card dealt, held by the seat that opens.
                const CardList& opener =
                    game.GetHandByPlayerId(game.ActivePlayerId())->GetHandCards();
                EXPECT_TRUE(CardHelper::HasCard(opener, *required));
                for (int32_t seat = 0; seat < 4; ++seat) {
                    for (const Card* card : game.GetHandByPlayerId(seat)->GetHandCards()) {
                        // The required card is compared with the cards of all seats, itself
                        // included, hence at most 0 and not below 0.
                        EXPECT_LE(CardHelper::CompairCard(*required, *card), 0);
                    }
                }
            }
        } else if (phase == GamePhase::PlayerActive) {
            EXPECT_TRUE(inPlay[game.ActivePlayerId()]) << "the turn of a seat not in play";
            const auto* hand = game.GetHandByPlayerId(game.ActivePlayerId());
            std::shared_ptr<HandType> play = ThirteenCardAI::NextStep(*hand, game);
            // No play from the bot means a pass. The final false has the action checked like a
            // person's, so an illegal choice by the bot is refused here instead of slipping
            // through.
            const auto action = play != nullptr ? PlayerActionType::Take : PlayerActionType::Pass;
            const bool accepted =
                game.TakeAction(static_cast<int32_t>(action), game.ActivePlayerId(), play, false);
            EXPECT_TRUE(accepted) << (play ? play->ToString() : "pass");
            if (!accepted) {
                // Leaves the step loop, so a refused play is also reported as a round that did not
                // end.
                break;
            }
            ++run.plays;
        } else if (phase == GamePhase::ShowResult) {
            // Records are handed over once, so the chops are collected as soon as they are shown
            // and the batch read at RoundEnd starts with the results.
            for (const auto& record : game.GetPlayerScore()) {
                run.chops.push_back(record);
            }
        } else if (phase == GamePhase::RoundEnd) {
            auto records = game.GetPlayerScore();
            if (!records.empty()) {
                run.results.push_back(records.front());
            }
            for (size_t i = 1; i < records.size(); ++i) {
                run.dead.push_back(records[i]);
            }
            // Results and card counts are read right after RoundEnd has run, before a later step
            // can change them.
            run.lastResults = game.GetPlayerResults();
            for (int32_t seat = 0; seat < 4; ++seat) {
                run.cardsLeft[seat] = game.GetHandByPlayerId(seat)->GetNumberCard();
            }
        } else if (phase == GamePhase::GameEnd) {
            return run;
        }
    }
    // A function that returns a value cannot use the fatal assertions, so the failure is recorded
    // and the partial run is still returned.
    ADD_FAILURE() << "the round did not end";
    return run;
}

GameRules Rules(GameRules::Type type) {
    GameRules rules;
    EXPECT_TRUE(GameRules::ForGameType(static_cast<int32_t>(type), rules));
    return rules;
}

TEST(ServerRules, GameTypesAndTheOfflineSet) {
    GameRules rules;
    EXPECT_FALSE(GameRules::ForGameType(3, rules));
    EXPECT_FALSE(GameRules::ForGameType(-1, rules));
    const GameRules offline = GameRules::Offline();
    for (ResultType result : {ResultType::Lose, ResultType::Suffocate, ResultType::Win}) {
        EXPECT_FLOAT_EQ(offline.Price(result), server::ScoreHelper::GetScore(result));
    }
    EXPECT_FALSE(offline.ranked);
    EXPECT_TRUE(Rules(GameRules::Type::Normal).ranked);
    EXPECT_TRUE(Rules(GameRules::Type::FirstlyWinner).endAtFirstOut);
    EXPECT_FLOAT_EQ(Rules(GameRules::Type::Destroy).chopFactor, 2.0F);
    // The rules object has only been through refused calls, and an unknown result still costs 0.
    EXPECT_FLOAT_EQ(rules.Price(static_cast<ResultType>(42)), 0.0F);
}

struct SeatCase {
    const char* name;
    ThirteenCardGame::SeatFlags inPlay;
};

class SeatsInPlay : public ::testing::TestWithParam<SeatCase> {
protected:
    // Echo is switched in the constructor and destructor, so it comes back on even when an
    // assertion ends the test early.
    SeatsInPlay() { engine::Log::SetEcho(false); }
    ~SeatsInPlay() override { engine::Log::SetEcho(true); }
};

// Every game type, many deals: the bot's plays pass a person's checks, the turn never reaches
// a seat out of play, the results follow the game type and every record balances.
TEST_P(SeatsInPlay, BotsPlayLegallyAndResultsFollowTheGameType) {
    const auto& inPlay = GetParam().inPlay;
    // The expected number of losers below is this count less one.
    const auto seats = std::count(inPlay.begin(), inPlay.end(), true);
    for (GameRules::Type type :
         {GameRules::Type::Normal, GameRules::Type::FirstlyWinner, GameRules::Type::Destroy}) {
        for (uint64_t seed = 1; seed <= 25; ++seed) {
            SCOPED_TRACE("type " + std::to_string(static_cast<int>(type)) + " seed " +
                         std::to_string(seed));
            const BotRun run = PlayRound(Rules(type), inPlay, seed);
            // Looking up a result that no seat got creates it with 0, so the sums below need no
            // test for presence.
            std::map<ResultType, int32_t> count;
            for (int32_t seat = 0; seat < 4; ++seat) {
                if (!inPlay[seat]) {
                    // A seat out of play must have no result, and it is kept out of the counts.
                    EXPECT_EQ(run.lastResults[seat], ResultType::None);
                    continue;
                }
                ++count[run.lastResults[seat]];
            }
            for (const auto* records : {&run.chops, &run.results, &run.dead}) {
                for (const auto& record : *records) {
                    float sum = 0;
                    for (float value : record) {
                        sum += value;
                    }
                    // The tolerance leaves room for rounding when several float prices are added.
                    EXPECT_NEAR(sum, 0.0F, 1e-4);
                }
            }
            // An instant win has results of its own for winner and losers, whatever the game type,
            // so the checks for a played round are skipped.
            if (run.instantWin) {
                EXPECT_EQ(count[ResultType::WhiteWin], 1);
                EXPECT_EQ(count[ResultType::Lose_WhiteWin], seats - 1);
                continue;
            }
            EXPECT_EQ(count[ResultType::Win], 1);
            // Here the round stops at the first empty hand: with four seats that is one Win and
            // three seats that either lose or suffocate, and just one seat may have no cards left.
            if (type == GameRules::Type::FirstlyWinner) {
                EXPECT_EQ(count[ResultType::Lose] + count[ResultType::Suffocate], seats - 1);
                int32_t out = 0;
                for (int32_t seat = 0; seat < 4; ++seat) {
                    out += inPlay[seat] && run.cardsLeft[seat] == 0 ? 1 : 0;
                }
                EXPECT_EQ(out, 1) << "the round ends at the first seat out";
            } else if (seats == 2) {
                EXPECT_EQ(count[ResultType::Lose] + count[ResultType::Suffocate], 1);
            } else {
                // With three or four seats the rest are ranked. Their results must add up to the
                // other seats, for example three of four, while second place and Lose_2 can each
                // be given once at most.
                EXPECT_EQ(count[ResultType::Lose_2] + count[ResultType::Suffocate] +
                              count[ResultType::Second] + count[ResultType::Lose_1],
                          seats - 1);
                EXPECT_LE(count[ResultType::Second], 1);
                EXPECT_LE(count[ResultType::Lose_2], 1);
            }
        }
    }
}

// These names are used for the tests unchanged, so they must be made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Seats, SeatsInPlay,
                         ::testing::Values(SeatCase{"Four", {true, true, true, true}},
                                           SeatCase{"TwoOpposite", {true, false, true, false}},
                                           SeatCase{"TwoNext", {false, true, true, false}},
                                           SeatCase{"Three", {true, true, false, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same deals and plays: Destroy prices chops and strong cards left at double, and the
// round's results alike.
TEST(ServerRules, DestroyPaysChopsAndStrongCardsDouble) {
    engine::Log::SetEcho(false);
    int32_t priced = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        const ThirteenCardGame::SeatFlags all{true, true, true, true};
        // Both runs get the same seed and so the same deal. The comparison holds only if the bots
        // also choose alike under both rules, which the equal action counts help confirm.
        const BotRun normal = PlayRound(Rules(GameRules::Type::Normal), all, seed);
        const BotRun destroy = PlayRound(Rules(GameRules::Type::Destroy), all, seed);
        ASSERT_EQ(normal.plays, destroy.plays);
        // Equal sizes have to be certain before the loop below, which reads both lists with the
        // index of the plain one.
        ASSERT_EQ(normal.chops.size(), destroy.chops.size());
        ASSERT_EQ(normal.dead.size(), destroy.dead.size());
        ASSERT_EQ(normal.results, destroy.results);
        for (const auto& [plain, doubled] :
             {std::pair{&normal.chops, &destroy.chops}, std::pair{&normal.dead, &destroy.dead}}) {
            for (size_t i = 0; i < plain->size(); ++i) {
                for (size_t seat = 0; seat < 4; ++seat) {
                    EXPECT_FLOAT_EQ((*doubled)[i][seat], 2 * (*plain)[i][seat]);
                    // Counts the nonzero prices. Without it the test would pass on deals where
                    // both sides are 0 and doubling proves nothing.
                    priced += (*plain)[i][seat] != 0 ? 1 : 0;
                }
            }
        }
    }
    EXPECT_GT(priced, 0) << "no deal priced a chop or a strong card";
    engine::Log::SetEcho(true);
}

// People and bots in any seats: only the people's seats wait for a play.
TEST(ServerRules, MixedSeatsKnowTheirBots) {
    ThirteenCardGame game;
    game.InitGame(ThirteenCardGame::SeatFlags{true, false, false, true});
    EXPECT_TRUE(game.GetHandByPlayerId(0)->IsNPC());
    EXPECT_FALSE(game.GetHandByPlayerId(1)->IsNPC());
    EXPECT_FALSE(game.GetHandByPlayerId(2)->IsNPC());
    EXPECT_TRUE(game.GetHandByPlayerId(3)->IsNPC());
}

// A person's opening play must hold the lowest card dealt, which with two seats is often not
// the Three of Spades; a seat taken out leaves the rounds still to come.
TEST(ServerRules, TwoSeatsOpenWithTheirLowestCardAndAlternate) {
    engine::Log::SetEcho(false);
    ThirteenCardGame game(SeededDeck(7));
    // No seat is a bot, and only seats 0 and 2 are in play.
    game.InitGame(ThirteenCardGame::SeatFlags{false, false, false, false});
    GameRules rules;
    ASSERT_TRUE(GameRules::ForGameType(0, rules));
    game.SetRules(rules);
    game.SetNumberOfRound(2);
    game.StartGame({true, false, true, false});
    // GameStart, RoundStart and DealCard; the step after the check offers the first turn.
    for (int i = 0; i < 3; ++i) {
        game.DoStepPhase();
    }
    ASSERT_EQ(game.GetNextPhase(), GamePhase::PlayerActive) << "an instant win: pick another seed";
    game.DoStepPhase();
    const int32_t opener = game.ActivePlayerId();
    const Card* required = game.RequiredCard();
    ASSERT_NE(required, nullptr);
    const auto* hand = game.GetHandByPlayerId(opener);
    // The last card stands for a wrong opening, so the seed must give a hand whose last card is
    // not the required one.
    const Card* other = hand->GetHandCards().back();
    EXPECT_FALSE(game.TakeAction(
        1, opener, std::make_shared<HandType>(HandCardType::Single, CardList{other}), false));
    // The opener may not pass either. Both refusals leave the turn where it is, so the correct
    // card is still accepted afterwards.
    EXPECT_FALSE(game.TakeAction(0, opener, nullptr, false));
    EXPECT_TRUE(game.TakeAction(
        1, opener, std::make_shared<HandType>(HandCardType::Single, CardList{required}), false));
    // The first step applies the play and the second offers the next turn. Seats 1 and 3 are
    // passed over, so the turn goes from 0 to 2 or from 2 to 0.
    game.DoStepPhase();
    game.DoStepPhase();
    EXPECT_EQ(game.ActivePlayerId(), opener == 0 ? 2 : 0);
    // The demand for a certain card ends with the opening play.
    EXPECT_EQ(game.RequiredCard(), nullptr);
    game.RemovePlayer(2);
    EXPECT_EQ(game.GetAvailablePlayers(), std::vector<int32_t>{0});
    engine::Log::SetEcho(true);
}

}  // namespace
}  // namespace krvo::test
