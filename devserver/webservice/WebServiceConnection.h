// One WebSocket client of the web-service backend: the upgrade, the read loop with the request
// rate limit, and the replies and pushes through a write queue with one write in flight.
// Server I/O thread only. Kept alive by its own coroutine and the server's table of
// connections; the server outlives it.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>  // asio 1.74 awaitable.hpp needs std::exchange

#include <boost/asio/awaitable.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "devserver/webservice/Router.h"
#include "platform/net/WriteQueue.h"

namespace devserver {

class WebServiceServer;

class WebServiceConnection : public std::enable_shared_from_this<WebServiceConnection> {
public:
    WebServiceConnection(WebServiceServer& server, uint64_t id, boost::beast::tcp_stream stream);

    // Accepts the upgrade, then serves frames until the connection ends.
    static boost::asio::awaitable<void> Run(
        std::shared_ptr<WebServiceConnection> self,
        boost::beast::http::request<boost::beast::http::string_body> upgrade);

    // Queues one text frame; dropped once closing. A client that lets more than the server's
    // limit of bytes pile up unsent is dropped.
    void Send(std::string text);
    // The closing handshake with a code and reason, after what is queued; idempotent.
    void Close(boost::beast::websocket::close_code code, std::string reason);
    // Ends the connection at once, without a closing handshake.
    void Drop();

    ClientSession session;

private:
    // Open until Close or Drop; nothing more is sent after that.
    enum class State { Open, Closing };

    // Token bucket: false when the request must be refused.
    bool Admit();
    void Write(const std::string& text, platform::WriteQueue<std::string>::Done done);

    WebServiceServer& _server;
    boost::beast::websocket::stream<boost::beast::tcp_stream> _ws;
    platform::WriteQueue<std::string> _writes;
    State _state = State::Open;
    double _tokens;
    std::chrono::steady_clock::time_point _lastRefill;
    int _refusedInRow = 0;
    // Sent as the queue's empty message, which stands for the closing handshake.
    boost::beast::websocket::close_reason _closeReason;
};

}  // namespace devserver
