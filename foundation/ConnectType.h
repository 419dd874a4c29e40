// The state of the connection to the realtime game server, as the app controller keeps it and
// the status widgets show it. The controller itself sets only None, Connecting and Connected.
#pragma once

#include <cstdint>
#include <string_view>

namespace krvo {

enum class ConnectType : int32_t {
    None = 0,
    Connecting = 1,
    Connected = 2,
    Reconnect = 3,
    Maintenance = 4
};

[[nodiscard]] constexpr std::string_view ToString(ConnectType type) {
    switch (type) {
        case ConnectType::None:
            return "None";
        case ConnectType::Connecting:
            return "Connecting";
        case ConnectType::Connected:
            return "Connected";
        case ConnectType::Reconnect:
            return "Reconnect";
        case ConnectType::Maintenance:
            return "Maintenance";
    }
    return "Unknown";
}

}  // namespace krvo
