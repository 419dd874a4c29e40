/*
 * Runs each request as one coroutine on the I/O context and hands the outcome back to the main
 * thread. Send builds an Exchange and a State shared with the caller's handle; Perform checks the
 * address, resolves, connects, writes and reads, and Run turns what it throws into an error
 * result. Cancelling and timing out both close the socket, which makes the pending operation fail.
 * The cancelled flag is what keeps the completion from being called.
 */
#include "platform/net/HttpClient.h"

// Boost 1.74 awaitable.hpp uses std::exchange without including <utility>.
#include <utility>

#include <atomic>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <cctype>

#include "platform/engine/MainThread.h"
#include "platform/net/NetSettings.h"
#include "platform/net/TlsClient.h"
#include "platform/net/Url.h"

namespace platform {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;

// Shared by the handle and the exchange, so either may go first. The cancelled flag is atomic
// because the main thread sets it while the I/O thread reads it.
struct HttpRequestHandle::State {
    std::atomic<bool> cancelled{false};
    bool completed = false;       // main thread
    std::function<void()> abort;  // runs on the I/O thread
    asio::io_context* ioc = nullptr;
};

// The atomic exchange lets only the first call post the abort. Sockets are closed on the I/O
// context, not here, since the coroutine is using them there.
void HttpRequestHandle::Cancel() {
    if (!_state || _state->completed || _state->cancelled.exchange(true))
        return;
    asio::post(*_state->ioc, [state = _state] {
        if (state->abort)
            state->abort();
    });
}

bool HttpRequestHandle::Pending() const {
    return _state && !_state->completed && !_state->cancelled;
}

namespace {

class Exchange : public std::enable_shared_from_this<Exchange> {
public:
    Exchange(asio::io_context& ioc, HttpRequest request, HttpClient::Completion done,
             std::shared_ptr<HttpRequestHandle::State> state)
        : _ioc(ioc),
          _request(std::move(request)),
          _done(std::move(done)),
          _state(std::move(state)),
          _resolver(ioc),
          _deadline(ioc) {}

    // The self parameter keeps the exchange alive in the coroutine frame until the end, even when
    // the caller has dropped the handle.
    static asio::awaitable<void> Run(std::shared_ptr<Exchange> self) {
        HttpResult result;
        try {
            co_await self->Perform(result);
            result.ok = true;
        } catch (const boost::system::system_error& e) {
            // A time-out surfaces as an aborted operation, so the flag is needed to tell it from
            // other failures.
            result.error = self->_timedOut ? "request timed out" : e.code().message();
        } catch (const std::exception& e) {
            result.error = e.what();
        }
        if (!result.ok) {
            result.status = 0;
            result.body.clear();
            result.headers.clear();
        }
        self->_deadline.cancel();
        self->Abort();
        // A cancel that arrives late now finds no abort and closes nothing.
        self->_state->abort = nullptr;
        engine::MainThread::Post(
            [state = self->_state, done = std::move(self->_done), result = std::move(result)]() {
                // Checked here because the request may be cancelled after its answer was queued.
                // Since completed is set before done runs, inside the callback Pending is false
                // and Cancel does nothing.
                if (state->cancelled)
                    return;
                state->completed = true;
                if (done)
                    done(result);
            });
    }

private:
    using TlsStream = beast::ssl_stream<beast::tcp_stream>;

    void Abort() {
        _resolver.cancel();
        boost::system::error_code ignored;
        if (_tls)
            beast::get_lowest_layer(*_tls).socket().close(ignored);
        if (_plain)
            _plain->socket().close(ignored);
    }

    // Called between awaits: an abort may land when no operation is there to interrupt, and the
    // next step would otherwise carry on, even opening a new connection.
    void CheckAborted() const {
        if (_timedOut || _state->cancelled)
            throw boost::system::system_error(asio::error::operation_aborted);
    }

