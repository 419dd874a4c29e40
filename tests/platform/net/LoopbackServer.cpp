/*
 * Answers loopback connections with coroutines that run on the server's I/O context. Accept spawns
 * one Serve per connection; Serve does the TLS handshake if asked and hands the stream to Handle,
 * which reads one HTTP request and then stays silent, upgrades to WebSocket and continues in Echo,
 * or writes one response. The coroutines share ownership of Impl, so it lives as long as one of
 * them does. The constructor and destructor post their work to the I/O context and wait for it,
 * which keeps the acceptor off the caller's thread.
 */
#include "LoopbackServer.h"

// Boost 1.74 awaitable.hpp uses std::exchange without including <utility>.
#include <utility>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <future>

#include "TestCertificate.h"

namespace nettest {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;
using asio::use_awaitable;

class LoopbackServer::Impl : public std::enable_shared_from_this<Impl> {
public:
    Impl(asio::io_context& ioc, bool tls, std::atomic<int>& accepted)
        : _ioc(ioc), _acceptor(ioc), _tls(tls), _accepted(accepted) {
        if (tls) {
            const auto& cert = TestCertificate::Get();
            _ctx.use_certificate_chain(asio::buffer(cert.serverPem));
            _ctx.use_private_key(asio::buffer(cert.keyPem), asio::ssl::context::pem);
        }
        // Port 0 lets the system pick a free port, which Port() reads back from the bound
        // acceptor.
        tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
        _acceptor.open(endpoint.protocol());
        _acceptor.set_option(asio::socket_base::reuse_address(true));
        _acceptor.bind(endpoint);
        // Listening starts here, so a client that knows the port can connect even before Accept
        // first runs.
        _acceptor.listen();
    }

    uint16_t Port() const { return _acceptor.local_endpoint().port(); }

    // Separate from the constructor because shared_from_this needs a shared_ptr that already owns
    // the object.
    void Start() { asio::co_spawn(_ioc, Accept(shared_from_this()), asio::detached); }
    // Closing the acceptor makes the pending async_accept fail, and that ends the Accept loop.
    void Stop() {
        boost::system::error_code ignored;
        _acceptor.close(ignored);
    }

private:
    static asio::awaitable<void> Accept(std::shared_ptr<Impl> self) {
        for (;;) {
            tcp::socket socket(self->_ioc);
            try {
                co_await self->_acceptor.async_accept(socket, use_awaitable);
            } catch (...) {
                co_return;
            }
            // Counted before any handshake or read, so the number covers bare TCP connections too,
            // including those whose upgrade is never answered.
            ++self->_accepted;
            asio::co_spawn(self->_ioc, Serve(self, std::move(socket)), asio::detached);
        }
    }

    // Both parameters are taken by value so that they live in the coroutine frame after Accept has
    // moved on to the next socket.
    static asio::awaitable<void> Serve(std::shared_ptr<Impl> self, tcp::socket socket) {
        // A failed handshake, read or write throws, also when the client goes away. Catching it
        // here ends this connection alone.
        try {
            if (self->_tls) {
                beast::ssl_stream<beast::tcp_stream> stream(beast::tcp_stream(std::move(socket)),
                                                            self->_ctx);
                co_await stream.async_handshake(asio::ssl::stream_base::server, use_awaitable);
                co_await Handle(self, stream);
            } else {
                beast::tcp_stream stream(std::move(socket));
                co_await Handle(self, stream);
            }
        } catch (...) {
        }
    }

