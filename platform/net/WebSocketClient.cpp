/*
 * Runs a WebSocket connection across two threads. The client object is the main-thread side and
 * posts sends and closes to a Connection, whose coroutine resolves, connects, does the TLS and
 * WebSocket handshakes and then reads until an operation fails. Results travel back through Emit
 * to a Sink, which updates the visible state and calls the handler. The Sink is shared, so an
 * event still queued when the client is destroyed finds a live object; the Connection likewise
 * stays alive through its coroutine and pending callbacks. Each side keeps its own state, and the
 * two can differ while messages are in transit.
 */
#include "platform/net/WebSocketClient.h"

// Boost 1.74 awaitable.hpp uses std::exchange without including <utility>.
#include <utility>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <condition_variable>
#include <mutex>

#include "platform/engine/MainThread.h"
#include "platform/net/NetSettings.h"
#include "platform/net/TlsClient.h"
#include "platform/net/Url.h"
#include "platform/net/WriteQueue.h"

namespace platform {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

// What the main thread sees of the connection. It has no lock, so the I/O thread may only pass the
// pointer along, as Emit does, and must not read or write the fields.
struct WebSocketClient::Sink {
    Handler handler;
    SocketState state = SocketState::Closed;
    bool detached = false;

    void Deliver(const WebSocketEvent& event) {
        // Detach may run after an event was posted but before it arrives, so the check belongs
        // here, at delivery.
        if (detached)
            return;
        if (std::holds_alternative<ws::Open>(event)) {
            // A close begun on the main thread wins over an open that raced it.
            if (state == SocketState::Connecting)
                state = SocketState::Open;
        } else if (std::holds_alternative<ws::Closed>(event)) {
            // Set before the handler runs, so a handler that asks for the state during a Closed
            // event already sees Closed.
            state = SocketState::Closed;
        }
        if (handler) {
            Handler keep = handler;  // the handler may replace itself
            keep(event);
        }
    }
};

class WebSocketClient::Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(IoThread& io, std::string url, WebSocketOptions options, std::shared_ptr<Sink> sink)
        : _ioc(io.Context()),
          _text(std::move(url)),
          _options(options),
          _sink(std::move(sink)),
          _resolver(_ioc),
          _deadline(_ioc),
          _writes(_ioc, [this](const Outgoing& out, auto done) { Write(out, std::move(done)); }) {}

    // shared_from_this needs an owning shared_ptr, so this cannot be called from the constructor.
    // The coroutine keeps that pointer as its parameter until Finish has returned.
    void Start() { asio::co_spawn(_ioc, Run(shared_from_this()), asio::detached); }

    void Send(std::string data, bool binary) {
        asio::post(_ioc, [self = shared_from_this(), data = std::move(data), binary]() mutable {
            // Checked again on the I/O thread: the connection may have closed after the main
            // thread saw Open and before this ran.
            if (self->_state != State::Open)
                return;
            self->_writes.Push({std::move(data), binary});
        });
    }

    void Close(uint16_t code, std::string reason) {
        asio::post(_ioc, [self = shared_from_this(), code, reason = std::move(reason)]() {
            self->BeginClose(code, reason);
        });
    }

    bool WaitDone(std::chrono::milliseconds limit) {
        std::unique_lock lock(_doneMutex);
        // The predicate covers a Finish that ran before the wait began. Calling this on the I/O
        // thread would block the very coroutine that has to set _done.
        return _doneCv.wait_for(lock, limit, [this] { return _done; });
    }

private:
    using PlainWs = websocket::stream<beast::tcp_stream>;
    using TlsWs = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

    // The connection's steps, I/O thread only. Connecting ends in Open, in TimedOut (the
    // deadline fired), or in Closing (closed by the main thread before it opened); Open ends in
    // Closing or, when the peer goes, directly in Closed.
    enum class State { Connecting, Open, Closing, TimedOut, Closed };

    struct Outgoing {
        std::string data;
        bool binary;
        [[nodiscard]] size_t size() const { return data.size(); }
    };

    // Session creates at most one of the two streams, and none before the address is accepted. In
    // that case f does not run, so callers must start from a usable default, as Finish does with
    // its empty reason.
    template <class F>
    void WithWs(F&& f) {
        if (_tls) {
            f(*_tls);
        } else if (_plain) {
            f(*_plain);
        }
    }

    void Emit(WebSocketEvent event) {
        // Captures the sink rather than this, so a waiting event does not keep the connection and
        // its socket alive.
        engine::MainThread::Post(
            [sink = _sink, event = std::move(event)]() { sink->Deliver(event); });
    }

    // Makes the pending step complete with an error, which is what brings the coroutine to Finish.
    // Closing the socket directly skips the closing handshake, and errors are ignored because the
    // socket may not be open.
    void AbortTransport() {
        _resolver.cancel();
        WithWs([](auto& ws) {
            boost::system::error_code ignored;
            beast::get_lowest_layer(ws).socket().close(ignored);
        });
    }

