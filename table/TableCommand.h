// The table channel's command numbers ("t." + number) and the table kinds that travel with
// them as these numbers. Plain values.
#pragma once

#include <cstdint>

#include "ui/boxes/GameType.h"

namespace krvo {

enum class TableCommand : int32_t {
    Join = 1,
    Leave = 2,
    PlayerJoin = 3,
    PlayerLeave = 4,
    PlayerInit = 5,
    WaitPlayer = 7,
    PlayerKey = 8,
    StartGame = 9,
    JoinTableError = 10,
    JoinWaitingRoom = 11,
    LeaveWaitingRoom = 12,
    PlayerWatching = 13,
    StatusOutTable = 14,
    SubscribeTable = 15,
    TableInfo = 16,
    UnsubscribeTable = 17,
    Chat = 18,  // numbered, never sent: table chat goes through the web service
    Reconnect = 19,
    Create = 20,
    Gift = 21,  // numbered, never sent: table gifts go through the web service
    BuildVariant = 22,
    Inactive = 23,
    JoinSpectator = 24,
    LeaveSpectator = 25
};

// GameType is the pickers' own (ui/boxes/GameType.h), so a screen may hold both.
// Full: four seats; Solo: two.
enum class TableType : int32_t { Full = 0, Solo = 1 };

}  // namespace krvo
