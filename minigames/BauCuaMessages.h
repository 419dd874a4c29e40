// The dice round's messages as read from their parameter objects, and one kept result. A
// message naming a die, face or seat the table cannot have is not read: Read gives nothing and
// logs the reason. Plain values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/realtime/ParamObject.h"

namespace krvo {

// gn.1: the dice to show when the player comes in.
struct GameStartMessage {
    std::vector<int32_t> betResults;

    [[nodiscard]] static std::optional<GameStartMessage> Read(const platform::ParamObject& p);
};

// gn.6: the three dice.
struct OpenMessage {
    std::vector<int32_t> betResults;

    [[nodiscard]] static std::optional<OpenMessage> Read(const platform::ParamObject& p);
};

// gn.7: the dice and what each player won.
struct ShowResultMessage {
    struct HandResult {
        int32_t playerId = 0;
        int64_t win = 0;                   // the total paid
        std::string currencyType;          // "CHIP" or "GEM"
        int64_t currency = 0;              // the balance after
        std::vector<int32_t> winBetTimes;  // per face, how many dice showed it where staked
    };

    std::vector<int32_t> betResults;
    std::vector<HandResult> results;

    // seats bounds the results' playerId.
    [[nodiscard]] static std::optional<ShowResultMessage> Read(const platform::ParamObject& p,
                                                               size_t seats);
};

// gn.10: one accepted bet.
struct ActionMessage {
    int32_t playerId = 0;
    int32_t betType = 0;
    std::string currencyType;
    int64_t currency = 0;  // the bettor's balance after
    int64_t bet = 0;
    std::vector<int64_t> totalBets;  // per face, the bettor's stake this round

    [[nodiscard]] static std::optional<ActionMessage> Read(const platform::ParamObject& p,
                                                           size_t seats);
};

struct History {
    int64_t when = 0;  // milliseconds since the epoch, on this device, when the result came
    std::vector<int32_t> betResults;
};

// Three dice, each a face; otherwise a log line naming the command.
[[nodiscard]] bool AreDice(const std::vector<int32_t>& dice, int32_t cmd);

}  // namespace krvo
