// One listening port of the web-service backend: accepts connections up to the server's limit
// and hands each socket to the HTTP side, which may upgrade it to a WebSocket connection.
// Server I/O thread only, construction included (it binds at once and throws when it cannot).
// Owned by the server; its accept loop keeps it alive until Stop.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>  // asio 1.74 awaitable.hpp needs std::exchange

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>

namespace devserver {

class WebServiceServer;

class WebServiceListener : public std::enable_shared_from_this<WebServiceListener> {
public:
    WebServiceListener(WebServiceServer& server, boost::asio::ip::tcp::endpoint endpoint);

    [[nodiscard]] uint16_t Port() const { return _acceptor.local_endpoint().port(); }
    void Start();
    // Closes the port; connections already accepted go on.
    void Stop();

private:
    static boost::asio::awaitable<void> Accept(std::shared_ptr<WebServiceListener> self);

    WebServiceServer& _server;
    boost::asio::ip::tcp::acceptor _acceptor;
};

}  // namespace devserver
