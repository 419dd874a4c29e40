/*
 * Carries one client from the upgrade to its end. Run takes one frame at a time through the token
 * bucket, the login throttle and the password work before the server handles it, and reads the
 * next only afterwards, so a client's requests are handled in order. Replies and pushes both leave
 * through Send and the write queue. Close and Drop only change the state and the socket; the
 * failing read then ends Run, which reports the end to the server.
 */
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
    // A peer that has already gone gives an error here, and the address stays empty.
    boost::system::error_code error;
    const auto peer = beast::get_lowest_layer(_ws).socket().remote_endpoint(error);
    if (!error)
        session.address = peer.address().to_string();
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
        // Registered before the handshake, so that the server's Stop can also drop a client that
        // has not finished it.
        self->_server.Handshaking(self);
        co_await ws.async_accept(upgrade, asio::use_awaitable);
        self->_writes.Start();
        self->_server.Accepted(self);
        for (;;) {
            // async_read appends to its buffer, so a new one for each message keeps frames apart.
            beast::flat_buffer buffer;
            co_await ws.async_read(buffer, asio::use_awaitable);
            std::string text = beast::buffers_to_string(buffer.cdata());
            if (self->_state != State::Open)
                continue;  // closing: the peer's close frame ends the read
            if (!self->Admit()) {
                // Answered with its id, so that the client can call the request back.
                self->Send(WebServiceServer::Refusal(text, "rate_limited"));
                // Counts refusals in a row, since an admitted frame sets it back to 0. With a
                // limit of 3, the third refusal is still answered and then the close is queued.
                if (++self->_refusedInRow >= options.floodCloseAfter)
                    self->Close(websocket::close_code::policy_error, "request flood");
                continue;
            }
            self->_refusedInRow = 0;
            // Comes before the password work, so a throttled login costs no hashing.
            if (auto refused = self->_server.ThrottledLogin(self->session, text)) {
                self->Send(std::move(*refused));
                continue;
            }
            std::optional<PasswordWork> passwords =
                co_await self->_server.PreparePasswords(self->session, text);
            auto reply =
                self->_server.HandleFrame(self->session, text, passwords ? &*passwords : nullptr);
            if (reply)
                self->Send(std::move(*reply));
        }
    } catch (const boost::system::system_error&) {
        // Closed, dropped, or a frame over the limit (Beast answers 1009 itself).
    }
    // Also reached after a failed handshake.
    self->_server.Ended(self->session.connectionId);
}

void WebServiceConnection::Send(std::string text) {
    if (_state != State::Open)
        return;
    // The new text counts too: with a limit of 1000 bytes and 900 queued, 100 more fit and 101
    // drop the client.
    if (_writes.QueuedBytes() + text.size() > _server._options.maxQueuedBytes) {
        Drop();  // a client that does not read its replies
        return;
    }
    _writes.Push(std::move(text));
}

void WebServiceConnection::Close(websocket::close_code code, std::string reason) {
    if (_state != State::Open)
        return;
    _state = State::Closing;
    // Queued behind what is already answered: the close frame leaves last.
    _closeReason = websocket::close_reason(code, reason);
    // Write takes an empty text for the close, so no ordinary message may be empty.
    _writes.Push(std::string());
}

// Leaves the server's tables alone: the entry goes when Run ends, so callers may drop connections
// while looping over them.
void WebServiceConnection::Drop() {
    _state = State::Closing;
    boost::system::error_code ignored;
    beast::get_lowest_layer(_ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(_ws).socket().close(ignored);
}

// Refills by elapsed time, up to the burst. At 5 requests a second, an empty bucket holds 2 tokens
// after 0.4 s and admits two frames.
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

// The buffer only points at the text, so the queue must keep it until done is called. The captured
// self keeps the stream alive as long.
void WebServiceConnection::Write(const std::string& text,
                                 platform::WriteQueue<std::string>::Done done) {
    if (text.empty()) {
        _ws.async_close(_closeReason, [self = shared_from_this(),
                                       done = std::move(done)](beast::error_code ec) { done(ec); });
        return;
    }
    _ws.text(true);
    _ws.async_write(asio::buffer(text), [self = shared_from_this(), done = std::move(done)](
                                            beast::error_code ec, size_t) { done(ec); });
}

}  // namespace devserver
