/*
 * Runs a client connection to a realtime server and turns its traffic into events on the caller's
 * thread. Requests become ParamObject envelopes, are framed and posted to the I/O thread, where
 * Network passes them to the current Connection. That connection resolves, connects and reads in
 * coroutines and puts what happens into a locked inbox. ProcessEvents drains the inbox, updates
 * the login, rooms and variables and raises the handlers, so nothing is reported until it is
 * called. A generation number stamped on each event ties it to one connection attempt, and events
 * of an earlier one are skipped.
 */
#include "platform/realtime/RealtimeClient.h"

#include <array>
#include <deque>
#include <mutex>
#include <utility>  // before asio: its awaitable.hpp needs std::exchange

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

#include "platform/engine/Error.h"
#include "platform/net/TlsClient.h"
#include "platform/net/WriteQueue.h"
#include "platform/realtime/ParamCodec.h"

namespace platform {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using Frame = std::vector<uint8_t>;

// One event on its way to the main thread. The kind decides which fields count: text for a
// failure, a loss or a log line, level for a log line only, message for a message, and lagMs only
// when that message is a Pong.
struct RealtimeClient::Inbound {
    enum class Kind { Connected, ConnectFailed, Lost, Message, Log };

    // The connection attempt this belongs to. ProcessEvents compares it with the client's current
    // number.
    uint64_t generation = 0;
    Kind kind = Kind::Log;
    std::string text;
    RealtimeLogLevel level = RealtimeLogLevel::Debug;
    ParamObject message;
    int32_t lagMs = 0;
};

namespace {

// The steady clock does not jump when the system time is set, so differences between two readings
// are usable as durations. The absolute value means nothing outside this process.
int64_t SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// The I/O side, on the shared I/O thread: the current connection and the lag settings (touched
// only on that thread) and the locked inbox that the main thread drains. Shared with every
// task it posts, so that a client destroyed mid-flight leaves nothing dangling.
class RealtimeClient::Network : public std::enable_shared_from_this<Network> {
public:
    // Held by shared_ptr from both Network and Connection, so a connection that is still winding
    // down can push without reaching back into Network.
    struct Inbox {
        std::mutex mutex;
        std::deque<Inbound> queue;

        void Push(Inbound inbound) {
            std::lock_guard lock(mutex);
            queue.push_back(std::move(inbound));
        }
    };

    // One connection attempt and, if it succeeds, its read loop and write queue.
    class Connection : public std::enable_shared_from_this<Connection> {
    public:
        // The write queue's callbacks capture a plain this, which is sound only because the queue
        // is a member and goes with the connection. A shared_ptr cannot be taken in a constructor,
        // which is also why the work begins in Start.
        Connection(asio::io_context& io, std::shared_ptr<Inbox> inbox, uint64_t generation,
                   RealtimeSettings settings)
            : _inbox(std::move(inbox)),
              _generation(generation),
              _settings(std::move(settings)),
              _resolver(io),
              _connectTimer(io),
              _lagTimer(io),
              _tcp(io),
              _writes(
                  io, [this](const Frame& frame, auto done) { WriteFrame(frame, std::move(done)); },
                  [this](const boost::system::error_code& error) { Fail(error.message()); }) {
            if (_settings.useTls) {
                _tlsContext = TlsClient::MakeContext(_settings.verifyTls);
                _tls = std::make_unique<asio::ssl::stream<tcp::socket>>(io, *_tlsContext);
            }
        }

        // Needs the connection to be owned by a shared_ptr already. The coroutine then holds its
        // own reference, so the connection lives until Run ends even if Network lets go of it
        // earlier.
        void Start() {
            asio::co_spawn(
                _resolver.get_executor(), [self = shared_from_this()] { return self->Run(); },
                asio::detached);
        }

        // Deliberate close: nothing more is reported.
        void Close() {
            // Set before the shutdown: the operations it aborts complete with errors and call
            // Fail, which stays silent once the state is Closed.
            _state = State::Closed;
            Shutdown();
        }

        // Frames written before the connection is up wait for it.
        void Write(Frame frame) {
            if (_state == State::Closed) {
                return;
            }
            _writes.Push(std::move(frame));
        }

        void SetLagMonitor(bool enabled, std::chrono::milliseconds interval) {
            _lagEnabled = enabled;
            _lagInterval = interval;
            // Wakes a lag loop that is waiting, which then ends with an error code. The loop
            // started below takes over with the new interval, so two loops do not ping side by
            // side.
            _lagTimer.cancel();
            // Before the connection is up only the settings are kept; Run starts the loop from
            // them later.
            if (enabled && _state == State::Connected) {
                StartLagMonitor();
            }
        }