    void BeginClose(uint16_t code, const std::string& reason) {
        // A second close, or one that comes after the deadline fired, changes nothing: the first
        // cause decides what Finish reports.
        if (_state == State::Closed || _state == State::Closing || _state == State::TimedOut)
            return;
        const bool wasOpen = _state == State::Open;
        // Set before the transport is aborted, so that CheckAborted and Finish see a deliberate
        // close. The old state is saved first because only an open stream can send a close frame.
        _state = State::Closing;
        _writes.Clear();
        if (!wasOpen) {
            AbortTransport();
            return;
        }
        WithWs([&](auto& ws) {
            ws.async_close(
                websocket::close_reason(static_cast<websocket::close_code>(code), reason),
                [self = shared_from_this()](beast::error_code ec) {
                    // On success the read loop ends by itself with the closed error. On failure it
                    // might stay pending, so the socket is closed under it.
                    if (ec)
                        self->AbortTransport();
                });
        });
    }

    // A failed write needs no report of its own: the read loop fails the same way and ends
    // the connection with the reason.
    void Write(const Outgoing& out, WriteQueue<Outgoing>::Done done) {
        WithWs([&](auto& ws) {
            ws.binary(out.binary);
            // The buffer only points into out.data, so the queued item must stay in place until
            // done is called.
            ws.async_write(asio::buffer(out.data),
                           [self = shared_from_this(), done = std::move(done)](
                               beast::error_code ec, size_t) { done(ec); });
        });
    }

    static asio::awaitable<void> Run(std::shared_ptr<Connection> self) {
        std::string failure;
        try {
            co_await self->Session();
        } catch (const boost::system::system_error& e) {
            // Must come before Finish, which overwrites the TimedOut state that Describe looks at;
            // otherwise a time-out would read as a plain cancelled operation.
            failure = self->Describe(e.code());
        } catch (const std::exception& e) {
            failure = e.what();
        }
        self->Finish(failure);
    }

    std::string Describe(const boost::system::error_code& ec) const {
        if (_state == State::TimedOut)
            return "connection attempt timed out";
        return ec.message();
    }

    asio::awaitable<void> Session() {
        auto url = platform::Url::Parse(_text);
        if (!url)
            throw std::runtime_error("malformed address: " + _text);
        if (auto refused = NetSettings::CheckAllowed(*url); !refused.empty())
            throw std::runtime_error(refused);
        if (_state != State::Connecting)
            co_return;

        _deadline.expires_after(_options.connectTimeout);
        // The weak pointer keeps the timer from prolonging the life of the connection.
        _deadline.async_wait([weak = weak_from_this()](beast::error_code ec) {
            auto self = weak.lock();
            // Cancelling gives an error code here, but a timer that had already expired arrives
            // without one, so the state is checked as well.
            if (ec || !self || self->_state != State::Connecting)
                return;
            self->_state = State::TimedOut;
            self->AbortTransport();
        });

        if (url->IsSecure()) {
            _tlsContext = TlsClient::MakeContext();
            _tls = std::make_unique<TlsWs>(_ioc, *_tlsContext);
            co_await Handshake(*_tls, *url);
        } else {
            _plain = std::make_unique<PlainWs>(_ioc);
            co_await Handshake(*_plain, *url);
        }
    }

    template <class Ws>
    asio::awaitable<void> Handshake(Ws& ws, const platform::Url& url) {
        auto endpoints = co_await _resolver.async_resolve(url.host, std::to_string(url.port),
                                                          asio::use_awaitable);
        // A close or time-out may come when the resolver has already finished and cancelling has
        // no effect. Without this check the coroutine would go on to open a new socket; the later
        // checks cover the same gap after each step.
        CheckAborted();
        co_await beast::get_lowest_layer(ws).async_connect(endpoints, asio::use_awaitable);
        CheckAborted();
        if constexpr (std::is_same_v<Ws, TlsWs>) {
            auto& tls = ws.next_layer();
            TlsClient::Prepare(tls, url.host);
            co_await tls.async_handshake(asio::ssl::stream_base::client, asio::use_awaitable);
            CheckAborted();
        }
        // Turns off the TCP stream's own timer, because from here the WebSocket stream applies the
        // timeouts set below and the two must not be combined.
        beast::get_lowest_layer(ws).expires_never();
        websocket::stream_base::timeout timeout{};
        timeout.handshake_timeout = _options.connectTimeout;
        if (_options.idleTimeout.count() > 0) {
            // Beast sends a ping after half the idle time: with 30 seconds, a connection quiet for
            // 15 is pinged, and one still silent at 30 fails its read.
            timeout.idle_timeout = _options.idleTimeout;
            timeout.keep_alive_pings = true;
        } else {
            timeout.idle_timeout = websocket::stream_base::none();
            timeout.keep_alive_pings = false;
        }
        ws.set_option(timeout);
        ws.set_option(websocket::stream_base::decorator(
            [](websocket::request_type& req) { req.set(beast::http::field::user_agent, "krvo"); }));
        ws.read_message_max(_options.maxMessageBytes);
        co_await ws.async_handshake(url.HostHeader(), url.target, asio::use_awaitable);
        CheckAborted();

        _deadline.cancel();
        // Open is set before the queue starts and the event is posted, so a Send made in answer to
        // that event passes the state check.
        _state = State::Open;
        _writes.Start();
        Emit(ws::Open{});

        for (;;) {
            beast::flat_buffer buffer;
            // Completes once per whole message, however many frames it came in. The loop has no
            // exit of its own: a close frame, a lost connection or an oversized message throws,
            // and Run catches it.
            co_await ws.async_read(buffer, asio::use_awaitable);
            auto data = buffer.cdata();
            const auto* bytes = static_cast<const uint8_t*>(data.data());
            if (ws.got_text()) {
                Emit(ws::Text{std::string(reinterpret_cast<const char*>(bytes), data.size())});
            } else {
                Emit(ws::Binary{std::vector<uint8_t>(bytes, bytes + data.size())});
            }
        }
    }

