// WebSocket client (ws and wss) over Boost.Beast. The connection runs on the I/O thread as one
// coroutine; its events become owning value messages posted to the main thread through
// engine::MainThread, where the handler runs. Every public method is main-thread only and
// returns at once: no handler ever runs from inside Connect, Send or Close.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/net/IoThread.h"

namespace platform {

enum class SocketState { Connecting = 0, Open = 1, Closing = 2, Closed = 3 };

namespace ws {
struct Open {};
struct Text {
    std::string data;
};
struct Binary {
    std::vector<uint8_t> data;
};
struct Closed {
    uint16_t code = 1006;  // 1006: no close frame (dropped, refused, failed)
    std::string reason;
    bool wasClean = false;
};
struct Error {
    std::string message;
};
}  // namespace ws

using WebSocketEvent = std::variant<ws::Open, ws::Text, ws::Binary, ws::Closed, ws::Error>;

struct WebSocketOptions {
    // Resolve, TCP connect, TLS and the upgrade together.
    std::chrono::milliseconds connectTimeout{15000};
    // Zero: an idle open connection is kept for ever. Otherwise pings keep it alive and a peer
    // silent for this long is dropped.
    std::chrono::milliseconds idleTimeout{0};
    // Larger incoming messages close the connection (1009).
    size_t maxMessageBytes = 16 * 1024 * 1024;
};

class WebSocketClient {
public:
    using Handler = std::function<void(const WebSocketEvent&)>;

    explicit WebSocketClient(std::string url, WebSocketOptions options = {},
                             IoThread& io = IoThread::Shared());
    // Detaches the handler and begins closing; never blocks.
    ~WebSocketClient();
    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;

    void SetHandler(Handler handler);
    // Events not yet delivered are dropped, and no later event is delivered.
    void Detach();

    // Begins connecting (once per client). A refused or malformed address ends in an Error
    // then a Closed event, delivered like any other.
    void Connect();
    // Queues one frame; frames leave in call order, one write in flight. Dropped unless Open.
    void SendBinary(std::string_view bytes);
    void SendText(std::string_view text);
    // Begins the closing handshake (or abandons a connection attempt).
    void Close(uint16_t code = 1000, std::string reason = {});
    // Closes and waits for the I/O side to finish, at most `limit`. The Closed event is still
    // delivered through the main thread. Returns false on time-out.
    bool CloseAndWait(std::chrono::milliseconds limit);

    // The state as seen by the main thread: it follows delivered events, plus Connecting after
    // Connect and Closing after Close.
    [[nodiscard]] SocketState State() const;
    [[nodiscard]] const std::string& Url() const { return _url; }

    struct Sink;
    class Connection;

private:
    std::string _url;
    WebSocketOptions _options;
    IoThread& _io;
    std::shared_ptr<Sink> _sink;
    std::shared_ptr<Connection> _connection;
};

}  // namespace platform
