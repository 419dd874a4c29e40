// One chip flight of a round's result, from a losing seat to the winning one. A plain value.
#pragma once

#include <cstdint>

namespace krvo {

struct ResultChipEventData {
    int32_t FromPlayerId = 0;  // the losing seat
    int32_t ToPlayerId = 0;    // the winning seat
    int64_t Chip = 0;          // the losing seat's change, negative
    int32_t Turn = 0;          // the losing seat
};

}  // namespace krvo
