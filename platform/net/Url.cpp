/*
 * Splits an absolute address into its parts in one pass, refusing it at the first rule it breaks,
 * and rebuilds the Host header from those parts. Scheme and host are stored in lower case, so
 * later comparisons can be exact. The default port links both directions: Parse fills it in and
 * HostHeader leaves it out again.
 */
#include "platform/net/Url.h"

#include <boost/asio/ip/address.hpp>
#include <cctype>
#include <charconv>

namespace platform {
namespace {

uint16_t DefaultPort(std::string_view scheme) {
    if (scheme == "ws" || scheme == "http")
        return 80;
    // Stands for wss and https; Parse lets no other scheme get this far.
    return 443;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool HasControlOrSpace(std::string_view s) {
    for (char c : s) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters without this cast.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f)
            return true;
    }
    return false;
}

}  // namespace

std::string Url::HostHeader() const {
    std::string h;
    // A colon in the host marks an IPv6 literal, which needs its brackets back: ws, ::1 and 8080
    // give "[::1]:8080", and port 80 gives "[::1]".
    bool literal6 = host.find(':') != std::string::npos;
    if (literal6)
        h.push_back('[');
    h.append(host);
    if (literal6)
        h.push_back(']');
    if (port != DefaultPort(scheme)) {
        h.push_back(':');
        h.append(std::to_string(port));
    }
    return h;
}

std::optional<Url> Url::Parse(std::string_view text) {
    // Host and target later go into the text of an HTTP request, where a line break or space would
    // end the field early.
    if (HasControlOrSpace(text))
        return std::nullopt;
    auto sep = text.find("://");
    if (sep == std::string_view::npos)
        return std::nullopt;
    Url url;
    url.scheme = Lower(text.substr(0, sep));
    if (url.scheme != "ws" && url.scheme != "wss" && url.scheme != "http" && url.scheme != "https")
        return std::nullopt;
    std::string_view rest = text.substr(sep + 3);
    auto pathStart = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, pathStart);
    std::string_view target = pathStart == std::string_view::npos ? "" : rest.substr(pathStart);
    if (authority.find('@') != std::string_view::npos)
        return std::nullopt;
    // The fragment is dropped before the empty check, so "#c" becomes "/" and "/a?b#c" becomes
    // "/a?b".
    if (auto hash = target.find('#'); hash != std::string_view::npos)
        target = target.substr(0, hash);
    url.target = target.empty() ? "/" : std::string(target);
    // A query straight after the host still needs a path: "?q=1" becomes "/?q=1".
    if (url.target.front() == '?')
        url.target.insert(url.target.begin(), '/');

    std::string_view host = authority;
    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
        auto close = authority.find(']');
        if (close == std::string_view::npos)
            return std::nullopt;
        host = authority.substr(1, close - 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':')
                return std::nullopt;
            port = after.substr(1);
        }
    } else if (auto colon = authority.rfind(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.empty())
        return std::nullopt;
    url.host = Lower(host);
    url.port = DefaultPort(url.scheme);
    // A colon with nothing after it keeps the default port.
    if (!port.empty()) {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
        // from_chars stops at the first non-digit, so "80x" fails the end check; 0 and 70000 fail
        // the range check, which also makes the cast below lossless.
        if (ec != std::errc() || end != port.data() + port.size() || value == 0 || value > 65535)
            return std::nullopt;
        url.port = static_cast<uint16_t>(value);
    }
    return url;
}

bool Url::IsLoopbackHost(std::string_view host) {
    if (Lower(host) == "localhost")
        return true;
    boost::system::error_code ec;
    auto address = boost::asio::ip::make_address(std::string(host), ec);
    return !ec && address.is_loopback();
}

}  // namespace platform
