// The realtime connection state kept by the app controller. Any thread.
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