    template <class Stream>
    static asio::awaitable<void> Handle(std::shared_ptr<Impl> self, Stream& stream) {
        beast::flat_buffer buffer;
        http::request<http::string_body> req;
        co_await http::async_read(stream, buffer, req, use_awaitable);
        std::string target(req.target());
        // Tested before the upgrade check, so "/silent" also swallows WebSocket requests. While
        // the timer waits, Serve's frame keeps the socket open, and the client sees a live
        // connection without an answer.
        if (target == "/silent" || target == "/hang") {
            asio::steady_timer forever(self->_ioc, std::chrono::hours(1));
            co_await forever.async_wait(use_awaitable);
            co_return;
        }
        if (websocket::is_upgrade(req)) {
            // The stream is moved from here on, so this branch must return without reaching the
            // HTTP response below.
            websocket::stream<Stream> ws(std::move(stream));
            // The upgrade request has already been read from the stream, so it is passed in
            // instead of being read again.
            co_await ws.async_accept(req, use_awaitable);
            co_await Echo(ws);
            co_return;
        }
        http::response<http::string_body> res{http::status::ok, req.version()};
        if (target.rfind("/status/", 0) == 0) {
            // Skips the 8 characters of "/status/", so "/status/404" gives 404. Text that is no
            // number makes stoi throw, and the connection ends without a reply.
            int status = std::stoi(target.substr(8));
            res.result(static_cast<unsigned>(status));
            res.body() = "status " + std::to_string(status);
        } else if (target == "/echo") {
            res.body() = std::string(req.method_string()) + " " +
                         std::string(req[http::field::content_type]) + " " +
                         std::string(req["token"]) + " " + req.body();
        } else {
            res.result(http::status::not_found);
        }
        // Handle serves one request per connection, and this tells the client so. prepare_payload
        // derives the length from the body, so it comes after the body is set.
        res.keep_alive(false);
        res.prepare_payload();
        co_await http::async_write(stream, res, use_awaitable);
    }

    template <class Ws>
    static asio::awaitable<void> Echo(Ws& ws) {
        for (;;) {
            // A new buffer for each message, since a read appends to what the buffer already
            // holds.
            beast::flat_buffer buffer;
            co_await ws.async_read(buffer, use_awaitable);
            std::string text = beast::buffers_to_string(buffer.cdata());
            if (ws.got_text() && text.rfind("close:", 0) == 0) {
                // In "close:4001:bye now" the code starts at 6 and the second colon is at 10, so
                // the code is 4001 and the reason starts at 11.
                auto sep = text.find(':', 6);
                auto code = static_cast<websocket::close_code>(std::stoi(text.substr(6, sep - 6)));
                co_await ws.async_close(websocket::close_reason(code, text.substr(sep + 1)),
                                        use_awaitable);
                co_return;
            }
            if (ws.got_text() && text == "drop") {
                // Closes the socket beneath the WebSocket layer, so no close frame is sent.
                beast::get_lowest_layer(ws).socket().close();
                co_return;
            }
            if (ws.got_text() && text.rfind("push:", 0) == 0) {
                int count = std::stoi(text.substr(5));
                ws.text(true);
                // Each write is awaited before the next starts, as Beast requires, and the
                // temporary string lives until its own write is done.
                for (int i = 0; i < count; ++i)
                    co_await ws.async_write(asio::buffer("m" + std::to_string(i)), use_awaitable);
                continue;
            }
            // The type set for one write stays for later ones, so it is copied from the frame just
            // read.
            ws.text(ws.got_text());
            co_await ws.async_write(buffer.cdata(), use_awaitable);
        }
    }

    asio::io_context& _ioc;
    tcp::acceptor _acceptor;
    asio::ssl::context _ctx{asio::ssl::context::tls_server};
    bool _tls;
    std::atomic<int>& _accepted;
};

LoopbackServer::LoopbackServer(bool tls) {
    std::promise<uint16_t> port;
    // The lambda may capture locals by reference because the constructor waits on the future
    // before it returns.
    asio::post(_io.Context(), [&] {
        _impl = std::make_shared<Impl>(_io.Context(), tls, _accepted);
        _impl->Start();
        port.set_value(_impl->Port());
    });
    _port = port.get_future().get();
}

LoopbackServer::~LoopbackServer() {
    std::promise<void> stopped;
    // The acceptor is closed on its own thread and the destructor waits for that before it stops
    // the context. Tests that need a dead port rely on the listener being gone afterwards.
    asio::post(_io.Context(), [&] {
        _impl->Stop();
        stopped.set_value();
    });
    stopped.get_future().wait();
    _io.Stop();
}

}  // namespace nettest