    void CheckAborted() const {
        if (_state == State::Closing || _state == State::TimedOut)
            throw boost::system::system_error(asio::error::operation_aborted);
    }

    void Finish(const std::string& failure) {
        // A close the main thread asked for is no error, whatever the transport said.
        const bool deliberate = _state == State::Closing;
        // The line above had to read the old state first. From here a late Send or Close finds
        // Closed and does nothing.
        _state = State::Closed;
        _deadline.cancel();
        _writes.Clear();
        ws::Closed closed;
        websocket::close_reason reason;
        WithWs([&](auto& ws) { reason = ws.reason(); });
        // A code is present only if the peer's close frame arrived. With 1001, for example, Closed
        // carries 1001 and wasClean, and no Error is posted although the read threw; without a
        // frame the default 1006 stays.
        if (reason.code != websocket::close_code::none) {
            closed.code = static_cast<uint16_t>(reason.code);
            closed.reason = std::string(reason.reason.data(), reason.reason.size());
            closed.wasClean = true;
        } else if (!failure.empty() && !deliberate) {
            Emit(ws::Error{failure});
        }
        AbortTransport();
        Emit(std::move(closed));
        {
            // Set after Closed is posted, so when WaitDone returns true that event has already
            // been handed to the main thread.
            std::lock_guard lock(_doneMutex);
            _done = true;
        }
        _doneCv.notify_all();
    }

    asio::io_context& _ioc;
    std::string _text;
    WebSocketOptions _options;
    std::shared_ptr<Sink> _sink;
    tcp::resolver _resolver;
    asio::steady_timer _deadline;
    // Declared before _tls, so it is destroyed after the stream that uses it.
    std::shared_ptr<asio::ssl::context> _tlsContext;
    std::unique_ptr<PlainWs> _plain;
    std::unique_ptr<TlsWs> _tls;
    WriteQueue<Outgoing> _writes;
    State _state = State::Connecting;

    std::mutex _doneMutex;
    std::condition_variable _doneCv;
    bool _done = false;
};

WebSocketClient::WebSocketClient(std::string url, WebSocketOptions options, IoThread& io)
    : _url(std::move(url)), _options(options), _io(io), _sink(std::make_shared<Sink>()) {}

WebSocketClient::~WebSocketClient() {
    // Detaching comes first, so the events caused by the close below reach no handler. The
    // connection finishes its closing on its own.
    Detach();
    if (_connection)
        _connection->Close(1001, {});
}

void WebSocketClient::SetHandler(Handler handler) {
    _sink->handler = std::move(handler);
}

void WebSocketClient::Detach() {
    _sink->detached = true;
    _sink->handler = nullptr;
}

void WebSocketClient::Connect() {
    // _connection is never reset, so a client whose connection has ended cannot be connected
    // again; a new one is needed.
    if (_connection)
        return;
    _sink->state = SocketState::Connecting;
    _connection = std::make_shared<Connection>(_io, _url, _options, _sink);
    _connection->Start();
}

void WebSocketClient::SendBinary(std::string_view bytes) {
    // The bytes are copied, so the caller's view need only last for this call.
    if (_connection && _sink->state == SocketState::Open)
        _connection->Send(std::string(bytes), true);
}

void WebSocketClient::SendText(std::string_view text) {
    if (_connection && _sink->state == SocketState::Open)
        _connection->Send(std::string(text), false);
}

void WebSocketClient::Close(uint16_t code, std::string reason) {
    if (!_connection || _sink->state == SocketState::Closed)
        return;
    // Marked at once, not when the I/O thread gets to it, so sends made right after this call are
    // dropped. An Open event already on its way still reaches the handler but leaves the state at
    // Closing.
    if (_sink->state != SocketState::Closing)
        _sink->state = SocketState::Closing;
    _connection->Close(code, std::move(reason));
}

bool WebSocketClient::CloseAndWait(std::chrono::milliseconds limit) {
    if (!_connection)
        return true;
    Close();
    // Blocking the main thread here does not hold up the close, because _done is set on the I/O
    // thread and does not wait for Closed to be delivered.
    return _connection->WaitDone(limit);
}

SocketState WebSocketClient::State() const {
    return _sink->state;
}

}  // namespace platform
