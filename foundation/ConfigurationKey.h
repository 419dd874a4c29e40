// Keys of the local key=value server configuration (ConfigulationReader). Compile-time
// constants; any thread.
#pragma once

namespace krvo {

struct ConfigurationKey {
    static constexpr const char* WEBSERVICE_URL = "WebserviceUrl";
    static constexpr const char* REALTIME_HOST = "RealtimeHost";
    static constexpr const char* REALTIME_PORT = "RealtimePort";
    static constexpr const char* REALTIME_ZONE = "RealtimeZone";
};

}  // namespace krvo
