// Whether the device can reach a network, and an echo ("ping") to an address, both without
// privileges and without starting any program. Main thread only; a Ping's state is shared with
// the I/O thread and may be read at any time.
//
// LocalNetworkProbe: reachable when an interface other than loopback is up with an address;
// the echo uses an unprivileged ICMP datagram socket and, where the system does not allow
// those, a TCP connection attempt to port 53 of the address (a refusal is an answer too). An
// echo that has no answer within its limit gives up by itself.
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

class Ping {
public:
    struct State {
        std::atomic<bool> done{false};
        std::atomic<int32_t> timeMs{-1};
    };
    explicit Ping(std::shared_ptr<State> state) : _state(std::move(state)) {}
    // True once an answer came back.
    [[nodiscard]] bool IsDone() const { return _state->done.load(); }
    // The round trip in milliseconds, -1 until answered.
    [[nodiscard]] int32_t Time() const { return _state->timeMs.load(); }

private:
    std::shared_ptr<State> _state;
};

class INetworkProbe {
public:
    virtual ~INetworkProbe() = default;
    [[nodiscard]] virtual NetworkReachability Reachability() = 0;
    // Sends one echo to an IPv4 address in dotted form; a malformed address never answers.
    [[nodiscard]] virtual std::shared_ptr<Ping> StartPing(const std::string& address) = 0;
};

class LocalNetworkProbe final : public INetworkProbe {
public:
    static constexpr std::chrono::milliseconds ECHO_LIMIT{10000};
    [[nodiscard]] NetworkReachability Reachability() override;
    [[nodiscard]] std::shared_ptr<Ping> StartPing(const std::string& address) override;
};

}  // namespace platform
