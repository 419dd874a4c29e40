/*
 * Checks the network interfaces for a usable address and times one echo to an IPv4 host. StartPing
 * posts an Echo to the I/O thread and returns a Ping at once; the two share only a State of
 * atomics, through which the answer comes back. The Echo tries ICMP first and turns to TCP when
 * the socket cannot be opened or the send fails. Its pending handlers own it, so it goes away once
 * they have all run.
 */
#include "platform/services/NetworkProbe.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <array>
#include <boost/asio/generic/datagram_protocol.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include "platform/net/IoThread.h"

namespace platform {

namespace asio = boost::asio;

NetworkReachability LocalNetworkProbe::Reachability() {
    ifaddrs* list = nullptr;
    // A failed query counts as no network, and there is no list to free in that case.
    if (getifaddrs(&list) != 0) {
        return NetworkReachability::NotReachable;
    }
    bool reachable = false;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        // An interface can be listed without an address, so the pointer is tested before its
        // family is read. One IPv4 or IPv6 entry that is up, running and not loopback is enough.
        if (entry->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
            !(flags & IFF_LOOPBACK) &&
            (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6)) {
            reachable = true;
            break;
        }
    }
    freeifaddrs(list);
    return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork
                     : NetworkReachability::NotReachable;
}

namespace {

using Clock = std::chrono::steady_clock;

// One echo in flight on the I/O thread; it keeps itself alive through its handlers.
class Echo : public std::enable_shared_from_this<Echo> {
public:
    Echo(asio::io_context& io, sockaddr_in target, std::shared_ptr<Ping::State> state)
        : _icmp(io), _tcp(io), _timer(io), _target(target), _state(std::move(state)) {}

    // Needs a shared_ptr to own the object already, since shared_from_this is used at once. The
    // clock and the timer start before the ICMP attempt, so a fallback to TCP counts in the same
    // time and limit.
    void Start() {
        _started = Clock::now();
        _timer.expires_after(LocalNetworkProbe::ECHO_LIMIT);
        _timer.async_wait([self = shared_from_this()](const boost::system::error_code& error) {
            // Cancelling the timer also runs this handler, with an error; only a real expiry
            // closes the sockets.
            if (!error) {
                self->Close();
            }
        });
        boost::system::error_code error;
        _icmp.open(asio::generic::datagram_protocol(AF_INET, IPPROTO_ICMP), error);
        if (error) {
            StartTcp();
            return;
        }
        // Echo request: type 8, code 0, checksum, identifier (set by the system), sequence 1.
        _request = {8, 0, 0, 0, 0, 0, 0, 1};
        // The checksum bytes are still zero here, as the sum requires. The words 0x0800, 0, 0 and
        // 0x0001 add up to 0x0801, whose complement 0xf7fe is stored high byte first.
        const uint16_t sum = Checksum(_request.data(), _request.size());
        _request[2] = static_cast<uint8_t>(sum >> 8);
        _request[3] = static_cast<uint8_t>(sum & 0xff);
        const asio::generic::datagram_protocol::endpoint to(&_target, sizeof _target, IPPROTO_ICMP);
        _icmp.async_send_to(
            asio::buffer(_request), to,
            [self = shared_from_this()](const boost::system::error_code& sent, size_t) {
                if (sent) {
                    self->_icmp.close();
                    self->StartTcp();
                } else {
                    self->Receive();
                }
            });
    }

private:
    // Adds big-endian 16-bit words, folds the carries back in and inverts the sum: 0x1fffe folds
    // to 0xffff. The size must be even, because a last odd byte is not added.
    static uint16_t Checksum(const uint8_t* data, size_t size) {
        uint32_t sum = 0;
        for (size_t i = 0; i + 1 < size; i += 2) {
            sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
        }
        while (sum >> 16) {
            sum = (sum & 0xffff) + (sum >> 16);
        }
        return static_cast<uint16_t>(~sum);
    }

    void Receive() {
        _icmp.async_receive(
            asio::buffer(_reply),
            [self = shared_from_this()](const boost::system::error_code& error, size_t size) {
                // Closing the socket ends the wait with an error; returning without a new receive
                // releases this handler's hold on the Echo.
                if (error) {
                    return;
                }
                if (size >= 8 && self->_reply[0] == 0) {  // echo reply
                    self->Answered();
                } else {
                    // Anything other than an echo reply is skipped and the wait goes on, until an
                    // answer or the timer.
                    self->Receive();
                }
            });
    }

    void StartTcp() {
        // The address is stored in network byte order, while address_v4 takes a host-order number.
        asio::ip::tcp::endpoint to(asio::ip::address_v4(ntohl(_target.sin_addr.s_addr)), 53);
        _tcp.async_connect(to, [self = shared_from_this()](const boost::system::error_code& error) {
            // A refusal comes from the host itself, so it answers as well as an accept does.
            if (!error || error == asio::error::connection_refused) {
                self->Answered();
            } else {
                self->Close();
            }
        });
    }

    void Answered() {
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - _started);
        // The time is stored before done, so a reader that sees done as true also finds the time.
        // Fractions are cut: an answer after 0.9 ms gives 0.
        _state->timeMs = static_cast<int32_t>(elapsed.count());
        _state->done = true;
        Close();
    }

    void Close() {
        boost::system::error_code ignored;
        _timer.cancel();
        _icmp.close(ignored);
        _tcp.close(ignored);
    }

    asio::generic::datagram_protocol::socket _icmp;
    asio::ip::tcp::socket _tcp;
    asio::steady_timer _timer;
    sockaddr_in _target;
    std::shared_ptr<Ping::State> _state;
    std::array<uint8_t, 8> _request{};
    std::array<uint8_t, 1500> _reply{};
    Clock::time_point _started;
};

}  // namespace

std::shared_ptr<Ping> LocalNetworkProbe::StartPing(const std::string& address) {
    auto state = std::make_shared<Ping::State>();
    sockaddr_in target{};
    target.sin_family = AF_INET;
    if (inet_pton(AF_INET, address.c_str(), &target.sin_addr) != 1) {
        // No Echo holds this state, so the Ping stays unanswered with a time of -1.
        return std::make_shared<Ping>(state);
    }
    asio::io_context& io = IoThread::Shared().Context();
    // The Echo is created inside the posted task, so its sockets and timer are used on the I/O
    // thread from the start.
    asio::post(io, [&io, target, state] { std::make_shared<Echo>(io, target, state)->Start(); });
    return std::make_shared<Ping>(state);
}

}  // namespace platform
