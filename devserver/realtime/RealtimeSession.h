// One client connection of the local realtime server: the framed read loop, the idle and
// slow-frame watchdog and a write queue with at most one write in flight. Server thread only;
// owned by the RealtimeServer, kept alive by its own coroutines until they end.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>  // asio 1.74 awaitable.hpp needs std::exchange
#include <vector>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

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
    [[nodiscard]] bool IsClosed() const { return _closed; }
    [[nodiscard]] int32_t UserId() const { return _userId; }
    void SetUserId(int32_t userId) { _userId = userId; }

private:
    boost::asio::awaitable<void> ReadLoop();
    boost::asio::awaitable<void> WriteLoop();
    boost::asio::awaitable<void> Watchdog();

    RealtimeServer& _server;
    uint64_t _id;
    boost::asio::ip::tcp::socket _socket;
    boost::asio::steady_timer _timer;
    std::chrono::steady_clock::time_point _deadline;
    std::string _deadlineReason;
    std::deque<std::vector<uint8_t>> _queue;
    size_t _queuedBytes = 0;
    bool _writing = false;
    bool _closed = false;
    int32_t _userId = 0;  // 0 until logged in
};

}  // namespace devserver
