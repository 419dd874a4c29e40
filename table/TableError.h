// Table join errors (placeholder until the realtime layer lands).
#pragma once

#include <cstdint>

namespace krvo {

enum class TableError : int32_t {
    None = 0,
    NotEnoughMoney = 1,
    ExistsTable = 2,
    NotEnoughTable = 3,
    InActive = 4,
    TableFull = 5,
    TableNotFound = 6,
    NoVariant = 7,
    SameIP = 8
};
struct TableErrorMessage {
    int32_t TableId = 0;
    int32_t ErrorType = 0;
    int64_t MaxChip = 0;
};

}  // namespace krvo
