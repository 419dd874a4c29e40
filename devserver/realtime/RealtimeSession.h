// One client connection of the local realtime server: the framed read loop, the idle and
// slow-frame watchdog and a write queue with at most one write in flight. Server thread only;
// owned by the RealtimeServer, kept alive by its own coroutines until they end.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>  // asio 1.74 awaitable.hpp needs std::exchange
#include <vector>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include "platform/net/WriteQueue.h"

namespace devserver {

class RealtimeServer;

class RealtimeSession : public std::enable_shared_from_this<RealtimeSession> {
public:
    RealtimeSession(RealtimeServer& server, uint64_t id, boost::asio::ip::tcp::socket socket);

    void Start();
    // Queues one ready frame; a client that lets too much pile up is closed.
    void Send(std::vector<uint8_t> frame);
    // Idempotent; the server forgets the session once the current handler has returned.
    void Close(const std::string& reason);

    [[nodiscard]] uint64_t Id() const { return _id; }
    [[nodiscard]] bool IsClosed() const { return _state == State::Closed; }
    [[nodiscard]] int32_t UserId() const { return _userId; }
    // The peer's address, for the per-address connection count.
    [[nodiscard]] const std::string& Address() const { return _address; }
    void SetUserId(int32_t userId) { _userId = userId; }

private:
    // Open from Start until Close, which is final.
    enum class State { Open, Closed };
    using Frame = std::vector<uint8_t>;

    boost::asio::awaitable<void> ReadLoop();
    boost::asio::awaitable<void> Watchdog();
    void Write(const Frame& frame, platform::WriteQueue<Frame>::Done done);
    // Moves the watchdog's deadline; an earlier one wakes it at once to re-arm.
    void SetDeadline(std::chrono::milliseconds after, const char* reason);

    RealtimeServer& _server;
    uint64_t _id;
    boost::asio::ip::tcp::socket _socket;
    boost::asio::steady_timer _timer;
    std::string _address;
    std::chrono::steady_clock::time_point _deadline;
    const char* _deadlineReason = "";
    platform::WriteQueue<Frame> _writes;
    State _state = State::Open;
    int32_t _userId = 0;  // 0 until logged in
};

}  // namespace devserver
