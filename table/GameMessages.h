// The records of the game channel's commands (g.1 to g.12), each read from the command's
// parameters by its constructor: an absent key, or one of another type, reads as 0, false or
// empty, and an optional one stays absent. IsValid tells a record that names a seat outside
// 0 to 3, carries a per-seat array over four, or names a card that is not in the deck; the game
// manager drops such a command before any event. Plain values.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/realtime/ParamObject.h"
#include "rules/HandType.h"
#include "table/TableMessages.h"

namespace krvo {

// The command numbers ("g." + number).
enum class GameCommand : int32_t {
    GAME_START = 0,
    ROUND_START = 1,
    DEAL_CARD = 2,
    PLAYER_ACTIVE = 3,
    PLAYER_ACTION = 4,
    ROUND_END = 5,
    UPDATE_CHIP = 6,  // ignored
    SUFFOCATE = 7,    // ignored
    SHOW_RESULT_CHIP = 8,
    GAME_END = 9,
    SHOW_RESULT = 10,  // ignored
    SNAPSHOT = 11,
    WAITING_NEXT_ROUND = 12
};

enum class PlayerActionType : int32_t { Pass = 0, Take = 1 };

// A seat's result.
enum class ResultType : int32_t {
    None = 0,
    Win = 1,
    Lose = 2,
    Suffocate = 3,
    WhiteWin = 4,
    Second = 5,
    Lose_1 = 6,
    Lose_2 = 7,
    Lose_WhiteWin = 8
};

// Every name is a card of the deck.
[[nodiscard]] bool AreDeckCards(std::span<const std::string> cards);

// g.1: nothing is read.
struct RoundStartMessage {
    RoundStartMessage() = default;
    explicit RoundStartMessage(const platform::ParamObject& /*params*/) {}
};

// g.2: the receiving player's cards.
struct DealCardMessage {
    int32_t DealPlayerId = 0;
    std::vector<std::string> Cards;
    std::vector<int32_t> AvailablePlayerIds;

    DealCardMessage() = default;
    explicit DealCardMessage(const platform::ParamObject& params)
        : DealPlayerId(ReadNumber(params, "p")),
          Cards(params.GetUtfStringArray("c")),
          AvailablePlayerIds(params.GetIntArray("ap")) {}
    [[nodiscard]] bool IsValid() const;
};

// g.3: a turn.
struct PlayerActiveMessage {
    int32_t ActivePlayer = 0;
    bool HasThreeSpade = false;
    std::optional<std::string> SmallestCard;
    std::vector<PlayerActionType> AvailablePlayerActions;
    std::vector<ResultType> Results;  // per seat
    bool IsNewTurn = false;

    PlayerActiveMessage() = default;
    explicit PlayerActiveMessage(const platform::ParamObject& params);
    [[nodiscard]] bool IsValid() const;
};

// g.4 from the server, and the app's echo of its own play.
struct PlayerActionMessage {
    int32_t ActionPlayerId = 0;
    krvo::PlayerActionType PlayerActionType = krvo::PlayerActionType::Pass;
    HandCardType TypeHand = HandCardType::None;
    // Absent for the echo of a pass.
    std::optional<std::vector<std::string>> Cards;

    PlayerActionMessage() = default;
    explicit PlayerActionMessage(const platform::ParamObject& params);
    [[nodiscard]] bool IsValid() const;
    [[nodiscard]] bool IsTake() const { return PlayerActionType == krvo::PlayerActionType::Take; }
};

// An element of g.5's "o".
struct PlayerCardMessage {
    int32_t PlayerId = 0;
    std::vector<std::string> Cards;       // left in the hand
    std::vector<std::string> DeathCards;  // dead cards

    PlayerCardMessage() = default;
    explicit PlayerCardMessage(const platform::ParamObject& params)
        : PlayerId(ReadNumber(params, "p")),
          Cards(params.GetUtfStringArray("c")),
          DeathCards(params.GetUtfStringArray("dc")) {}
};

// g.5: the round's end.
struct RoundEndMessage {
    std::vector<std::vector<int64_t>> HistoryChipChanges;  // each one change per seat
    std::vector<int64_t> Chips;                            // per seat, after the round
    std::vector<int64_t> ChipChanges;                      // per seat, in total
    std::vector<ResultType> Results;                       // per seat
    std::vector<PlayerCardMessage> PlayerCards;

    RoundEndMessage() = default;
    explicit RoundEndMessage(const platform::ParamObject& params);
    [[nodiscard]] bool IsValid() const;
};

// g.8: a result paid during the round (a chop).
struct ShowResultChipMessage {
    std::vector<int64_t> Chips;
    std::vector<int64_t> ChipChanges;
    std::vector<std::string> Cards;

    ShowResultChipMessage() = default;
    explicit ShowResultChipMessage(const platform::ParamObject& params)
        : Chips(params.GetLongArray("c")),
          ChipChanges(params.GetLongArray("chc")),
          Cards(params.GetUtfStringArray("cards")) {}
    [[nodiscard]] bool IsValid() const;
};

// g.11: the running game, on rejoining or starting to watch.
struct SnapshotMessage {
    std::vector<int32_t> NumberCards;  // per seat
    std::vector<std::string> Cards;    // the receiving player's
    int32_t ActivePlayer = 0;
    int32_t ActionPlayer = 0;  // the last taker
    bool HasRequireThreeSpade = false;
    HandCardType LastHandCardType = HandCardType::None;
    std::vector<std::string> LastHandCard;
    std::optional<std::vector<ResultType>> ResultTypes;

    SnapshotMessage() = default;
    explicit SnapshotMessage(const platform::ParamObject& params);
    [[nodiscard]] bool IsValid() const;
};

}  // namespace krvo