    private:
        // Connecting ends in Connected or Closed; Connected ends in Closed.
        enum class State { Connecting, Connected, Closed };

        // With TLS the socket belongs to the TLS stream, so connecting, options and closing have
        // to go through this and not through _tcp directly.
        tcp::socket& Socket() { return _tls ? _tls->next_layer() : _tcp; }

        // Cancelling the timers and the resolver and closing the socket makes each pending wait
        // complete, so the suspended coroutines resume, see the error and release their
        // references. Socket errors are ignored since the socket may never have been opened or may
        // be closed already.
        void Shutdown() {
            boost::system::error_code ignored;
            _resolver.cancel();
            _connectTimer.cancel();
            _lagTimer.cancel();
            _writes.Clear();
            Socket().shutdown(tcp::socket::shutdown_both, ignored);
            Socket().close(ignored);
        }

        void Report(Inbound::Kind kind, std::string text = {}) {
            Inbound inbound;
            inbound.generation = _generation;
            inbound.kind = kind;
            inbound.text = std::move(text);
            _inbox->Push(std::move(inbound));
        }

        void Log(RealtimeLogLevel level, std::string text) {
            // Filtered here, before queueing, so that without the debug setting these lines cost
            // no room in the inbox.
            if (level == RealtimeLogLevel::Debug && !_settings.debug) {
                return;
            }
            Inbound inbound;
            inbound.generation = _generation;
            inbound.kind = Inbound::Kind::Log;
            inbound.level = level;
            inbound.text = std::move(text);
            _inbox->Push(std::move(inbound));
        }

        // Reports the end once: a failed attempt before the connection, a loss after it.
        void Fail(const std::string& reason) {
            if (_state == State::Closed) {
                return;
            }
            // Read before the state is overwritten, because it decides whether the end counts as a
            // loss or as a failed attempt.
            const bool wasConnected = _state == State::Connected;
            _state = State::Closed;
            Shutdown();
            if (wasConnected) {
                // The log line has to go in before the report. Handling Lost or ConnectFailed
                // raises the client's generation, and a line queued after it would be skipped as
                // stale.
                Log(RealtimeLogLevel::Debug, "Connection lost: " + reason);
                Report(Inbound::Kind::Lost, reason);
            } else {
                Log(RealtimeLogLevel::Debug, "Connection failed: " + reason);
                Report(Inbound::Kind::ConnectFailed, reason);
            }
        }

        // Resolve, connect, TLS when asked, then the read loop until the end.
        asio::awaitable<void> Run() {
            auto self = shared_from_this();
            boost::system::error_code error;
            const std::string where = _settings.host + ":" + std::to_string(_settings.port);
            Log(RealtimeLogLevel::Debug, "Connecting to " + where);
            // One limit for the whole attempt, TLS included.
            _connectTimer.expires_after(_settings.connectTimeout);
            // The timer holds only a weak reference, so it does not keep a finished connection
            // alive. On timeout Fail closes everything, which makes the step Run is waiting for
            // complete with an error; Run then calls Fail again, to no effect.
            _connectTimer.async_wait([weak = weak_from_this()](boost::system::error_code e) {
                auto connection = weak.lock();
                if (!e && connection && connection->_state == State::Connecting) {
                    connection->Fail("timed out");
                }
            });
            const auto endpoints =
                co_await _resolver.async_resolve(_settings.host, std::to_string(_settings.port),
                                                 asio::redirect_error(asio::use_awaitable, error));
            // The state is tested as well as the error because a step can succeed just as the
            // connection is closed: without the test, Run would carry on with a closed socket. The
            // reason "closed" is not reported, since Fail returns early in that state. The same
            // check follows each later step of the attempt.
            if (error || _state == State::Closed) {
                Fail(error ? error.message() : "closed");
                co_return;
            }
            co_await asio::async_connect(Socket(), endpoints,
                                         asio::redirect_error(asio::use_awaitable, error));
            if (error || _state == State::Closed) {
                Fail(error ? error.message() : "closed");
                co_return;
            }
            // Small request frames must not wait for Nagle.
            Socket().set_option(tcp::no_delay(true), error);
            if (_tls) {
                // Has to come before the handshake, while the stream can still be set up. A
                // refusal ends the attempt like any network error.
                const std::string refused = PrepareTls();
                if (!refused.empty()) {
                    Fail(refused);
                    co_return;
                }
                co_await _tls->async_handshake(asio::ssl::stream_base::client,
                                               asio::redirect_error(asio::use_awaitable, error));
                if (error || _state == State::Closed) {
                    Fail(error ? error.message() : "closed");
                    co_return;
                }
            }
            // From here the time limit no longer applies. The state must be Connected before the
            // lag loop starts, because that loop runs only in this state.
            _connectTimer.cancel();
            _state = State::Connected;
            Log(RealtimeLogLevel::Debug, "Connected to " + where);
            // Queued before the first read, so the main thread sees the connection come up ahead
            // of any message and already counts as connected when it handles one.
            Report(Inbound::Kind::Connected);
            // Releases the frames that Write has collected while the connection was being made.
            _writes.Start();
            if (_lagEnabled) {
                StartLagMonitor();
            }
            co_await ReadLoop();
        }

