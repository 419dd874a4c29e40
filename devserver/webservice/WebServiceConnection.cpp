#include "devserver/webservice/WebServiceConnection.h"

#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "devserver/webservice/WebServiceServer.h"
#include "platform/engine/Clock.h"

namespace devserver {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

WebServiceConnection::WebServiceConnection(WebServiceServer& server, uint64_t id,
                                           beast::tcp_stream stream)
    : _server(server),
      _ws(std::move(stream)),
      // A failed write needs no report: the read loop fails the same way and ends the
      // connection.
      _writes(server._io.Context(),
              [this](const std::string& text, auto done) { Write(text, std::move(done)); }),
      _tokens(server._options.requestBurst),
      _lastRefill(engine::Clock::Monotonic()) {
    session.connectionId = id;
}

asio::awaitable<void> WebServiceConnection::Run(std::shared_ptr<WebServiceConnection> self,
                                                http::request<http::string_body> upgrade) {
    auto& ws = self->_ws;
    const WebServiceOptions& options = self->_server._options;
    try {
        ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        ws.set_option(websocket::stream_base::decorator(
            [](websocket::response_type& res) { res.set(http::field::server, "krvo-devserver"); }));
        ws.read_message_max(options.maxFrameBytes);
        self->_server.Handshaking(self);
        co_await ws.async_accept(upgrade, asio::use_awaitable);
        self->_writes.Start();
        self->_server.Accepted(self);
        for (;;) {
            beast::flat_buffer buffer;
            co_await ws.async_read(buffer, asio::use_awaitable);
            if (!self->Admit()) {
                if (++self->_refusedInRow >= options.floodCloseAfter) {
                    self->Close(websocket::close_code::policy_error, "request flood");
                    continue;
                }
                self->Send(Json{{"@class", ".ErrorResponse"}, {"error", {{"code", "rate_limited"}}}}
                               .dump());
                continue;
            }
            self->_refusedInRow = 0;
            auto reply =
                self->_server.HandleFrame(self->session, beast::buffers_to_string(buffer.cdata()));
            if (reply)
                self->Send(std::move(*reply));
        }
    } catch (const boost::system::system_error&) {
        // Closed, dropped, or a frame over the limit (Beast answers 1009 itself).
    }
    self->_server.Ended(self->session.connectionId);
}

void WebServiceConnection::Send(std::string text) {
    if (_state != State::Open)
        return;
    _writes.Push(std::move(text));
}

void WebServiceConnection::Close(websocket::close_code code, std::string reason) {
    if (_state != State::Open)
        return;
    _state = State::Closing;
    _ws.async_close(websocket::close_reason(code, reason),
                    [self = shared_from_this()](beast::error_code) {});
}

void WebServiceConnection::Drop() {
    _state = State::Closing;
    boost::system::error_code ignored;
    beast::get_lowest_layer(_ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(_ws).socket().close(ignored);
}

bool WebServiceConnection::Admit() {
    const auto& o = _server._options;
    auto now = engine::Clock::Monotonic();
    double seconds = std::chrono::duration<double>(now - _lastRefill).count();
    _lastRefill = now;
    _tokens = std::min(o.requestBurst, _tokens + seconds * o.requestsPerSecond);
    if (_tokens < 1.0)
        return false;
    _tokens -= 1.0;
    return true;
}

void WebServiceConnection::Write(const std::string& text,
                                 platform::WriteQueue<std::string>::Done done) {
    _ws.text(true);
    _ws.async_write(asio::buffer(text), [self = shared_from_this(), done = std::move(done)](
                                            beast::error_code ec, size_t) { done(ec); });
}

}  // namespace devserver
