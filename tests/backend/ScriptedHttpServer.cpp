/*
 * Serves HTTP from coroutines on the server's own I/O thread: one accepts connections in a loop
 * and starts another for each, which reads a single request and answers it with the scripted
 * status and body. The constructor and destructor run on the test's thread, so they post their
 * work on the acceptor to the I/O thread and block until it is done.
 */
#include "ScriptedHttpServer.h"

// Boost 1.74 awaitable.hpp uses std::exchange without including <utility>.
#include <utility>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <future>

namespace backendtest {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;

// The coroutines hold a shared_ptr to this, so it stays alive while one of them is suspended. The
// accepted counter is a reference into the owning server.
struct ScriptedHttpServer::Impl : std::enable_shared_from_this<Impl> {
    // Port 0 lets the system pick a free port, so servers in parallel tests do not collide.
    Impl(asio::io_context& ioc, int status, std::string body, std::atomic<int>& accepted)
        : ioc(ioc),
          acceptor(ioc, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)),
          status(status),
          body(std::move(body)),
          accepted(accepted) {}

    static asio::awaitable<void> Accept(std::shared_ptr<Impl> self) {
        for (;;) {
            tcp::socket socket(self->ioc);
            // Closing the acceptor in the destructor makes the pending accept throw, which is how
            // this endless loop ends.
            try {
                co_await self->acceptor.async_accept(socket, asio::use_awaitable);
            } catch (...) {
                co_return;
            }
            ++self->accepted;
            asio::co_spawn(self->ioc, Serve(self, std::move(socket)), asio::detached);
        }
    }

    static asio::awaitable<void> Serve(std::shared_ptr<Impl> self, tcp::socket socket) {
        try {
            beast::tcp_stream stream(std::move(socket));
            beast::flat_buffer buffer;
            http::request<http::string_body> req;
            co_await http::async_read(stream, buffer, req, asio::use_awaitable);
            // Waiting here keeps the stream open: the client sees silence, where returning at once
            // would show it a closed connection.
            if (self->status == 0) {
                asio::steady_timer forever(self->ioc, std::chrono::hours(1));
                co_await forever.async_wait(asio::use_awaitable);
                co_return;
            }
            http::response<http::string_body> res{static_cast<http::status>(self->status), 11};
            res.body() = self->body;
            res.keep_alive(false);
            res.prepare_payload();
            co_await http::async_write(stream, res, asio::use_awaitable);
        } catch (...) {
        }
    }

    asio::io_context& ioc;
    tcp::acceptor acceptor;
    int status;
    std::string body;
    std::atomic<int>& accepted;
};

ScriptedHttpServer::ScriptedHttpServer(int status, std::string body) {
    std::promise<uint16_t> port;
    // Capturing locals by reference works because the constructor does not return until the
    // promise is set, after the lambda's last use of them.
    asio::post(_io.Context(), [&] {
        _impl = std::make_shared<Impl>(_io.Context(), status, std::move(body), _accepted);
        asio::co_spawn(_io.Context(), Impl::Accept(_impl), asio::detached);
        port.set_value(_impl->acceptor.local_endpoint().port());
    });
    _port = port.get_future().get();
}

ScriptedHttpServer::~ScriptedHttpServer() {
    std::promise<void> closed;
    asio::post(_io.Context(), [&] {
        boost::system::error_code ignored;
        _impl->acceptor.close(ignored);
        closed.set_value();
    });
    closed.get_future().wait();
    _io.Stop();
}

}  // namespace backendtest