        // Empty when the stream is ready for the handshake, else why not.
        std::string PrepareTls() {
            // Turns an exception into text, so that the coroutine can pass it to Fail. Run is
            // spawned detached, and an exception that left it would surface in the thread running
            // the I/O context.
            try {
                TlsClient::Prepare(*_tls, _settings.host, _settings.verifyTls);
            } catch (const std::exception& e) {
                return e.what();
            }
            return {};
        }

        // Despite the name it fills the whole buffer or sets an error, since async_read continues
        // until the buffer is full. ReadLoop relies on that for both the header and the body.
        template <class Buffer>
        asio::awaitable<void> ReadSome(Buffer buffer, boost::system::error_code& error) {
            if (_tls) {
                co_await asio::async_read(*_tls, buffer,
                                          asio::redirect_error(asio::use_awaitable, error));
            } else {
                co_await asio::async_read(_tcp, buffer,
                                          asio::redirect_error(asio::use_awaitable, error));
            }
        }

        asio::awaitable<void> ReadLoop() {
            std::array<uint8_t, RealtimeProtocol::FRAME_HEADER_BYTES> header{};
            // Kept outside the loop so that its memory is reused from one message to the next.
            std::vector<uint8_t> body;
            boost::system::error_code error;
            while (_state != State::Closed) {
                co_await ReadSome(asio::buffer(header), error);
                if (error) {
                    // An end of stream while waiting for a header is the ordinary way for a server
                    // to hang up and gets a plain text. Within a body it means a cut message and
                    // is reported with its own error.
                    Fail(error == asio::error::eof ? "closed by the server" : error.message());
                    co_return;
                }
                const uint32_t length = RealtimeProtocol::FrameLength(header);
                // Tested before the resize, so a length sent by the peer cannot make the client
                // allocate more than the configured limit.
                if (length > _settings.maxMessageBytes) {
                    Fail("a message of " + std::to_string(length) + " bytes exceeds the limit");
                    co_return;
                }
                body.resize(length);
                co_await ReadSome(asio::buffer(body), error);
                if (error) {
                    Fail(error.message());
                    co_return;
                }
                ParamDecodeResult decoded = ParamCodec::Decode(body);
                // A message that cannot be decoded ends the whole connection, unlike one that
                // decodes but lacks fields, which HandleMessage only warns about.
                if (!decoded) {
                    Fail("an undecodable message (" + decoded.error + ")");
                    co_return;
                }
                Inbound inbound;
                inbound.generation = _generation;
                inbound.kind = Inbound::Kind::Message;
                if (RealtimeProtocol::TypeOf(*decoded.object) == MessageType::Pong) {
                    // Measured here, not when handed out, so that the queue's wait is not lag.
                    const int64_t sent = decoded.object->GetLong(RealtimeProtocol::PING_ID);
                    // The Pong is expected to carry back the time that LagLoop put into the Ping.
                    // A Ping sent at 5000 whose Pong is read at 5042 gives 42 ms, the full round
                    // trip. A time that lies ahead of the clock gives 0 instead of a negative lag.
                    inbound.lagMs = static_cast<int32_t>(std::max<int64_t>(0, SteadyMs() - sent));
                }
                inbound.message = std::move(*decoded.object);
                _inbox->Push(std::move(inbound));
            }
        }

        // The buffer only refers to the frame, so the frame must stay in place until done is
        // called. Writes on one stream must not overlap either, so send through Write and its
        // queue and never call this directly.
        void WriteFrame(const Frame& frame, WriteQueue<Frame>::Done done) {
            // The captured reference keeps the connection, and with it the stream being written
            // to, alive until the operation completes.
            auto written = [self = shared_from_this(), done = std::move(done)](
                               const boost::system::error_code& error, size_t) {
                done(error);
            };
            if (_tls) {
                asio::async_write(*_tls, asio::buffer(frame), std::move(written));
            } else {
                asio::async_write(_tcp, asio::buffer(frame), std::move(written));
            }
        }

        void StartLagMonitor() {
            asio::co_spawn(
                _resolver.get_executor(), [self = shared_from_this()] { return self->LagLoop(); },
                asio::detached);
        }

