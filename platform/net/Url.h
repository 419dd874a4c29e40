// A parsed network address (ws, wss, http, https): scheme, host, port and request target.
// Plain value; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct Url {
    std::string scheme;  // lower case: "ws", "wss", "http" or "https"
    std::string host;    // without brackets for IPv6 literals
    uint16_t port = 0;   // the scheme's default when the address names none
    std::string target;  // path and query, at least "/"

    [[nodiscard]] bool IsSecure() const { return scheme == "wss" || scheme == "https"; }
    // "host" or "host:port" as sent in the Host header (port omitted when it is the default).
    [[nodiscard]] std::string HostHeader() const;

    // Parses an absolute address; none when the scheme is unknown or the text is malformed.
    static std::optional<Url> Parse(std::string_view text);
    // True for "localhost", 127.0.0.0/8 and ::1.
    static bool IsLoopbackHost(std::string_view host);
};

}  // namespace platform
