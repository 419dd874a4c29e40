/*
 * Runs a realtime server whose state belongs to one thread: Start opens the listening socket and
 * launches the thread that runs accepts, timers and messages, while other threads come in through
 * Execute or the mutex-guarded HasRoom. Accept makes a session per connection; HandleMessage
 * answers its pings and logins and passes the requests of logged-in users to a handler. Zones are
 * fixed before Start, whereas rooms come with HandleCreateRoom and go with RemoveIfEmpty.
 * Sessions, users and rooms refer to each other by id, so a lookup that finds nothing means the
 * other side is gone. SessionClosed and ForgetUser unwind a connection: rooms first, then the
 * zone's extension, then the user.
 */
#include "devserver/realtime/RealtimeServer.h"

#include <algorithm>
#include <future>

#include <boost/asio/post.hpp>

#include "devserver/LogText.h"
#include "devserver/realtime/RealtimeSession.h"
#include "platform/engine/Error.h"
#include "platform/engine/Log.h"
#include "platform/realtime/ParamCodec.h"

namespace devserver {

namespace asio = boost::asio;
using platform::MessageType;
using platform::ParamArray;
using platform::ParamObject;
using platform::ParamValue;
using platform::RealtimeErrorCode;
using platform::RealtimeProtocol;
using platform::Room;

RealtimeServer::RealtimeServer(RealtimeServerSettings settings, SessionVerifier& verifier)
    : _settings(std::move(settings)), _verifier(verifier), _acceptor(_io), _acceptRetry(_io) {
    // The zones named here are the ones that exist: SetZoneExtension and HandleLogin look a name
    // up without adding it. An entry starts without an extension.
    for (const std::string& zone : _settings.zones) {
        _zones[zone];
    }
}

// The handlers on the server thread capture this, so the thread has to be joined before the
// members are destroyed.
RealtimeServer::~RealtimeServer() {
    Stop();
}

void RealtimeServer::SetZoneExtension(const std::string& zone,
                                      std::unique_ptr<RealtimeExtension> extension) {
    // The server thread reads the extensions without a lock, which holds only while nobody changes
    // them after Start.
    if (_started) {
        throw engine::Error("RealtimeServer: extensions are set before Start");
    }
    auto it = _zones.find(zone);
    if (it == _zones.end()) {
        throw engine::Error("RealtimeServer: no zone '" + zone + "'");
    }
    // A second call for the same zone replaces and destroys the earlier extension.
    it->second.extension = std::move(extension);
}

void RealtimeServer::RegisterRoomExtension(const std::string& id, const std::string& className,
                                           RealtimeExtensionFactory factory) {
    if (_started) {
        throw engine::Error("RealtimeServer: extensions are set before Start");
    }
    // The id and class name together are the key, so one id can offer several classes; registering
    // the same pair again replaces its factory.
    _roomExtensions[{id, className}] = std::move(factory);
}

// Returns false, with a log line, when the address is bad or the port cannot be bound; throws when
// the server has already started. _started is set only after listening works, so after a failure
// Stop has no thread to join.
bool RealtimeServer::Start() {
    if (_started) {
        throw engine::Error("RealtimeServer: started twice");
    }
    boost::system::error_code error;
    const asio::ip::address address = asio::ip::make_address(_settings.host, error);
    const asio::ip::tcp::endpoint endpoint(address, _settings.port);
    if (!error) {
        _acceptor.open(endpoint.protocol(), error);
    }
    if (!error) {
        // Lets a restarted server bind its port while connections of the previous run are still in
        // TIME_WAIT.
        _acceptor.set_option(asio::socket_base::reuse_address(true), error);
        _acceptor.bind(endpoint, error);
    }
    if (!error) {
        _acceptor.listen(asio::socket_base::max_listen_connections, error);
    }
    if (error) {
        engine::Log::Error("Realtime server: cannot listen on " + _settings.host + ":" +
                           std::to_string(_settings.port) + ": " + error.message());
        return false;
    }
    _started = true;
    // Read back from the socket because with port 0 in the settings the system picks a free one.
    _port = _acceptor.local_endpoint().port();
    engine::Log::Info("Realtime server listening on " + _settings.host + ":" +
                      std::to_string(_port.load()));
    // Queued before the thread starts: run() returns at once when it has no work, and the pending
    // accept is that work.
    Accept();
    if (_settings.tickInterval.count() > 0) {
        _ticker = std::make_unique<asio::steady_timer>(_io);
        Tick();
    }
    _thread = std::thread([this] { _io.run(); });
    return true;
}

// Arms one timer shot; the handler arms the next after its work. Ticks therefore cannot overlap,
// and the interval counts from the end of one round: at 100 ms and 30 ms of work, rounds begin
// about 130 ms apart.
void RealtimeServer::Tick() {
    _ticker->expires_after(_settings.tickInterval);
    _ticker->async_wait([this](boost::system::error_code error) {
        // Cancelling cannot recall a handler that is already queued, so _stopped is tested besides
        // the error. Returning without arming the timer again ends the loop and lets run() finish.
        if (error || _stopped) {
            return;
        }
        for (auto& [name, zone] : _zones) {
            if (zone.extension == nullptr) {
                continue;
            }
            // Caught per zone: an exception leaving the handler would come out of run() and end
            // the server thread, and the remaining zones would miss their tick.
            try {
                zone.extension->OnTick(*this);
            } catch (const std::exception& e) {
                engine::Log::Error("Realtime server: the tick of zone " + name +
                                   " failed: " + e.what());
            }
        }
        TickRooms();
        Tick();
    });
}

void RealtimeServer::TickRooms() {
    // Ids first: a tick may close the room's users and so remove rooms.
    std::vector<int32_t> ids;
    for (const auto& [id, room] : _rooms) {
        if (room->extension != nullptr) {
            ids.push_back(id);
        }
    }
    for (int32_t id : ids) {
        // Looked up again because an earlier room's tick may have removed this one. Rooms made
        // during this round wait for the next.
        auto it = _rooms.find(id);
        if (it == _rooms.end()) {
            continue;
        }
        try {
            it->second->extension->OnTick(*this);
        } catch (const std::exception& e) {
            engine::Log::Error("Realtime server: the tick of room " + std::to_string(id) +
                               " failed: " + e.what());
        }
    }
}

// Does nothing before Start or on a second call. Call it from a thread other than the server's,
// since it waits for that thread to end.
void RealtimeServer::Stop() {
    if (!_started || _stopped) {
        return;
    }
    _stopped = true;
    // The acceptor, timers and sessions are used on the server thread without locks, so they are
    // closed there and not from the calling thread.
    asio::post(_io, [this] {
        boost::system::error_code ignored;
        _acceptor.close(ignored);
        _acceptRetry.cancel();
        if (_ticker != nullptr) {
            _ticker->cancel();
        }
        // Copy: closing a session erases it from the map a moment later.
        std::vector<std::shared_ptr<RealtimeSession>> sessions;
        for (auto& [id, session] : _sessions) {
            sessions.push_back(session);
        }
        for (auto& session : sessions) {
            session->Close("server stopping");
        }
    });
    // The posted clean-ups run, every coroutine ends, then run() returns.
    _thread.join();
    // With the thread joined, nothing else touches these maps and they need no lock. HasRoom may
    // still be called from elsewhere, so _knownRooms keeps its mutex.
    _sessions.clear();
    _users.clear();
    _rooms.clear();
    std::lock_guard lock(_knownRoomsMutex);
    _knownRooms.clear();
}

// Answers from a separate set of names and decimal ids, because _rooms itself may be read on the
// server thread only. A room named "lobby" with id 7 is found as "lobby" and as "7".
bool RealtimeServer::HasRoom(const std::string& nameOrId) const {
    std::lock_guard lock(_knownRoomsMutex);
    return _knownRooms.contains(nameOrId);
}

// Blocks until the work has run, and passes on what it throws. On the server thread the work runs
// in place, because posting it and waiting there would wait for itself; before Start and after
// Stop no thread would take it.
void RealtimeServer::Execute(const std::function<void(RealtimeServer&)>& work) {
    if (!_started || _stopped || _io.get_executor().running_in_this_thread()) {
        work(*this);
        return;
    }
    std::promise<void> done;
    // Capturing by reference is sound because the caller waits below until the promise is
    // fulfilled, so work and done outlive the handler.
    asio::post(_io, [&] {
        try {
            work(*this);
            done.set_value();
        } catch (...) {
            done.set_exception(std::current_exception());
        }
    });
    done.get_future().get();
}

// Keeps one accept outstanding: a completion either arms the next, goes to RetryAccept, or ends
// the loop because the acceptor was closed.
void RealtimeServer::Accept() {
    _acceptor.async_accept([this](boost::system::error_code error, asio::ip::tcp::socket socket) {
        if (error == asio::error::operation_aborted || !_acceptor.is_open()) {
            return;  // closed
        }
        if (error) {
            RetryAccept(error);
            return;
        }
        if (_acceptDelay.count() != 0) {
            engine::Log::Info("Realtime server: accepting again");
            _acceptDelay = std::chrono::milliseconds(0);
        }
        // Session ids count up and are not reused, so a user's stored session id cannot come to
        // mean a later connection.
        const uint64_t id = ++_nextSessionId;
        auto session = std::make_shared<RealtimeSession>(*this, id, std::move(socket));
        // Entered and counted before the limits are tested, so the new connection is part of both
        // counts: with maxConnections 100, the 101st makes the size 101 and is closed.
        // SessionClosed takes a rejected connection out of the counts like any other.
        _sessions.emplace(id, session);
        size_t& fromAddress = _connectionsPerAddress[session->Address()];
        ++fromAddress;
        session->Start();
        if (_sessions.size() > _settings.maxConnections) {
            session->Close("the server is at its connection limit");
        } else if (fromAddress > _settings.maxConnectionsPerAddress) {
            session->Close("the address is at its connection limit");
        }
        Accept();
    });
}

// Waits before accepting again, so that a lasting error such as running out of file descriptors
// does not spin the thread. The wait doubles up to a ceiling: first 100 ms and most 1000 ms give
// 100, 200, 400, 800, 1000, 1000. A successful accept sets it back to zero.
void RealtimeServer::RetryAccept(const boost::system::error_code& error) {
    if (_acceptDelay.count() == 0) {
        // One line per outage, not one per attempt.
        engine::Log::Warning("Realtime server: accept failed, retrying: " + error.message());
        _acceptDelay = _settings.acceptRetryFirst;
    } else {
        _acceptDelay = std::min(_acceptDelay * 2, _settings.acceptRetryMost);
    }
    _acceptRetry.expires_after(_acceptDelay);
    _acceptRetry.async_wait([this](const boost::system::error_code& waited) {
        // A cancelled wait reports an error; the open test covers a timer that had expired before
        // Stop could cancel it.
        if (!waited && _acceptor.is_open()) {
            Accept();
        }
    });
}

// Removes what a connection leaves behind. A session without a login has user id 0, which finds no
// user.
void RealtimeServer::SessionClosed(RealtimeSession& session) {
    RealtimeUser* user = MutableUser(session.UserId());
    // The user goes only if this session is still its own. When a second login has replaced the
    // user, the old id is already gone and the new login stays untouched.
    if (user != nullptr && user->_sessionId == session.Id()) {
        ForgetUser(*user);
    }
    auto count = _connectionsPerAddress.find(session.Address());
    // Entries are dropped at zero, so the map holds the addresses connected now and not every
    // address ever seen.
    if (count != _connectionsPerAddress.end() && --count->second == 0) {
        _connectionsPerAddress.erase(count);
    }
    _sessions.erase(session.Id());
}

// Takes the user out of its rooms, tells the zone's extension and destroys the record last,
// because the extensions are handed a reference to it. The caller's reference is dead afterwards.
void RealtimeServer::ForgetUser(RealtimeUser& user) {
    // A copy, because LeaveRoom erases from _joinedRooms while this loop runs.
    const std::vector<int32_t> rooms = user._joinedRooms;
    for (int32_t roomId : rooms) {
        LeaveRoom(user, roomId);
    }
    auto zone = _zones.find(user._zone);
    if (zone != _zones.end() && zone->second.extension) {
        zone->second.extension->OnUserDisconnected(*this, user);
    }
    // Rooms it created and never joined have nobody left to empty them.
    std::vector<int32_t> created;
    // Ids are collected first since RemoveIfEmpty erases from _rooms. A room with others still in
    // it lives on without a creator and counts towards nobody's room limit.
    for (auto& [id, room] : _rooms) {
        if (room->creatorId == user.Id()) {
            room->creatorId = 0;
            room->awaitsFirstJoin = false;
            created.push_back(id);
        }
    }
    for (int32_t roomId : created) {
        RemoveIfEmpty(roomId);
    }
    _users.erase(user.Id());
}

// Does nothing for an unknown id, a room with users, or a new room still waiting for its first
// join, so callers may try it freely. Erasing the room destroys its extension too.
void RealtimeServer::RemoveIfEmpty(int32_t roomId) {
    auto it = _rooms.find(roomId);
    if (it != _rooms.end() && it->second->removeWhenEmpty && it->second->users.empty() &&
        !it->second->awaitsFirstJoin) {
        {
            std::lock_guard lock(_knownRoomsMutex);
            _knownRooms.erase(it->second->info.name);
            _knownRooms.erase(std::to_string(roomId));
        }
        _rooms.erase(it);
    }
}

// Returns false once the session has been closed. The handlers return false for a malformed
// message, which closes the connection here; a well-formed request that is refused gets an error
// reply, returns true and keeps the connection.
bool RealtimeServer::HandleMessage(RealtimeSession& session, const ParamObject& message) {
    const std::optional<MessageType> type = RealtimeProtocol::TypeOf(message);
    if (!type) {
        session.Close("a message without a type");
        return false;
    }
    if (*type == MessageType::Ping) {
        ParamObject pong = RealtimeProtocol::Envelope(MessageType::Pong);
        // The id goes back as it came, whatever its type, so the client can match the answer to
        // its ping. Pings are answered before the login too.
        if (const ParamValue* id = message.Lookup(RealtimeProtocol::PING_ID)) {
            pong.Put(RealtimeProtocol::PING_ID, *id);
        }
        session.Send(RealtimeProtocol::Frame(pong, _settings.maxMessageBytes));
        return !session.IsClosed();
    }
    if (*type == MessageType::Login) {
        return HandleLogin(session, message);
    }
    // Also null when a newer login has replaced this session's user, so late messages of the old
    // connection change nothing.
    RealtimeUser* user = MutableUser(session.UserId());
    if (user == nullptr) {
        session.Close("a request before the login");
        return false;
    }
    bool ok = false;
    switch (*type) {
        case MessageType::Extension:
            ok = HandleExtension(*user, message);
            break;
        case MessageType::SetUserVariables:
            ok = HandleSetUserVariables(*user, message);
            break;
        case MessageType::FindRooms:
            ok = HandleFindRooms(*user, message);
            break;
        case MessageType::CreateRoom:
            ok = HandleCreateRoom(*user, message);
            break;
        case MessageType::JoinRoom:
            ok = HandleJoinRoom(*user, message);
            break;
        case MessageType::LeaveRoom:
            ok = HandleLeaveRoom(*user, message);
            break;
        default:
            session.Close("an unknown message type " + std::to_string(static_cast<int>(*type)));
            return false;
    }
    if (!ok) {
        session.Close("a malformed message of type " + std::to_string(static_cast<int>(*type)));
        return false;
    }
    // The handler may itself have led to the close, for example an extension calling Disconnect.
    return !session.IsClosed();
}

// Turns a session token into a user. A login with missing fields closes the connection; a refused
// one gets a LoginError and leaves it open, so the client can try again.
bool RealtimeServer::HandleLogin(RealtimeSession& session, const ParamObject& message) {
    const std::string* userName = message.Find<std::string>(RealtimeProtocol::USER_NAME);
    const std::string* password = message.Find<std::string>(RealtimeProtocol::PASSWORD);
    const std::string* zoneName = message.Find<std::string>(RealtimeProtocol::ZONE);
    if (!userName || !password || !zoneName) {
        session.Close("a malformed login");
        return false;
    }
    auto reply = [&](ParamObject envelope) {
        session.Send(RealtimeProtocol::Frame(envelope, _settings.maxMessageBytes));
    };
    auto refuse = [&](RealtimeErrorCode code, const std::string& text) {
        ParamObject error = RealtimeProtocol::Envelope(MessageType::LoginError);
        error.PutShort(RealtimeProtocol::ERROR_CODE, static_cast<int16_t>(code))
            .PutUtfString(RealtimeProtocol::ERROR_TEXT, text);
        reply(std::move(error));
        return !session.IsClosed();
    };
    // A session carries one user for its life; a further login is refused and the present user
    // stays as it is.
    if (session.UserId() != 0) {
        return refuse(RealtimeErrorCode::AlreadyLoggedIn, "Already logged in");
    }
    auto zone = _zones.find(*zoneName);
    if (zone == _zones.end()) {
        return refuse(RealtimeErrorCode::UnknownZone, "Unknown zone: " + *zoneName);
    }
    // The password is the web-service session token; name, chips and gems come from the
    // account behind it, never from the client.
    std::optional<VerifiedAccount> account = _verifier.Verify(*password);
    // The token alone decides who logs in. A user name may be empty, but one that is given must be
    // the id of the account behind the token.
    if (!account || (!userName->empty() && *userName != account->id)) {
        return refuse(RealtimeErrorCode::BadCredentials, "Invalid session");
    }
    // A second login of the same account replaces the first (its connection may be dead).
    if (const RealtimeUser* earlier = FindUserByName(*zoneName, account->id)) {
        if (RealtimeSession* old = SessionOf(*earlier)) {
            old->Close("logged in again elsewhere");
        }
        // Done now and not when the old session ends: two users of one name must not exist
        // together, and the extension has to hear of the disconnect before the new login.
        ForgetUser(*MutableUser(earlier->Id()));
    }
    const int32_t userId = ++_nextUserId;
    auto user = std::make_unique<RealtimeUser>(userId, *zoneName, *account, session.Id());
    // Taken before the pointer moves into the map; the user stays at its heap address, so the
    // reference holds.
    RealtimeUser& added = *user;
    _users.emplace(userId, std::move(user));
    session.SetUserId(userId);

    ParamObject ok = RealtimeProtocol::Envelope(MessageType::LoginOk);
    ok.PutInt(RealtimeProtocol::USER_ID, userId)
        .PutUtfString(RealtimeProtocol::USER_NAME, added.Name())
        .PutUtfString(RealtimeProtocol::ZONE, *zoneName)
        .PutParamObject(RealtimeProtocol::PARAMS, ParamObject()
                                                      .PutUtfString("id", account->id)
                                                      .PutUtfString("name", account->name)
                                                      .PutLong("chip", account->chips)
                                                      .PutLong("gem", account->gems));
    // Sent before the extension is told, so that whatever it sends in OnUserLoggedIn reaches the
    // client after LoginOk.
    reply(std::move(ok));
    if (zone->second.extension) {
        zone->second.extension->OnUserLoggedIn(*this, added);
    }
    return !session.IsClosed();
}

// Routes a command to the extension of the room it names, or of the user's zone when it names
// none. A command nobody can take is logged and dropped, because that is no reason to end the
// connection.
bool RealtimeServer::HandleExtension(RealtimeUser& user, const ParamObject& message) {
    const std::string* cmd = message.Find<std::string>(RealtimeProtocol::CMD);
    const ParamObject* params = message.Find<ParamObject>(RealtimeProtocol::PARAMS);
    if (!cmd || !params || cmd->empty() || cmd->size() > _settings.maxCommandBytes) {
        return false;
    }
    const std::optional<platform::ParamType> roomType = message.GetType(RealtimeProtocol::ROOM_ID);
    // A missing room id means a zone request, but one of another type is malformed and must not
    // pass as a zone request.
    if (roomType && *roomType != platform::ParamType::Int) {
        return false;
    }
    if (*cmd == "keep-alive" && !roomType) {
        return true;  // reading it already reset the idle time-out
    }
    RealtimeExtension* extension = nullptr;
    const Room* room = nullptr;
    if (roomType) {
        const int32_t roomId = message.GetInt(RealtimeProtocol::ROOM_ID);
        auto it = _rooms.find(roomId);
        // Membership is required, so a user cannot reach the extension of a room by guessing its
        // id.
        if (it == _rooms.end() || !user.IsInRoom(roomId)) {
            // Usual right after a leave; the client is not at fault.
            engine::Log::Warning("Realtime server: " + LogText(*cmd, _settings.maxLoggedBytes) +
                                 " from " + user.Name() + " for room " + std::to_string(roomId) +
                                 ", not joined");
            return true;
        }
        extension = it->second->extension.get();
        room = &it->second->info;
    } else {
        // The zone was checked at login and zones are not removed while the server runs, so the
        // index adds no entry.
        extension = _zones[user._zone].extension.get();
    }
    if (extension == nullptr) {
        engine::Log::Warning("Realtime server: no extension takes " +
                             LogText(*cmd, _settings.maxLoggedBytes));
        return true;
    }
    extension->OnRequest(*this, user, *cmd, *params, room);
    return true;
}

// Merges the sent variables into the user's own and echoes the full set with the names that
// changed. It works on a copy: a request over a limit returns false and leaves the user's
// variables as they were.
bool RealtimeServer::HandleSetUserVariables(RealtimeUser& user, const ParamObject& message) {
    const ParamArray* array = message.Find<ParamArray>(RealtimeProtocol::VARIABLES);
    if (array == nullptr) {
        return false;
    }
    // Tested before the conversion, so an oversized array costs no further work.
    if (array->Size() > _settings.maxUserVariables) {
        return false;
    }
    std::optional<std::vector<platform::UserVariable>> changes =
        RealtimeProtocol::ToUserVariables(*array);
    if (!changes) {
        return false;
    }
    std::unordered_map<std::string, size_t> held;  // name to index in the user's variables
    for (size_t i = 0; i < user._variables.size(); ++i) {
        held.emplace(user._variables[i].name, i);
    }
    size_t added = 0;
    for (const platform::UserVariable& change : *changes) {
        // Counts names the user does not hold yet: holding a and b, a message with b and d adds 1,
        // for a total of 3. A new name sent twice counts twice, so the sum is an upper bound.
        added += held.contains(change.name) ? 0 : 1;
    }
    if (user._variables.size() + added > _settings.maxUserVariables) {
        return false;  // no client of ours sets that many
    }
    std::vector<platform::UserVariable> merged = user._variables;
    std::vector<std::string> changed;
    for (platform::UserVariable& change : *changes) {
        // For a new name, merged.size() is the index push_back is about to fill; for a known one,
        // emplace keeps the stored index. With a and b held, b overwrites index 1 and d is
        // appended at index 2.
        auto [it, isNew] = held.emplace(change.name, merged.size());
        if (isNew) {
            merged.push_back(change);
        } else {
            merged[it->second].value = change.value;
        }
        changed.push_back(change.name);
    }
    ParamObject update = RealtimeProtocol::Envelope(MessageType::UserVariablesUpdate);
    update.PutInt(RealtimeProtocol::USER_ID, user.Id())
        .PutParamArray(RealtimeProtocol::VARIABLES, RealtimeProtocol::FromVariables(merged))
        .PutUtfStringArray(RealtimeProtocol::CHANGED, std::move(changed));
    // Kept for the connection's life: their whole encoding is bounded, not only each frame.
    std::vector<uint8_t> frame = RealtimeProtocol::Frame(update, _settings.maxMessageBytes);
    if (frame.size() > _settings.maxUserVariableBytes) {
        return false;
    }
    // Committed only after the size check has passed; the frame already holds its own encoding of
    // the merged set.
    user._variables = std::move(merged);
    if (RealtimeSession* session = SessionOf(user)) {
        session->Send(std::move(frame));
    }
    return true;
}

// Searches the rooms of the user's own zone. A search without matches still gets a reply, with an
// empty list.
bool RealtimeServer::HandleFindRooms(RealtimeUser& user, const ParamObject& message) {
    const ParamArray* expressionArray = message.Find<ParamArray>(RealtimeProtocol::EXPRESSION);
    const std::string* group = message.Find<std::string>(RealtimeProtocol::GROUP_ID);
    const int32_t* limit = message.Find<int32_t>(RealtimeProtocol::LIMIT);
    if (!expressionArray || !group || !limit ||
        expressionArray->Size() > _settings.maxFindConditions) {
        return false;
    }
    const std::optional<platform::MatchExpression> expression =
        platform::MatchExpression::FromParamArray(*expressionArray);
    if (!expression) {
        return false;
    }
    // Zero or a negative limit means the server's maximum. With maxFindResults 100, a limit of 20
    // gives 20, while 500 and 0 both give 100.
    const int32_t most =
        *limit > 0 ? std::min(*limit, _settings.maxFindResults) : _settings.maxFindResults;
    ParamArray found;
    for (const auto& [id, room] : _rooms) {
        if (static_cast<int32_t>(found.Size()) >= most) {
            break;
        }
        // An empty group matches rooms of any group.
        if (room->zone == user._zone && (group->empty() || room->info.groupId == *group) &&
            expression->Matches(room->info)) {
            found.AddParamObject(RealtimeProtocol::FromRoom(room->info));
        }
    }
    ParamObject result = RealtimeProtocol::Envelope(MessageType::FindRoomsResult);
    result.PutParamArray(RealtimeProtocol::ROOMS, std::move(found));
    SendToUser(user, result);
    return true;
}

// Checks run from cheap to costly, and the room enters _rooms only when they have all passed, so a
// refused create leaves no room behind and the user where it was. Only settings that cannot be
// read count as malformed.
bool RealtimeServer::HandleCreateRoom(RealtimeUser& user, const ParamObject& message) {
    const ParamObject* settingsObject = message.Find<ParamObject>(RealtimeProtocol::SETTINGS);
    const bool* autoJoin = message.Find<bool>(RealtimeProtocol::AUTO_JOIN);
    const std::optional<platform::ParamType> leaveType =
        message.GetType(RealtimeProtocol::ROOM_TO_LEAVE);
    if (!settingsObject || !autoJoin || (leaveType && *leaveType != platform::ParamType::Int)) {
        return false;
    }
    std::optional<platform::RoomSettings> settings =
        RealtimeProtocol::ToRoomSettings(*settingsObject);
    if (!settings) {
        return false;
    }
    // The size is measured on the whole encoded settings, which bounds the long names and variable
    // values that the count limits let through.
    if (settings->name.empty() || settings->maxUsers < 1 || settings->maxSpectators < 0 ||
        settings->variables.size() > _settings.maxRoomVariables ||
        platform::ParamCodec::Encode(*settingsObject).size() > _settings.maxRoomSettingsBytes) {
        SendError(user, MessageType::RoomCreateError, RealtimeErrorCode::BadRoomSettings,
                  "Invalid room settings");
        return true;
    }
    size_t ownRooms = 0;
    for (const auto& [id, room] : _rooms) {
        // Names are unique per zone, because HandleJoinRoom finds a room by its name. The same
        // pass counts the rooms this user created and which still exist.
        if (room->zone == user._zone && room->info.name == settings->name) {
            SendError(user, MessageType::RoomCreateError, RealtimeErrorCode::RoomNameTaken,
                      "Room name already in use: " + LogText(settings->name, 200));
            return true;
        }
        ownRooms += room->creatorId == user.Id() ? 1 : 0;
    }
    if (ownRooms >= _settings.maxRoomsPerUser || _rooms.size() >= _settings.maxRooms) {
        SendError(user, MessageType::RoomCreateError, RealtimeErrorCode::TooManyRooms,
                  "Too many rooms");
        return true;
    }
    RealtimeExtensionFactory* factory = nullptr;
    // Without an extension id the room is a plain one, with no server logic.
    if (!settings->extension.id.empty()) {
        auto it = _roomExtensions.find({settings->extension.id, settings->extension.className});
        if (it == _roomExtensions.end()) {
            SendError(user, MessageType::RoomCreateError, RealtimeErrorCode::UnknownRoomExtension,
                      "Unknown room extension: " + settings->extension.id + " " +
                          settings->extension.className);
            return true;
        }
        factory = &it->second;
    }
    auto room = std::make_unique<ServerRoom>();
    // An id is used up even if the extension refuses below, so ids may have gaps but do not
    // repeat.
    room->info.id = ++_nextRoomId;
    room->info.name = settings->name;
    room->info.groupId = settings->groupId;
    room->info.isGame = settings->isGame;
    room->info.maxUsers = settings->maxUsers;
    room->info.maxSpectators = settings->maxSpectators;
    room->info.variables = settings->variables;
    room->zone = user._zone;
    room->removeWhenEmpty = true;
    room->creatorId = user.Id();
    // Keeps the empty room alive until somebody joins it or its creator disconnects; otherwise
    // RemoveIfEmpty could take it away before its first user.
    room->awaitsFirstJoin = true;
    if (factory != nullptr) {
        // A factory may return null, which makes a room without an extension.
        room->extension = (*factory)(room->info);
        if (room->extension != nullptr) {
            // The room is still held by the local pointer, so returning here destroys it together
            // with its extension, before HasRoom or a search could see it.
            if (std::optional<std::string> refusal =
                    room->extension->Refusal(*this, user, room->info)) {
                SendError(user,
                          *autoJoin ? MessageType::RoomJoinError : MessageType::RoomCreateError,
                          RealtimeErrorCode::RoomRefused, *refusal);
                return true;
            }
        }
    }
    ServerRoom& created = *room;
    _rooms.emplace(created.info.id, std::move(room));
    {
        std::lock_guard lock(_knownRoomsMutex);
        _knownRooms.insert(created.info.name);
        _knownRooms.insert(std::to_string(created.info.id));
    }

    // The new room is announced to its creator only; others find it through HandleFindRooms.
    ParamObject added = RealtimeProtocol::Envelope(MessageType::RoomAdd);
    added.PutParamObject(RealtimeProtocol::ROOM, RealtimeProtocol::FromRoom(created.info));
    SendToUser(user, added);
    if (*autoJoin) {
        // The old room is left only now that the new one exists. Without autoJoin the request to
        // leave is ignored.
        if (leaveType) {
            LeaveRoom(user, message.GetInt(RealtimeProtocol::ROOM_TO_LEAVE));
        }
        JoinRoom(user, created);
    }
    return true;
}

// Every check comes before the leave, so a user whose join is refused stays in its present room.
bool RealtimeServer::HandleJoinRoom(RealtimeUser& user, const ParamObject& message) {
    const std::string* name = message.Find<std::string>(RealtimeProtocol::ROOM_NAME);
    const std::optional<platform::ParamType> leaveType =
        message.GetType(RealtimeProtocol::ROOM_TO_LEAVE);
    if (!name || (leaveType && *leaveType != platform::ParamType::Int)) {
        return false;
    }
    ServerRoom* target = nullptr;
    for (auto& [id, room] : _rooms) {
        if (room->zone == user._zone && room->info.name == *name) {
            target = room.get();
            break;
        }
    }
    if (target == nullptr) {
        SendError(user, MessageType::RoomJoinError, RealtimeErrorCode::RoomNotFound,
                  "Room not found: " + *name);
        return true;
    }
    // A second entry would put the user in the room's list twice and make userCount wrong.
    if (user.IsInRoom(target->info.id)) {
        SendError(user, MessageType::RoomJoinError, RealtimeErrorCode::AlreadyInRoom,
                  "Already in room: " + *name);
        return true;
    }
    if (!target->info.HasFreePlayerSlots()) {
        SendError(user, MessageType::RoomJoinError, RealtimeErrorCode::RoomFull,
                  "Room is full: " + *name);
        return true;
    }
    if (target->extension != nullptr) {
        if (std::optional<std::string> refusal =
                target->extension->Refusal(*this, user, target->info)) {
            SendError(user, MessageType::RoomJoinError, RealtimeErrorCode::RoomRefused, *refusal);
            return true;
        }
    }
    if (leaveType) {
        const int32_t leaveId = message.GetInt(RealtimeProtocol::ROOM_TO_LEAVE);
        if (leaveId != target->info.id) {
            LeaveRoom(user, leaveId);
        }
    }
    JoinRoom(user, *target);
    return true;
}

// Leaving a room the user is not in is ignored without a reply, since the room may have gone while
// the request was on its way.
bool RealtimeServer::HandleLeaveRoom(RealtimeUser& user, const ParamObject& message) {
    const int32_t* roomId = message.Find<int32_t>(RealtimeProtocol::ROOM_ID);
    if (roomId == nullptr) {
        return false;
    }
    LeaveRoom(user, *roomId);
    return true;
}

// Makes no checks of its own: the callers have made sure that the user is not in the room yet. The
// user's list and the room's list change together, and LeaveRoom undoes both.
void RealtimeServer::JoinRoom(RealtimeUser& user, ServerRoom& room) {
    // The first join, by whoever it is, ends the grace for an empty room; from now on the last
    // leave removes it.
    room.awaitsFirstJoin = false;
    room.users.push_back(user.Id());
    // Updated before the encoding, so the client's copy counts the client itself: joining two
    // others, it reads 3.
    room.info.userCount = static_cast<int32_t>(room.users.size());
    user._joinedRooms.push_back(room.info.id);
    ParamObject joined = RealtimeProtocol::Envelope(MessageType::RoomJoin);
    joined.PutParamObject(RealtimeProtocol::ROOM, RealtimeProtocol::FromRoom(room.info));
    SendToUser(user, joined);
    // Called after RoomJoin is sent, so the client knows the room before the extension's first
    // messages about it arrive.
    if (room.extension) {
        room.extension->OnUserJoinedRoom(*this, user, room.info);
    }
}

void RealtimeServer::LeaveRoom(RealtimeUser& user, int32_t roomId) {
    auto it = _rooms.find(roomId);
    if (it == _rooms.end() || !user.IsInRoom(roomId)) {
        return;
    }
    ServerRoom& room = *it->second;
    // Both lists are updated before the extension is called, so a SendToRoom from OnUserLeftRoom
    // reaches those who remain and not the one who left.
    std::erase(room.users, user.Id());
    std::erase(user._joinedRooms, roomId);
    room.info.userCount = static_cast<int32_t>(room.users.size());
    ParamObject left = RealtimeProtocol::Envelope(MessageType::RoomLeave);
    left.PutInt(RealtimeProtocol::ROOM_ID, roomId);
    SendToUser(user, left);
    if (room.extension) {
        room.extension->OnUserLeftRoom(*this, user, room.info);
    }
    // The extension may have removed users or rooms; RemoveIfEmpty looks the room up again.
    RemoveIfEmpty(roomId);
}

// Sends an extension's command to the given users, marked with the room when there is one. Ids of
// users who have gone and sessions already closed are skipped, so callers may pass a list that is
// slightly out of date.
void RealtimeServer::Send(const std::string& cmd, const ParamObject& params,
                          const std::vector<int32_t>& userIds, std::optional<int32_t> roomId) {
    ParamObject response = RealtimeProtocol::Envelope(MessageType::ExtensionResponse);
    response.PutUtfString(RealtimeProtocol::CMD, cmd)
        .PutParamObject(RealtimeProtocol::PARAMS, params);
    if (roomId) {
        response.PutInt(RealtimeProtocol::ROOM_ID, *roomId);
    }
    // One encoding for every recipient.
    const std::vector<uint8_t> frame = RealtimeProtocol::Frame(response, _settings.maxMessageBytes);
    for (int32_t userId : userIds) {
        const RealtimeUser* user = FindUser(userId);
        RealtimeSession* session = user ? SessionOf(*user) : nullptr;
        if (session != nullptr) {
            session->Send(frame);
        }
    }
}

void RealtimeServer::SendToRoom(const std::string& cmd, const ParamObject& params, int32_t roomId) {
    // RoomUsers returns a copy of the list; for an unknown room it is empty and nobody is sent
    // anything.
    Send(cmd, params, RoomUsers(roomId), roomId);
}

void RealtimeServer::SetRoomVariables(int32_t roomId,
                                      const std::vector<platform::RoomVariable>& variables) {
    auto it = _rooms.find(roomId);
    if (it == _rooms.end()) {
        return;
    }
    // Merging reports the names that changed; when there are none, no update goes out. An update
    // carries the full set of variables, not just the changed ones.
    const std::vector<std::string> changed = it->second->info.MergeVariables(variables);
    if (changed.empty()) {
        return;
    }
    ParamObject update = RealtimeProtocol::Envelope(MessageType::RoomVariablesUpdate);
    update.PutInt(RealtimeProtocol::ROOM_ID, roomId)
        .PutParamArray(RealtimeProtocol::VARIABLES,
                       RealtimeProtocol::FromVariables(it->second->info.variables))
        .PutUtfStringArray(RealtimeProtocol::CHANGED, changed);
    for (int32_t userId : it->second->users) {
        if (const RealtimeUser* user = FindUser(userId)) {
            SendToUser(*user, update);
        }
    }
}

// Closes the connection but leaves the user record in place, so the caller's references survive
// this call; SessionClosed removes the user.
void RealtimeServer::Disconnect(int32_t userId, const std::string& reason) {
    const RealtimeUser* user = FindUser(userId);
    RealtimeSession* session = user ? SessionOf(*user) : nullptr;
    if (session != nullptr) {
        session->Close(reason);
    }
}

// Null for an unknown id. The pointer holds until ForgetUser removes the user, so keep the id and
// not the pointer between events.
const RealtimeUser* RealtimeServer::FindUser(int32_t userId) const {
    auto it = _users.find(userId);
    return it == _users.end() ? nullptr : it->second.get();
}

RealtimeUser* RealtimeServer::MutableUser(int32_t userId) {
    auto it = _users.find(userId);
    return it == _users.end() ? nullptr : it->second.get();
}

// A scan over the users of every zone. HandleLogin forgets the earlier user of a name before
// adding another, so at most one matches.
const RealtimeUser* RealtimeServer::FindUserByName(const std::string& zone,
                                                   const std::string& name) const {
    for (const auto& [id, user] : _users) {
        if (user->_zone == zone && user->Name() == name) {
            return user.get();
        }
    }
    return nullptr;
}

// The pointer is valid until the room is removed, which can happen in any leave or disconnect.
const Room* RealtimeServer::FindRoom(int32_t roomId) const {
    auto it = _rooms.find(roomId);
    return it == _rooms.end() ? nullptr : &it->second->info;
}

// A copy, so a caller may go through it while users leave.
std::vector<int32_t> RealtimeServer::RoomUsers(int32_t roomId) const {
    auto it = _rooms.find(roomId);
    return it == _rooms.end() ? std::vector<int32_t>{} : it->second->users;
}

std::vector<const Room*> RealtimeServer::Rooms(const std::string& zone) const {
    std::vector<const Room*> rooms;
    for (const auto& [id, room] : _rooms) {
        if (room->zone == zone) {
            rooms.push_back(&room->info);
        }
    }
    return rooms;
}

// A closed session can stay in the map until SessionClosed erases it; treating it as missing keeps
// senders from writing to it.
RealtimeSession* RealtimeServer::SessionOf(const RealtimeUser& user) {
    auto it = _sessions.find(user._sessionId);
    return it == _sessions.end() || it->second->IsClosed() ? nullptr : it->second.get();
}

// A message for a user whose connection is closed is dropped silently.
void RealtimeServer::SendToUser(const RealtimeUser& user, const ParamObject& message) {
    if (RealtimeSession* session = SessionOf(user)) {
        session->Send(RealtimeProtocol::Frame(message, _settings.maxMessageBytes));
    }
}

// The type tells the client which request failed, such as a create or a join, and the code tells
// why.
void RealtimeServer::SendError(const RealtimeUser& user, MessageType type, RealtimeErrorCode code,
                               const std::string& text) {
    ParamObject error = RealtimeProtocol::Envelope(type);
    error.PutShort(RealtimeProtocol::ERROR_CODE, static_cast<int16_t>(code))
        .PutUtfString(RealtimeProtocol::ERROR_TEXT, text);
    SendToUser(user, error);
}

}  // namespace devserver
