// Realtime server settings read from a local configuration. Main thread only; a plain value.
#pragma once

#include <cstdint>
#include <string>

namespace krvo {

class ConfigulationReader;

class RealtimeConfiguration {
public:
    // The local server: loopback, port 9933, zone "ZeraraziZover".
    RealtimeConfiguration() = default;
    // Takes "RealtimeHost", "RealtimePort" and "RealtimeZone"; a missing key gives the reader's
    // value for it (empty, 0), not the defaults above.
    explicit RealtimeConfiguration(const ConfigulationReader& reader);

    [[nodiscard]] const std::string& Host() const { return _host; }
    void SetHost(std::string host) { _host = std::move(host); }
    [[nodiscard]] int32_t Port() const { return _port; }
    void SetPort(int32_t port) { _port = port; }
    [[nodiscard]] const std::string& Zone() const { return _zone; }
    void SetZone(std::string zone) { _zone = std::move(zone); }

private:
    std::string _host = "127.0.0.1";
    int32_t _port = 9933;
    std::string _zone = "ZeraraziZover";
};

}  // namespace krvo
