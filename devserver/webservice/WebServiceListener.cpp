#include "devserver/webservice/WebServiceListener.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "devserver/webservice/WebServiceHttp.h"
#include "devserver/webservice/WebServiceServer.h"

namespace devserver {

namespace asio = boost::asio;
using tcp = boost::asio::ip::tcp;

WebServiceListener::WebServiceListener(WebServiceServer& server, tcp::endpoint endpoint)
    : _server(server), _acceptor(server._io.Context()) {
    _acceptor.open(endpoint.protocol());
    _acceptor.set_option(asio::socket_base::reuse_address(true));
    _acceptor.bind(endpoint);
    _acceptor.listen(asio::socket_base::max_listen_connections);
}

void WebServiceListener::Start() {
    asio::co_spawn(_server._io.Context(), Accept(shared_from_this()), asio::detached);
}

void WebServiceListener::Stop() {
    boost::system::error_code ignored;
    _acceptor.close(ignored);
}

asio::awaitable<void> WebServiceListener::Accept(std::shared_ptr<WebServiceListener> self) {
    for (;;) {
        tcp::socket socket(self->_server._io.Context());
        try {
            co_await self->_acceptor.async_accept(socket, asio::use_awaitable);
        } catch (const boost::system::system_error&) {
            co_return;  // closed
        }
        // Over the limit: refused at once rather than left waiting.
        if (self->_server._connections.size() >= self->_server._options.maxConnections) {
            boost::system::error_code ignored;
            socket.close(ignored);
            continue;
        }
        socket.set_option(tcp::no_delay(true));
        asio::co_spawn(self->_server._io.Context(),
                       WebServiceHttp::Serve(self->_server, std::move(socket)), asio::detached);
    }
}

}  // namespace devserver
