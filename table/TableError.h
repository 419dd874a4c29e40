// Why the realtime server refused a table request (t.10), and the refusal as the app reads
// it. Plain values.
#pragma once

#include <cstdint>

#include "platform/realtime/ParamObject.h"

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

// ErrorType holds a TableError number, also one this build does not know.
struct TableErrorMessage {
    int32_t TableId = 0;
    int32_t ErrorType = 0;
    int64_t MaxChip = 0;  // the chips the table asks for
    // "tableId" was sent: a full table can only be offered for watching when it is named.
    bool HasTableId = false;

    TableErrorMessage() = default;
    // A refusal about the given table.
    TableErrorMessage(int32_t tableId, int32_t errorType, int64_t maxChip)
        : TableId(tableId), ErrorType(errorType), MaxChip(maxChip), HasTableId(true) {}
    explicit TableErrorMessage(const platform::ParamObject& params)
        : TableId(params.GetInt("tableId")),
          ErrorType(params.GetInt("t")),
          MaxChip(params.GetLong("c")),
          HasTableId(params.ContainsKey("tableId")) {}
};

}  // namespace krvo