        // Sends the first Ping at once and another after each interval. It ends when the timer is
        // cancelled, or when the state or the enabled flag has changed by the next turn.
        asio::awaitable<void> LagLoop() {
            boost::system::error_code error;
            while (_state == State::Connected && _lagEnabled) {
                ParamObject ping = RealtimeProtocol::Envelope(MessageType::Ping);
                // The sending time travels as the ping's id, so there is no table of open pings to
                // keep.
                ping.PutLong(RealtimeProtocol::PING_ID, SteadyMs());
                Write(RealtimeProtocol::Frame(ping, _settings.maxMessageBytes));
                _lagTimer.expires_after(_lagInterval);
                co_await _lagTimer.async_wait(asio::redirect_error(asio::use_awaitable, error));
                if (error) {
                    co_return;  // cancelled: closed or re-configured
                }
            }
        }

        std::shared_ptr<Inbox> _inbox;
        uint64_t _generation;
        RealtimeSettings _settings;
        tcp::resolver _resolver;
        asio::steady_timer _connectTimer;
        asio::steady_timer _lagTimer;
        tcp::socket _tcp;  // unused with TLS, whose stream owns its socket
        // Declared before _tls, so the context is destroyed after the stream that was built on it.
        std::shared_ptr<asio::ssl::context> _tlsContext;
        std::unique_ptr<asio::ssl::stream<tcp::socket>> _tls;
        WriteQueue<Frame> _writes;
        // Changed on the I/O thread only, like the rest of the connection, so it needs no lock.
        State _state = State::Connecting;
        bool _lagEnabled = false;
        std::chrono::milliseconds _lagInterval{4000};
    };

    // Keeps a reference to the context, so the IoThread must outlive this object and the work it
    // has posted.
    explicit Network(IoThread& io) : _io(io.Context()) {}

    // The settings are copied into the task, since the caller's object may be gone when it runs.
    // An earlier connection is closed silently first, so at most one is current.
    void Connect(uint64_t generation, const RealtimeSettings& settings) {
        Post([self = shared_from_this(), generation, settings] {
            if (self->_connection) {
                self->_connection->Close();
            }
            self->_connection =
                std::make_shared<Connection>(self->_io, self->_inbox, generation, settings);
            // The connection is still connecting, so this only stores the settings. Doing it
            // before Start means they are in place when Run asks for them.
            self->_connection->SetLagMonitor(self->_lagEnabled, self->_lagInterval);
            self->_connection->Start();
        });
    }

    void Close() {
        Post([self = shared_from_this()] {
            if (self->_connection) {
                self->_connection->Close();
                // Drops this reference only. Operations still in flight hold their own and free
                // the connection when they finish.
                self->_connection.reset();
            }
        });
    }

    void Write(Frame frame) {
        Post([self = shared_from_this(), frame = std::move(frame)]() mutable {
            // A frame posted when there is no connection is dropped without a report.
            if (self->_connection) {
                self->_connection->Write(std::move(frame));
            }
        });
    }

    void SetLagMonitor(bool enabled, std::chrono::milliseconds interval) {
        Post([self = shared_from_this(), enabled, interval] {
            // Remembered here as well as in the connection, so that the next connection starts
            // with the same lag settings.
            self->_lagEnabled = enabled;
            self->_lagInterval = interval;
            if (self->_connection) {
                self->_connection->SetLagMonitor(enabled, interval);
            }
        });
    }

    // The swap holds the lock only for a moment. Handlers then run on the taken batch without it,
    // so the I/O thread can go on pushing and a handler can send.
    std::deque<Inbound> TakeAll() {
        std::deque<Inbound> taken;
        std::lock_guard lock(_inbox->mutex);
        taken.swap(_inbox->queue);
        return taken;
    }

    void Push(Inbound inbound) { _inbox->Push(std::move(inbound)); }

    size_t WaitingCount() const {
        std::lock_guard lock(_inbox->mutex);
        return _inbox->queue.size();
    }

    void DropAll() {
        std::lock_guard lock(_inbox->mutex);
        _inbox->queue.clear();
    }

private:
    // Tasks are deferred and not run inside the call, even from the I/O thread. On that single
    // thread they run in the order posted, so a Write posted after Connect finds the new
    // connection.
    void Post(std::function<void()> work) { asio::post(_io, std::move(work)); }

