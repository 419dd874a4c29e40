// The local realtime game server: zones, logins checked against web-service sessions, users
// and their variables, rooms with variables and match-expression search, and extension
// requests dispatched to the zone's and the room's extensions.
// Threads: Start, Stop, Execute and the set-up calls (before Start) from any one thread other
// than the server's; all else, extensions included, runs on the server's own I/O thread.
// The server owns its users, rooms and extensions; the session verifier must outlive it.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include "devserver/SessionVerifier.h"
#include "devserver/realtime/RealtimeExtension.h"
#include "devserver/realtime/RealtimeUser.h"
#include "platform/realtime/MatchExpression.h"
#include "platform/realtime/RealtimeProtocol.h"

namespace devserver {

class RealtimeSession;

struct RealtimeServerSettings {
    std::string host = "127.0.0.1";
    uint16_t port = 9933;  // 0 picks a free port
    std::vector<std::string> zones = {"krvo"};
    size_t maxMessageBytes = platform::RealtimeProtocol::DEFAULT_MAX_MESSAGE_BYTES;
    // A connection that sends no frame for this long is closed (clients send a keep-alive
    // every 60 s).
    std::chrono::milliseconds idleTimeout{180'000};
    // A frame that has begun must arrive whole within this time (a slow sender is closed).
    std::chrono::milliseconds frameTimeout{10'000};
    // Unsent bytes allowed for a client that does not read before it is closed.
    size_t maxQueuedBytes = 8 << 20;
    int32_t maxFindResults = 100;
    // Conditions of one room search; the search costs rooms times conditions.
    size_t maxFindConditions = 32;
    // Connections at once, in all and from one address; more are closed on accept.
    size_t maxConnections = 2000;
    size_t maxConnectionsPerAddress = 200;
    // Rooms one user has created that still exist, rooms of the server, variables of a user or
    // of a new room.
    size_t maxRoomsPerUser = 10;
    size_t maxRooms = 5000;
    size_t maxUserVariables = 256;
    size_t maxRoomVariables = 64;
    // Bytes a user's variables (all of them, encoded) and a room's settings may take: the
    // server keeps them while the user or room lives.
    size_t maxUserVariableBytes = 64 << 10;
    size_t maxRoomSettingsBytes = 64 << 10;
    // An extension command name longer than this closes the connection (ours are short).
    size_t maxCommandBytes = 100;
    // A client's text (a command or room name) in a log line is cut to this many bytes.
    size_t maxLoggedBytes = 120;
    // Out of file descriptors: the accept loop waits this long, doubling up to the most.
    std::chrono::milliseconds acceptRetryFirst{10};
    std::chrono::milliseconds acceptRetryMost{1000};
    // How often the zone extensions' OnTick runs (their timers); 0: never.
    std::chrono::milliseconds tickInterval{50};
};

class RealtimeServer {
public:
    RealtimeServer(RealtimeServerSettings settings, SessionVerifier& verifier);
    ~RealtimeServer();
    RealtimeServer(const RealtimeServer&) = delete;
    RealtimeServer& operator=(const RealtimeServer&) = delete;

    // Set-up, before Start. Throws engine::Error for an unknown zone or after Start.
    void SetZoneExtension(const std::string& zone, std::unique_ptr<RealtimeExtension> extension);
    void RegisterRoomExtension(const std::string& id, const std::string& className,
                               RealtimeExtensionFactory factory);

    // Listens and starts the I/O thread; false (and a log line) when it cannot listen.
    bool Start();
    // Closes every connection and joins the I/O thread. Idempotent.
    void Stop();
    [[nodiscard]] uint16_t Port() const { return _port.load(); }

    // Whether a room of this name or id (its number as text) exists now. Any thread: other
    // backends ask it without waiting on the server's thread.
    [[nodiscard]] bool HasRoom(const std::string& nameOrId) const;

    // Runs work on the server thread and waits for it (direct call when already there).
    void Execute(const std::function<void(RealtimeServer&)>& work);

    // Runs every room extension's OnTick (the server's ticker does it with the zones'; tests
    // with no ticker call it after stepping their clock). Server thread only.
    void TickRooms();

    // Server thread only, for extensions.
    void Send(const std::string& cmd, const platform::ParamObject& params,
              const std::vector<int32_t>& userIds, std::optional<int32_t> roomId = std::nullopt);
    void SendToRoom(const std::string& cmd, const platform::ParamObject& params, int32_t roomId);
    void SetRoomVariables(int32_t roomId, const std::vector<platform::RoomVariable>& variables);
    void Disconnect(int32_t userId, const std::string& reason);
    [[nodiscard]] const RealtimeUser* FindUser(int32_t userId) const;
    [[nodiscard]] const RealtimeUser* FindUserByName(const std::string& zone,
                                                     const std::string& name) const;
    [[nodiscard]] const platform::Room* FindRoom(int32_t roomId) const;
    [[nodiscard]] std::vector<int32_t> RoomUsers(int32_t roomId) const;
    [[nodiscard]] std::vector<const platform::Room*> Rooms(const std::string& zone) const;
    [[nodiscard]] size_t UserCount() const { return _users.size(); }
    [[nodiscard]] size_t ConnectionCount() const { return _sessions.size(); }
    [[nodiscard]] const RealtimeServerSettings& Settings() const { return _settings; }

private:
    friend class RealtimeSession;

    struct Zone {
        std::unique_ptr<RealtimeExtension> extension;
    };

    struct ServerRoom {
        platform::Room info;
        std::string zone;
        std::vector<int32_t> users;  // in join order
        bool removeWhenEmpty = false;
        int32_t creatorId = 0;  // the user who created it, while connected (counts its rooms)
        bool awaitsFirstJoin = false;  // created without a join: kept until its creator leaves
        std::unique_ptr<RealtimeExtension> extension;
    };

    void Accept();
    // After an accept error: waits (longer each time, one log line per outage), then accepts.
    void RetryAccept(const boost::system::error_code& error);
    // Removes the room when it is empty and meant to go then (or its creator left unjoined).
    void RemoveIfEmpty(int32_t roomId);
    void ForgetUser(RealtimeUser& user);
    void Tick();
    // A decoded frame of a session; false when the session must be closed for it.
    bool HandleMessage(RealtimeSession& session, const platform::ParamObject& message);
    void SessionClosed(RealtimeSession& session);

    bool HandleLogin(RealtimeSession& session, const platform::ParamObject& message);
    bool HandleExtension(RealtimeUser& user, const platform::ParamObject& message);
    bool HandleSetUserVariables(RealtimeUser& user, const platform::ParamObject& message);
    bool HandleFindRooms(RealtimeUser& user, const platform::ParamObject& message);
    bool HandleCreateRoom(RealtimeUser& user, const platform::ParamObject& message);
    bool HandleJoinRoom(RealtimeUser& user, const platform::ParamObject& message);
    bool HandleLeaveRoom(RealtimeUser& user, const platform::ParamObject& message);

    void JoinRoom(RealtimeUser& user, ServerRoom& room);
    void LeaveRoom(RealtimeUser& user, int32_t roomId);
    void SendToUser(const RealtimeUser& user, const platform::ParamObject& message);
    void SendError(const RealtimeUser& user, platform::MessageType type,
                   platform::RealtimeErrorCode code, const std::string& text);
    RealtimeUser* MutableUser(int32_t userId);
    RealtimeSession* SessionOf(const RealtimeUser& user);

    RealtimeServerSettings _settings;
    SessionVerifier& _verifier;
    boost::asio::io_context _io;
    boost::asio::ip::tcp::acceptor _acceptor;
    boost::asio::steady_timer _acceptRetry;
    std::chrono::milliseconds _acceptDelay{0};  // 0 while accepting works
    std::unique_ptr<boost::asio::steady_timer> _ticker;
    std::thread _thread;
    std::atomic<uint16_t> _port{0};
    bool _started = false;
    bool _stopped = false;

    std::map<std::string, Zone> _zones;
    std::map<std::pair<std::string, std::string>, RealtimeExtensionFactory> _roomExtensions;
    std::unordered_map<uint64_t, std::shared_ptr<RealtimeSession>> _sessions;
    std::unordered_map<std::string, size_t> _connectionsPerAddress;
    std::unordered_map<int32_t, std::unique_ptr<RealtimeUser>> _users;
    std::map<int32_t, std::unique_ptr<ServerRoom>> _rooms;  // by id, which is creation order
    mutable std::mutex _knownRoomsMutex;
    std::unordered_set<std::string> _knownRooms;  // names and ids of _rooms, for HasRoom
    uint64_t _nextSessionId = 0;
    int32_t _nextUserId = 0;
    int32_t _nextRoomId = 0;
};

}  // namespace devserver
