/*
 * Binds one port and runs a single accept loop on it as a coroutine. Each socket is first counted
 * with the server's OpenSocket and then served by a coroutine of its own, whose completion calls
 * CloseSocket with the same address, so the count spans the socket's life. Failed accepts are
 * retried after a growing pause; closing the port is what ends the loop.
 */
#include "devserver/webservice/WebServiceListener.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <algorithm>

#include "devserver/webservice/WebServiceHttp.h"
#include "devserver/webservice/WebServiceServer.h"
#include "platform/engine/Log.h"

namespace devserver {

namespace asio = boost::asio;
using tcp = boost::asio::ip::tcp;

WebServiceListener::WebServiceListener(WebServiceServer& server, tcp::endpoint endpoint)
    : _server(server), _acceptor(server._io.Context()) {
    _acceptor.open(endpoint.protocol());
    // Has to be set before bind to take effect.
    _acceptor.set_option(asio::socket_base::reuse_address(true));
    _acceptor.bind(endpoint);
    _acceptor.listen(asio::socket_base::max_listen_connections);
}

// Separate from the constructor because shared_from_this needs an owning shared_ptr to exist
// already.
void WebServiceListener::Start() {
    asio::co_spawn(_server._io.Context(), Accept(shared_from_this()), asio::detached);
}

void WebServiceListener::Stop() {
    boost::system::error_code ignored;
    _acceptor.close(ignored);
}

asio::awaitable<void> WebServiceListener::Accept(std::shared_ptr<WebServiceListener> self) {
    WebServiceServer& server = self->_server;
    const WebServiceOptions& options = server._options;
    std::chrono::milliseconds delay{0};  // 0 while accepting works
    asio::steady_timer wait(server._io.Context());
    for (;;) {
        tcp::socket socket(server._io.Context());
        boost::system::error_code error;
        co_await self->_acceptor.async_accept(socket,
                                              asio::redirect_error(asio::use_awaitable, error));
        // A port closed during a pending accept gives operation_aborted. One closed during the
        // retry wait is seen by the next accept as another error, which the is_open test catches.
        if (error == asio::error::operation_aborted || !self->_acceptor.is_open())
            co_return;  // closed
        if (error) {
            // Out of descriptors (or another passing failure): wait, longer each time, with
            // one log line per outage.
            if (delay.count() == 0) {
                engine::Log::Warning("[Devserver] accept failed, retrying: " + error.message());
                delay = options.acceptRetryFirst;
            } else {
                // With a first delay of 100 ms and a most of 1000, the waits are 100, 200, 400,
                // 800, then 1000.
                delay = std::min(delay * 2, options.acceptRetryMost);
            }
            wait.expires_after(delay);
            co_await wait.async_wait(asio::redirect_error(asio::use_awaitable, error));
            continue;
        }
        if (delay.count() != 0) {
            engine::Log::Info("[Devserver] accepting again");
            delay = std::chrono::milliseconds(0);
        }
        // Fails when the peer has already gone; such a socket is closed uncounted.
        const auto peer = socket.remote_endpoint(error);
        const std::string address = error ? std::string() : peer.address().to_string();
        // Over a limit: refused at once rather than left waiting.
        if (error || !server.OpenSocket(address)) {
            boost::system::error_code ignored;
            socket.close(ignored);
            continue;
        }
        socket.set_option(tcp::no_delay(true), error);
        // The completion runs even when Serve ends with an exception, so the count is given back
        // then too.
        asio::co_spawn(
            server._io.Context(), WebServiceHttp::Serve(server, std::move(socket)),
            [&server, address](const std::exception_ptr&) { server.CloseSocket(address); });
    }
}

}  // namespace devserver