    asio::io_context& _io;
    std::shared_ptr<Inbox> _inbox = std::make_shared<Inbox>();
    std::shared_ptr<Connection> _connection;  // I/O thread only
    bool _lagEnabled = false;                 // I/O thread only
    std::chrono::milliseconds _lagInterval{4000};
};

RealtimeClient::RealtimeClient(IoThread& io) : _network(std::make_shared<Network>(io)) {}

// ProcessEvents holds its own reference to the flag, so it can still learn of the destruction when
// one of its handlers causes it. The posted close in turn keeps Network alive until it has run.
RealtimeClient::~RealtimeClient() {
    *_alive = false;
    _network->Close();
}

void RealtimeClient::Connect(const RealtimeSettings& settings) {
    // A handler for a failed or lost connection may call this directly, because Handle sets the
    // state to Disconnected before raising it.
    if (_state != State::Disconnected) {
        throw engine::Error("RealtimeClient: Connect while connecting or connected");
    }
    _settings = settings;
    _state = State::Connecting;
    // The new number makes everything still queued from earlier attempts stale.
    _network->Connect(++_generation, settings);
}

// Raises no handler and may be called in any state. Raising the number covers what the I/O thread
// still pushes before its close runs, and also the rest of a batch being processed now; DropAll
// removes what is already queued. With connection 3 current, the number becomes 4, events marked 3
// are skipped, and the next Connect uses 5.
void RealtimeClient::Disconnect() {
    ++_generation;  // events of the old connection still in flight are dropped on arrival
    _network->Close();
    _network->DropAll();
    Forget();
    _state = State::Disconnected;
}

std::string RealtimeClient::ConnectionMode() const {
    return _settings.useTls ? "tls socket" : "socket";
}

// Clears what server messages have built up. The settings stay, so ConnectionMode still answers
// for the last connection. A failed attempt does not need this, as no message has arrived before
// the connection is up.
void RealtimeClient::Forget() {
    _login.reset();
    _myVariables.clear();
    _rooms.clear();
    _joined.clear();
}

// True means that the frame was handed to the I/O thread, not that it was delivered. Later trouble
// shows up as a lost connection or an error reply.
bool RealtimeClient::SendEnvelope(const ParamObject& envelope) {
    if (_state != State::Connected) {
        return false;
    }
    _network->Write(RealtimeProtocol::Frame(envelope, _settings.maxMessageBytes));
    if (_settings.debug) {
        QueueDebug("Sending " + envelope.ToString());
    }
    return true;
}

// Queued like everything else: nothing is raised from inside a request.
void RealtimeClient::QueueDebug(std::string text) {
    Inbound inbound;
    // Carries the current number, so a Disconnect before the next ProcessEvents discards the line
    // with the rest.
    inbound.generation = _generation;
    inbound.kind = Inbound::Kind::Log;
    inbound.level = RealtimeLogLevel::Debug;
    inbound.text = std::move(text);
    _network->Push(std::move(inbound));
}

bool RealtimeClient::Login(const std::string& userName, const std::string& password,
                           const std::string& zone, const ParamObject& params) {
    ParamObject envelope = RealtimeProtocol::Envelope(MessageType::Login);
    envelope.PutUtfString(RealtimeProtocol::USER_NAME, userName)
        .PutUtfString(RealtimeProtocol::PASSWORD, password)
        .PutUtfString(RealtimeProtocol::ZONE, zone)
        .PutParamObject(RealtimeProtocol::PARAMS, params);
    // Not through SendEnvelope: its debug line would show the password.
    if (_state != State::Connected) {
        return false;
    }
    // True has the same meaning as in SendEnvelope. The outcome arrives later through LoginHandler
    // or LoginErrorHandler.
    _network->Write(RealtimeProtocol::Frame(envelope, _settings.maxMessageBytes));
    return true;
}

bool RealtimeClient::SendExtensionRequest(const std::string& cmd, const ParamObject& params,
                                          const Room* room) {
    ParamObject envelope = RealtimeProtocol::Envelope(MessageType::Extension);
    envelope.PutUtfString(RealtimeProtocol::CMD, cmd)
        .PutParamObject(RealtimeProtocol::PARAMS, params);
    // Without a room the key is left out altogether, instead of being sent as 0 or null.
    if (room != nullptr) {
        envelope.PutInt(RealtimeProtocol::ROOM_ID, room->id);
    }
    return SendEnvelope(envelope);
}

// Does not touch _myVariables. The local copy changes only when the server sends its update, so it
// shows what the server has accepted.
bool RealtimeClient::SetUserVariables(const std::vector<UserVariable>& variables) {
    ParamObject envelope = RealtimeProtocol::Envelope(MessageType::SetUserVariables);
    envelope.PutParamArray(RealtimeProtocol::VARIABLES, RealtimeProtocol::FromVariables(variables));
    return SendEnvelope(envelope);
}

bool RealtimeClient::FindRooms(const MatchExpression& expression, const std::string& groupId,
                               int32_t limit) {
    ParamObject envelope = RealtimeProtocol::Envelope(MessageType::FindRooms);
    envelope.PutParamArray(RealtimeProtocol::EXPRESSION, expression.ToParamArray())
        .PutUtfString(RealtimeProtocol::GROUP_ID, groupId)
        .PutInt(RealtimeProtocol::LIMIT, limit);
    return SendEnvelope(envelope);
}

bool RealtimeClient::CreateRoom(const RoomSettings& settings, bool autoJoin,
                                const Room* roomToLeave) {
    ParamObject envelope = RealtimeProtocol::Envelope(MessageType::CreateRoom);
    envelope
        .PutParamObject(RealtimeProtocol::SETTINGS, RealtimeProtocol::FromRoomSettings(settings))
        .PutBool(RealtimeProtocol::AUTO_JOIN, autoJoin);
    // Only asks the server to leave that room. It stays in the joined list here until a RoomLeave
    // message arrives.
    if (roomToLeave != nullptr) {
        envelope.PutInt(RealtimeProtocol::ROOM_TO_LEAVE, roomToLeave->id);
    }
    return SendEnvelope(envelope);
}

bool RealtimeClient::JoinRoom(const std::string& roomName, const Room* roomToLeave) {
    ParamObject envelope = RealtimeProtocol::Envelope(MessageType::JoinRoom);
    envelope.PutUtfString(RealtimeProtocol::ROOM_NAME, roomName);
    if (roomToLeave != nullptr) {
        envelope.PutInt(RealtimeProtocol::ROOM_TO_LEAVE, roomToLeave->id);
    }
    return SendEnvelope(envelope);
}

// The joined list is left alone until the server confirms with RoomLeave.
bool RealtimeClient::LeaveRoom(const Room& room) {
    ParamObject envelope = RealtimeProtocol::Envelope(MessageType::LeaveRoom);
    envelope.PutInt(RealtimeProtocol::ROOM_ID, room.id);
    return SendEnvelope(envelope);
}

void RealtimeClient::SetLagMonitor(bool enabled, std::chrono::milliseconds interval) {
    _network->SetLagMonitor(enabled, interval);
}

// Scans the known rooms and takes the first with that name, as they are keyed by id. The pointer
// leads into _rooms and dangles once Forget has cleared them.
const Room* RealtimeClient::GetRoomByName(const std::string& name) const {
    for (const auto& [id, room] : _rooms) {
        if (room.name == name) {
            return &room;
        }
    }
    return nullptr;
}

const Room* RealtimeClient::GetRoomById(int32_t id) const {
    auto it = _rooms.find(id);
    return it == _rooms.end() ? nullptr : &it->second;
}

// Relies on the order of _joined, where HandleRoomJoined puts the latest id at the end.
const Room* RealtimeClient::LastJoinedRoom() const {
    return _joined.empty() ? nullptr : GetRoomById(_joined.back());
}

std::vector<const Room*> RealtimeClient::JoinedRooms() const {
    std::vector<const Room*> rooms;
    for (int32_t id : _joined) {
        // An id that has no known room is skipped, so the result holds no null pointers.
        if (const Room* room = GetRoomById(id)) {
            rooms.push_back(room);
        }
    }
    return rooms;
}

size_t RealtimeClient::WaitingEventCount() const {
    return _network->WaitingCount();
}

size_t RealtimeClient::ProcessEvents() {
    // A handler that calls this again gets 0 back. A nested run would hand out newer events before
    // the rest of the current batch.
    if (_processing) {
        return 0;
    }
    _processing = true;
    // A copy of the pointer, not of the flag: it stays readable after the client itself is gone.
    const std::shared_ptr<bool> alive = _alive;
    size_t handed = 0;
    // Events that arrive while the batch is handled wait for the next call, so a busy server
    // cannot keep this loop going for ever.
    std::deque<Inbound> batch = _network->TakeAll();
    try {
        for (Inbound& inbound : batch) {
            // A handler may have disconnected: what is left belongs to the old connection.
            if (inbound.generation != _generation) {
                continue;
            }
            Handle(inbound);
            ++handed;
            if (!*alive) {
                return handed;  // destroyed by a handler: touch nothing of it
            }
        }
    } catch (...) {
        // Without the reset a single throwing handler would make each later call return 0. The
        // flag is a member, so it may be written only if the client still exists.
        if (*alive) {
            _processing = false;
        }
        throw;
    }
    _processing = false;
    return handed;
}

void RealtimeClient::Handle(Inbound& inbound) {
    switch (inbound.kind) {
        case Inbound::Kind::Connected:
            // The state changes before the handler is raised, so the handler can already send its
            // login.
            _state = State::Connected;
            ConnectionHandler.Raise(true, std::string());
            break;
        case Inbound::Kind::ConnectFailed:
            _state = State::Disconnected;
            // The attempt is over, so whatever else carries its number is skipped.
            ++_generation;
            ConnectionHandler.Raise(false, inbound.text);
            break;
        case Inbound::Kind::Lost:
            _state = State::Disconnected;
            ++_generation;
            // Done before the handler is raised, which therefore finds no login and no rooms of
            // the lost session.
            Forget();
            ConnectionLostHandler.Raise(inbound.text);
            break;
        case Inbound::Kind::Log:
            LogHandler.Raise(inbound.level, inbound.text);
            break;
        case Inbound::Kind::Message:
            if (_settings.debug) {
                LogHandler.Raise(RealtimeLogLevel::Debug, "Received " + inbound.message.ToString());
            }
            HandleMessage(inbound.message, inbound.lagMs);
            break;
    }
}

// Raised directly and not queued like QueueDebug, because message handling already runs inside
// ProcessEvents.
void RealtimeClient::Warn(const std::string& text) {
    LogHandler.Raise(RealtimeLogLevel::Warning, text);
}

// Adds the room or overwrites the known one with the same id, variables included, and returns the
// stored copy.
Room& RealtimeClient::Remember(Room room) {
    const int32_t id = room.id;
    Room& kept = _rooms[id];
    kept = std::move(room);
    return kept;
}

// Each case returns whether the message had the fields it needs; a false leads to one shared
// warning. Error replies and pongs have no such check. After a handler has run and the result is
// true, no member is touched, which matters because the handler may have destroyed the client.
void RealtimeClient::HandleMessage(const ParamObject& message, int32_t lagMs) {
    const std::optional<MessageType> type = RealtimeProtocol::TypeOf(message);
    if (!type) {
        WarnMalformed(message);
        return;
    }
    bool wellFormed = true;
    switch (*type) {
        case MessageType::LoginOk:
            wellFormed = HandleLoginOk(message);
            break;
        case MessageType::LoginError:
            HandleErrorReply(message, LoginErrorHandler);
            break;
        case MessageType::RoomJoinError:
            HandleErrorReply(message, RoomJoinErrorHandler);
            break;
        case MessageType::RoomCreateError:
            HandleErrorReply(message, RoomCreateErrorHandler);
            break;
        case MessageType::ExtensionResponse:
            wellFormed = HandleExtensionResponse(message);
            break;
        case MessageType::UserVariablesUpdate:
            wellFormed = HandleUserVariablesUpdate(message);
            break;
        case MessageType::FindRoomsResult:
            wellFormed = HandleFindRoomsResult(message);
            break;
        case MessageType::RoomAdd:
            wellFormed = HandleRoomAdd(message);
            break;
        case MessageType::RoomJoin:
            wellFormed = HandleRoomJoined(message);
            break;
        case MessageType::RoomLeave:
            wellFormed = HandleRoomLeft(message);
            break;
        case MessageType::RoomVariablesUpdate:
            wellFormed = HandleRoomVariablesUpdate(message);
            break;
        case MessageType::Pong:
            PingPongHandler.Raise(lagMs);
            break;
        // Also catches request types such as Login, which a client sends and does not expect to
        // receive.
        default:
            Warn("Dropped a message of unknown type " + std::to_string(static_cast<int>(*type)));
            break;
    }
    if (!wellFormed) {
        WarnMalformed(message);
    }
}

void RealtimeClient::WarnMalformed(const ParamObject& message) {
    Warn("Dropped a malformed message from the server: " + message.ToString());
}

bool RealtimeClient::HandleLoginOk(const ParamObject& message) {
    using P = RealtimeProtocol;
    const int32_t* userId = message.Find<int32_t>(P::USER_ID);
    const std::string* userName = message.Find<std::string>(P::USER_NAME);
    const std::string* zone = message.Find<std::string>(P::ZONE);
    const ParamObject* params = message.Find<ParamObject>(P::PARAMS);
    // Find is used instead of the getters because those would turn a missing user id into 0. All
    // four fields are required, and _login is untouched if one is absent or of another type.
    if (!userId || !userName || !zone || !params) {
        return false;
    }
    _login = RealtimeLogin{*userId, *userName, *zone, *params};
    LoginHandler.Raise(*_login);
    return true;
}

// Shared by the three error replies. It reads leniently: a missing code arrives as 0 and a missing
// text as an empty string, so the handler still learns of the failure.
void RealtimeClient::HandleErrorReply(const ParamObject& message,
                                      engine::Event<int16_t, const std::string&>& handler) {
    handler.Raise(message.GetShort(RealtimeProtocol::ERROR_CODE),
                  message.GetUtfString(RealtimeProtocol::ERROR_TEXT));
}

bool RealtimeClient::HandleExtensionResponse(const ParamObject& message) {
    using P = RealtimeProtocol;
    const std::string* cmd = message.Find<std::string>(P::CMD);
    const ParamObject* params = message.Find<ParamObject>(P::PARAMS);
    if (!cmd || !params) {
        return false;
    }
    const int32_t* roomId = message.Find<int32_t>(P::ROOM_ID);
    // The room is optional. The handler gets null both when the message names no room and when it
    // names one that is not known here.
    ExtensionResponseHandler.Raise(*cmd, *params, roomId ? GetRoomById(*roomId) : nullptr);
    return true;
}

bool RealtimeClient::HandleUserVariablesUpdate(const ParamObject& message) {
    using P = RealtimeProtocol;
    const ParamArray* variables = message.Find<ParamArray>(P::VARIABLES);
    auto parsed = variables ? P::ToUserVariables(*variables) : std::nullopt;
    if (!parsed) {
        return false;
    }
    // The list replaces the old one as a whole, so a variable missing from the message is gone.
    // The names under CHANGED are only passed on; without them the handler gets an empty list.
    _myVariables = std::move(*parsed);
    UserVariablesUpdateHandler.Raise(message.GetUtfStringArray(P::CHANGED));
    return true;
}

bool RealtimeClient::HandleFindRoomsResult(const ParamObject& message) {
    using P = RealtimeProtocol;
    std::vector<Room> found;
    // A missing list reads as empty, so the handler is raised with no rooms and the message does
    // not count as malformed.
    for (const ParamValue& item : message.GetParamArray(P::ROOMS).Items()) {
        const ParamObject* object = item.Find<ParamObject>();
        std::optional<Room> room = object ? P::ToRoom(*object) : std::nullopt;
        if (!room) {
            return false;  // all or nothing: no half-remembered result
        }
        found.push_back(*room);
    }
    // Runs only after the whole list has parsed. The rooms found become known to GetRoomById and
    // GetRoomByName without being joined.
    for (const Room& room : found) {
        Remember(room);
    }
    FindRoomsResultHandler.Raise(found);
    return true;
}

bool RealtimeClient::HandleRoomAdd(const ParamObject& message) {
    // A missing room reads as an empty object, so the decision whether it is valid is left to
    // ToRoom.
    std::optional<Room> room =
        RealtimeProtocol::ToRoom(message.GetParamObject(RealtimeProtocol::ROOM));
    if (!room) {
        return false;
    }
    RoomAddHandler.Raise(Remember(std::move(*room)));
    return true;
}

bool RealtimeClient::HandleRoomJoined(const ParamObject& message) {
    std::optional<Room> room =
        RealtimeProtocol::ToRoom(message.GetParamObject(RealtimeProtocol::ROOM));
    if (!room) {
        return false;
    }
    Room& kept = Remember(std::move(*room));
    // Removing the id first avoids duplicates and moves a rejoined room to the end: with 3 and 7
    // joined, joining 3 again gives 7, 3, and LastJoinedRoom returns 3.
    std::erase(_joined, kept.id);
    _joined.push_back(kept.id);
    const Room copy = kept;  // a handler may change the rooms
    RoomJoinHandler.Raise(copy);
    return true;
}

bool RealtimeClient::HandleRoomLeft(const ParamObject& message) {
    const int32_t* roomId = message.Find<int32_t>(RealtimeProtocol::ROOM_ID);
    if (!roomId) {
        return false;
    }
    // Only the joined list shrinks. The room stays in _rooms and can still be looked up.
    std::erase(_joined, *roomId);
    const Room* room = GetRoomById(*roomId);
    if (room != nullptr) {
        // Copied for the same reason as on joining: a handler that disconnects clears _rooms while
        // the event is still being raised.
        const Room copy = *room;
        RoomLeaveHandler.Raise(copy);
    }
    // Leaving a room that is not known raises no event but is still a well-formed message, so no
    // warning follows.
    return true;
}

bool RealtimeClient::HandleRoomVariablesUpdate(const ParamObject& message) {
    using P = RealtimeProtocol;
    const int32_t* roomId = message.Find<int32_t>(P::ROOM_ID);
    const ParamArray* variables = message.Find<ParamArray>(P::VARIABLES);
    auto parsed = variables ? P::ToRoomVariables(*variables) : std::nullopt;
    // Both parts are checked before the lookup, so a malformed update is reported even for an
    // unknown room.
    if (!roomId || !parsed) {
        return false;
    }
    auto it = _rooms.find(*roomId);
    if (it == _rooms.end()) {
        return true;  // a room this client no longer tracks
    }
    // Replaces the whole set and does not merge, as with the user variables.
    it->second.variables = std::move(*parsed);
    const Room copy = it->second;
    RoomVariablesUpdateHandler.Raise(copy, message.GetUtfStringArray(P::CHANGED));
    return true;
}

}  // namespace platform