    asio::awaitable<void> Perform(HttpResult& result) {
        auto url = Url::Parse(_request.url);
        if (!url || url->scheme == "ws" || url->scheme == "wss")
            throw std::runtime_error("malformed address: " + _request.url);
        if (auto refused = NetSettings::CheckAllowed(*url); !refused.empty())
            throw std::runtime_error(refused);
        http::verb verb = http::string_to_verb(_request.method);
        if (verb == http::verb::unknown)
            throw std::runtime_error("unknown method: " + _request.method);

        // Weak, since the exchange owns the state that holds this function. It is set before
        // CheckAborted: a cancel that ran earlier found no abort to call, but its flag is caught
        // there.
        _state->abort = [weak = weak_from_this()] {
            if (auto self = weak.lock())
                self->Abort();
        };
        CheckAborted();
        _deadline.expires_after(_request.timeout);
        // Cancelling the timer also runs this handler, with an error code, so ec is tested before
        // anything is closed.
        _deadline.async_wait([weak = weak_from_this()](beast::error_code ec) {
            auto self = weak.lock();
            if (ec || !self)
                return;
            self->_timedOut = true;
            self->Abort();
        });

        http::request<http::string_body> req{verb, url->target, 11};
        req.set(http::field::host, url->HostHeader());
        req.set(http::field::user_agent, "krvo");
        // Setting a field replaces one of the same name: these headers override the two above, the
        // last duplicate wins, and contentType overrides a header for it.
        for (const auto& [name, value] : _request.headers)
            req.set(name, value);
        if (!_request.contentType.empty())
            req.set(http::field::content_type, _request.contentType);
        req.body() = _request.body;
        // Derives Content-Length from the body, so it must come after the body is set.
        req.prepare_payload();

        auto endpoints = co_await _resolver.async_resolve(url->host, std::to_string(url->port),
                                                          asio::use_awaitable);
        CheckAborted();
        beast::flat_buffer buffer;
        http::response_parser<http::string_body> parser;
        // A longer body makes the read fail, so the caller gets an error and no partial body.
        parser.body_limit(_request.maxBodyBytes);
        if (url->IsSecure()) {
            _tlsContext = TlsClient::MakeContext();
            _tls = std::make_unique<TlsStream>(_ioc, *_tlsContext);
            co_await beast::get_lowest_layer(*_tls).async_connect(endpoints, asio::use_awaitable);
            CheckAborted();
            TlsClient::Prepare(*_tls, url->host);
            co_await _tls->async_handshake(asio::ssl::stream_base::client, asio::use_awaitable);
            CheckAborted();
            co_await http::async_write(*_tls, req, asio::use_awaitable);
            co_await http::async_read(*_tls, buffer, parser, asio::use_awaitable);
        } else {
            _plain = std::make_unique<beast::tcp_stream>(_ioc);
            co_await _plain->async_connect(endpoints, asio::use_awaitable);
            CheckAborted();
            co_await http::async_write(*_plain, req, asio::use_awaitable);
            co_await http::async_read(*_plain, buffer, parser, asio::use_awaitable);
        }
        CheckAborted();
        auto& res = parser.get();
        result.status = static_cast<int>(res.result_int());
        result.body = std::move(res.body());
        for (const auto& field : res)
            result.headers.emplace_back(std::string(field.name_string()),
                                        std::string(field.value()));
    }

    asio::io_context& _ioc;
    HttpRequest _request;
    HttpClient::Completion _done;
    std::shared_ptr<HttpRequestHandle::State> _state;
    tcp::resolver _resolver;
    asio::steady_timer _deadline;
    // Declared before the TLS stream, so it is destroyed after it.
    std::shared_ptr<asio::ssl::context> _tlsContext;
    std::unique_ptr<beast::tcp_stream> _plain;
    std::unique_ptr<TlsStream> _tls;
    bool _timedOut = false;
};

}  // namespace

HttpRequestHandle HttpClient::Send(HttpRequest request, Completion done, IoThread& io) {
    auto state = std::make_shared<HttpRequestHandle::State>();
    state->ioc = &io.Context();
    auto exchange =
        std::make_shared<Exchange>(io.Context(), std::move(request), std::move(done), state);
    asio::co_spawn(io.Context(), Exchange::Run(exchange), asio::detached);
    return HttpRequestHandle(state);
}

// A field q with the value "a b&c" gives q=a+b%26c, as & is 0x26 and splits into the digits 2 and
// 6. Bytes are read as unsigned char because isalnum needs a non-negative value and a negative one
// would index outside hex.
std::string HttpClient::FormEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    static const char* hex = "0123456789ABCDEF";
    auto encode = [](std::string_view text, std::string& out) {
        for (unsigned char c : text) {
            if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
                out += static_cast<char>(c);
            } else if (c == ' ') {
                out += '+';
            } else {
                out += '%';
                out += hex[c >> 4];
                out += hex[c & 15];
            }
        }
    };
    std::string out;
    for (const auto& [name, value] : fields) {
        // Testing out is enough to place separators: even a field with an empty name and value
        // writes its equals sign.
        if (!out.empty())
            out += '&';
        encode(name, out);
        out += '=';
        encode(value, out);
    }
    return out;
}

}  // namespace platform
