// How a round of the thirteen-card game is decided and priced: which results the seats get and
// what each result and each chop costs, in bets. One set per game type of the online tables,
// and the offline dealer's own set. Plain values; any thread.
//
// The game types of the online tables:
// - Normal (0): the round goes on until one seat still holds cards. Seats are ranked by the
//   order they go out: Win, Second, Lose_1, and the seat left holding cards Lose_2 (with two
//   seats: Win and Lose). Each seat pays the winner by its place: Second 1 bet, Lose_1 2, Lose_2
//   and Lose 3; a seat still holding all 13 cards when the first went out is Suffocate, is out at
//   once and pays 3. Chops and the strong cards left in a losing hand (Twos, Fours, pair runs)
//   are paid at the dealer's prices (a red Two 1 bet, a black Two 0.5, a Four 1.5, three pairs
//   in a run 1, four pairs 2).
// - FirstlyWinner (1): the round ends as soon as one seat is out: it Wins, every other seat
//   Loses and pays 1 bet (Suffocate 2), plus the strong cards left in its hand.
// - Destroy (2): as Normal, but every chop and every strong card left is paid double.
// An instant win at the deal makes every other seat Lose_WhiteWin, paying 2 bets each online.
// The offline dealer keeps its own set: first out Wins, every other seat Loses (1 bet) or is
// Suffocate (0.5), and only the winner is paid.
#pragma once

#include <cstdint>

namespace krvo::server {

enum class ResultType : int32_t {
    None = 0,
    Win = 1,
    Lose = 2,
    Suffocate = 3,  // still held all 13 cards when the first seat went out
    WhiteWin = 4,   // instant win at the deal
    Second = 5,
    Lose_1 = 6,
    Lose_2 = 7,
    Lose_WhiteWin = 8,  // lost to another seat's instant win
};

struct GameRules {
    enum class Type : int32_t { Normal = 0, FirstlyWinner = 1, Destroy = 2 };

    // Later seats out get Second, Lose_1 and Lose_2 in place of Lose.
    bool ranked = false;
    // The round ends when the first seat is out.
    bool endAtFirstOut = false;
    // Multiplies the chop and strong-card prices.
    float chopFactor = 1.0F;
    // The result of the other seats at an instant win.
    ResultType whiteWinLoser = ResultType::Lose;
    // What each result pays the winner, in bets (index: ResultType).
    float prices[9] = {0, 0, 1.0F, 0.5F, 0, 0, 0, 0, 0};

    [[nodiscard]] float Price(ResultType result) const {
        const auto index = static_cast<int32_t>(result);
        return index >= 0 && index < 9 ? prices[index] : 0.0F;
    }

    // The offline dealer's set.
    [[nodiscard]] static GameRules Offline() { return {}; }
    // The set of an online table's game type; false for a number outside the three types.
    [[nodiscard]] static bool ForGameType(int32_t gameType, GameRules& rules);
};

inline bool GameRules::ForGameType(int32_t gameType, GameRules& rules) {
    GameRules made;
    made.whiteWinLoser = ResultType::Lose_WhiteWin;
    switch (static_cast<Type>(gameType)) {
        case Type::Normal:
        case Type::Destroy:
            made.ranked = true;
            made.chopFactor = gameType == static_cast<int32_t>(Type::Destroy) ? 2.0F : 1.0F;
            made.prices[static_cast<int32_t>(ResultType::Lose)] = 3.0F;
            made.prices[static_cast<int32_t>(ResultType::Suffocate)] = 3.0F;
            made.prices[static_cast<int32_t>(ResultType::Second)] = 1.0F;
            made.prices[static_cast<int32_t>(ResultType::Lose_1)] = 2.0F;
            made.prices[static_cast<int32_t>(ResultType::Lose_2)] = 3.0F;
            made.prices[static_cast<int32_t>(ResultType::Lose_WhiteWin)] = 2.0F;
            break;
        case Type::FirstlyWinner:
            made.endAtFirstOut = true;
            made.prices[static_cast<int32_t>(ResultType::Lose)] = 1.0F;
            made.prices[static_cast<int32_t>(ResultType::Suffocate)] = 2.0F;
            made.prices[static_cast<int32_t>(ResultType::Lose_WhiteWin)] = 2.0F;
            break;
        default:
            return false;
    }
    rules = made;
    return true;
}

}  // namespace krvo::server
