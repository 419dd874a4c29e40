// The state of the connection to the realtime game server, as the app controller keeps it and
// the status widgets show it. The controller itself sets only None, Connecting and Connected.
#pragma once

#include <cstdint>

namespace krvo {

enum class ConnectType : int32_t {
    None = 0,
    Connecting = 1,
    Connected = 2,
    Reconnect = 3,
    Maintenance = 4
};

}  // namespace krvo
