/*
 * Serves one TCP connection with two coroutines that share _state, _deadline and the timer.
 * ReadLoop takes a fixed-size header, then the body it announces, decodes it and gives the object
 * to the server, setting a new deadline before each of the two reads. Watchdog sleeps until that
 * deadline and closes the session once it has really passed. Outgoing frames take the other path,
 * from Send through the write queue to Write. Read errors, refused messages, time-outs and an
 * overfull queue end in Close, which makes the pending operations finish so that both coroutines
 * can return.
 */
#include "devserver/realtime/RealtimeSession.h"

#include <algorithm>
#include <array>
#include <exception>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

#include "devserver/realtime/RealtimeServer.h"
#include "platform/engine/Log.h"
#include "platform/realtime/ParamCodec.h"

namespace devserver {

namespace asio = boost::asio;
using platform::RealtimeProtocol;

namespace {
constexpr size_t kReadChunkBytes = 64 * 1024;
}  // namespace

RealtimeSession::RealtimeSession(RealtimeServer& server, uint64_t id, asio::ip::tcp::socket socket)
    : _server(server),
      _id(id),
      _socket(std::move(socket)),
      _timer(_socket.get_executor()),
      _address([&] {
          // The address is read once and kept, because a closed socket can no longer name its
          // peer. If the peer is already gone here, the address stays empty instead of the
          // constructor throwing.
          boost::system::error_code error;
          const auto endpoint = _socket.remote_endpoint(error);
          return error ? std::string() : endpoint.address().to_string();
      }()),
      _writes(
          server._io, [this](const Frame& frame, auto done) { Write(frame, std::move(done)); },
          [this](const boost::system::error_code& error) { Close(error.message()); }) {}

// Needs a session already held by a shared_ptr, since shared_from_this fails without one; that is
// why the coroutines are not started in the constructor.
void RealtimeSession::Start() {
    boost::system::error_code ignored;
    _socket.set_option(asio::ip::tcp::no_delay(true), ignored);
    // Set before either coroutine is spawned: a default _deadline lies in the past, which the
    // watchdog would take for an expiry.
    SetDeadline(_server.Settings().idleTimeout, "idle time-out");
    _writes.Start();
    // ReadLoop itself holds only a plain this; the self captured in the lambda is what keeps the
    // session alive while the coroutine is suspended.
    asio::co_spawn(
        _socket.get_executor(), [self = shared_from_this()] { return self->ReadLoop(); },
        asio::detached);
    asio::co_spawn(
        _socket.get_executor(), [self = shared_from_this()] { return self->Watchdog(); },
        asio::detached);
}

asio::awaitable<void> RealtimeSession::ReadLoop() {
    const RealtimeServerSettings& settings = _server.Settings();
    std::array<uint8_t, RealtimeProtocol::FRAME_HEADER_BYTES> header{};
    std::vector<uint8_t> body;
    boost::system::error_code error;
    while (_state == State::Open) {
        // Idle time starts anew once the previous message is handled, and it also covers a header
        // that arrives only in part.
        SetDeadline(settings.idleTimeout, "idle time-out");
        co_await asio::async_read(_socket, asio::buffer(header),
                                  asio::redirect_error(asio::use_awaitable, error));
        // A read aborted by a Close made elsewhere ends here too; the second Close then returns at
        // once, so the first reason is the one logged.
        if (error) {
            Close(error == asio::error::eof ? "closed by the client" : error.message());
            co_return;
        }
        const uint32_t length = RealtimeProtocol::FrameLength(header);
        // Checked before any of the body is read; a length equal to the limit still passes.
        if (length > settings.maxMessageBytes) {
            Close("a message of " + std::to_string(length) + " bytes exceeds the limit");
            co_return;
        }
        // One deadline for the whole body, not one per chunk, so a client that trickles bytes
        // cannot extend it.
        SetDeadline(settings.frameTimeout, "a message too slow to arrive");
        // Grown as the bytes arrive: a header alone reserves nothing.
        body.clear();
        // With a length of 150000 the buffer grows by 65536, 65536 and then 18928 bytes, each
        // chunk filled before the next is added. A length of 0 skips the loop and the decoder gets
        // an empty body.
        while (body.size() < length) {
            const size_t had = body.size();
            body.resize(had + std::min<size_t>(length - had, kReadChunkBytes));
            co_await asio::async_read(_socket, asio::buffer(body.data() + had, body.size() - had),
                                      asio::redirect_error(asio::use_awaitable, error));
            if (error) {
                Close(error.message());
                co_return;
            }
        }
        platform::ParamDecodeResult decoded = platform::ParamCodec::Decode(body);
        if (!decoded) {
            Close("an undecodable message (" + decoded.error + " at byte " +
                  std::to_string(decoded.errorOffset) + ")");
            co_return;
        }
        // Stays false when HandleMessage throws, so the failure path leaves through the same
        // return as a refused message.
        bool open = false;
        try {
            open = _server.HandleMessage(*this, *decoded.object);
        } catch (const std::exception& e) {
            // A failing extension or verifier costs this connection, not the server.
            engine::Log::Error(std::string("Realtime server: a request failed: ") + e.what());
            Close("a request that failed on the server");
        }
        if (!open) {
            co_return;  // closed, with its reason
        }
        if (body.capacity() > kReadChunkBytes) {
            body = {};  // one large message does not keep its memory for the connection's life
        }
    }
}

// The reason is kept as a bare pointer, so pass string literals or other text that outlives the
// session. A later deadline leaves the timer alone: armed for second 60 and moved to 90, the
// watchdog wakes at 60, finds the time not reached and sleeps on until 90.
void RealtimeSession::SetDeadline(std::chrono::milliseconds after, const char* reason) {
    _deadline = std::chrono::steady_clock::now() + after;
    _deadlineReason = reason;
    if (_deadline < _timer.expiry()) {
        _timer.cancel();
    }
}

asio::awaitable<void> RealtimeSession::Watchdog() {
    boost::system::error_code error;
    while (_state == State::Open) {
        _timer.expires_at(_deadline);
        co_await _timer.async_wait(asio::redirect_error(asio::use_awaitable, error));
        // The wait's error is not looked at, because a cancelled and an expired wait need the same
        // test. The state and the clock decide: the wake may come from Close or from a deadline
        // that has moved.
        if (_state == State::Open && std::chrono::steady_clock::now() >= _deadline) {
            Close(_deadlineReason);
        }
    }
}

void RealtimeSession::Send(std::vector<uint8_t> frame) {
    if (_state == State::Closed) {
        return;
    }
    // The new frame counts towards the limit, so one that would pass it is dropped together with
    // the connection.
    if (_writes.QueuedBytes() + frame.size() > _server.Settings().maxQueuedBytes) {
        Close("a client that does not read its messages");
        return;
    }
    _writes.Push(std::move(frame));
}

// The buffer only points into frame, so the queue must keep that frame unchanged until done is
// called.
void RealtimeSession::Write(const Frame& frame, platform::WriteQueue<Frame>::Done done) {
    asio::async_write(_socket, asio::buffer(frame),
                      [self = shared_from_this(), done = std::move(done)](
                          const boost::system::error_code& error, size_t) { done(error); });
}

void RealtimeSession::Close(const std::string& reason) {
    if (_state == State::Closed) {
        return;
    }
    // Set before anything else, so a Close reached again from the steps below does nothing.
    _state = State::Closed;
    engine::Log::Info("Realtime server: connection " + std::to_string(_id) + " closed: " + reason);
    boost::system::error_code ignored;
    _socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    _socket.close(ignored);
    _timer.cancel();
    _writes.Clear();
    // Deferred: Close may run inside a handler that still uses this session's user.
    asio::post(_socket.get_executor(),
               [self = shared_from_this()] { self->_server.SessionClosed(*self); });
}

}  // namespace devserver
