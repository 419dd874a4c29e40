// The realtime game-server client: connect (TLS optional), zone login, zone and room extension
// requests, user variables, rooms (find, create, join, leave), ping. The network runs on an
// IoThread (the shared one unless given another); everything it receives waits in a queue until
// ProcessEvents(), which raises the events on the caller's thread. Every method is for the main
// thread only. Events' references are valid during the raise only.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/net/IoThread.h"
#include "platform/realtime/MatchExpression.h"
#include "platform/realtime/ParamObject.h"
#include "platform/realtime/RealtimeProtocol.h"
#include "platform/realtime/Room.h"

namespace platform {

enum class RealtimeLogLevel { Debug, Info, Warning, Error };

struct RealtimeSettings {
    std::string host = "127.0.0.1";
    uint16_t port = 9933;
    std::string zone;
    // The client's own debug lines (LogHandler at Debug level); warnings and errors always.
    bool debug = false;
    bool useTls = false;
    // Checks the server's certificate chain against the system's roots and its name against
    // host. Only a local test set-up turns this off.
    bool verifyTls = true;
    std::chrono::milliseconds connectTimeout{10'000};
    size_t maxMessageBytes = RealtimeProtocol::DEFAULT_MAX_MESSAGE_BYTES;
};

// What the server says about a successful zone login.
struct RealtimeLogin {
    int32_t userId = 0;
    std::string userName;
    std::string zone;
    ParamObject params;
};

class RealtimeClient {
public:
    static constexpr const char* VERSION = "1.0.0";

    explicit RealtimeClient(platform::IoThread& io = platform::IoThread::Shared());
    ~RealtimeClient();
    RealtimeClient(const RealtimeClient&) = delete;
    RealtimeClient& operator=(const RealtimeClient&) = delete;

    // Starts connecting; ConnectionHandler tells the outcome. Throws engine::Error unless
    // disconnected.
    void Connect(const RealtimeSettings& settings);
    // Closes the connection and drops every event not yet handed out; raises nothing.
    void Disconnect();

    [[nodiscard]] bool IsConnected() const { return _state == State::Connected; }
    [[nodiscard]] bool IsConnecting() const { return _state == State::Connecting; }
    [[nodiscard]] bool IsLoggedIn() const { return _login.has_value(); }
    [[nodiscard]] const std::optional<RealtimeLogin>& CurrentLogin() const { return _login; }
    [[nodiscard]] const RealtimeSettings& Settings() const { return _settings; }
    // "socket" or "tls socket".
    [[nodiscard]] std::string ConnectionMode() const;

    // Requests. Each returns false, sending nothing, while not connected.
    bool Login(const std::string& userName, const std::string& password, const std::string& zone,
               const ParamObject& params = {});
    // Zone-level when room is null.
    bool SendExtensionRequest(const std::string& cmd, const ParamObject& params,
                              const Room* room = nullptr);
    bool SetUserVariables(const std::vector<UserVariable>& variables);
    bool FindRooms(const MatchExpression& expression, const std::string& groupId, int32_t limit);
    bool CreateRoom(const RoomSettings& settings, bool autoJoin, const Room* roomToLeave);
    bool JoinRoom(const std::string& roomName, const Room* roomToLeave = nullptr);
    bool LeaveRoom(const Room& room);
    // Pings every interval while connected; PingPongHandler reports each round trip.
    void SetLagMonitor(bool enabled, std::chrono::milliseconds interval = std::chrono::seconds(4));

    // Rooms this client has heard of (found, added, joined), valid until the next
    // ProcessEvents or Disconnect.
    [[nodiscard]] const Room* GetRoomByName(const std::string& name) const;
    [[nodiscard]] const Room* GetRoomById(int32_t id) const;
    [[nodiscard]] const Room* LastJoinedRoom() const;
    [[nodiscard]] std::vector<const Room*> JoinedRooms() const;
    [[nodiscard]] const std::vector<UserVariable>& MyVariables() const { return _myVariables; }

    // Raises the queued events in arrival order; returns how many were handed out. Nested
    // calls from a handler do nothing; a handler may disconnect or even destroy the client,
    // and the rest of the batch is then dropped.
    size_t ProcessEvents();
    // Events received and not yet handed out.
    [[nodiscard]] size_t WaitingEventCount() const;

    engine::Event<bool, const std::string&> ConnectionHandler;  // success, error text
    engine::Event<const std::string&> ConnectionLostHandler;    // reason
    engine::Event<const RealtimeLogin&> LoginHandler;
    engine::Event<int16_t, const std::string&> LoginErrorHandler;
    // cmd, params, the room of a room-level response or null
    engine::Event<const std::string&, const ParamObject&, const Room*> ExtensionResponseHandler;
    engine::Event<const std::vector<std::string>&> UserVariablesUpdateHandler;  // changed names
    engine::Event<const Room&> RoomAddHandler;
    engine::Event<const Room&> RoomJoinHandler;
    engine::Event<int16_t, const std::string&> RoomJoinErrorHandler;
    engine::Event<int16_t, const std::string&> RoomCreateErrorHandler;
    engine::Event<const Room&> RoomLeaveHandler;
    engine::Event<const std::vector<Room>&> FindRoomsResultHandler;
    engine::Event<const Room&, const std::vector<std::string>&> RoomVariablesUpdateHandler;
    engine::Event<int32_t> PingPongHandler;  // round trip in milliseconds
    engine::Event<RealtimeLogLevel, const std::string&> LogHandler;

private:
    enum class State { Disconnected, Connecting, Connected };

    class Network;
    struct Inbound;

    bool SendEnvelope(const ParamObject& envelope);
    void Handle(Inbound& inbound);
    // One function per kind of server message; false when the message is malformed (then
    // nothing of it is kept and a warning is logged).
    void HandleMessage(const ParamObject& message, int32_t lagMs);
    bool HandleLoginOk(const ParamObject& message);
    void HandleErrorReply(const ParamObject& message,
                          engine::Event<int16_t, const std::string&>& handler);
    bool HandleExtensionResponse(const ParamObject& message);
    bool HandleUserVariablesUpdate(const ParamObject& message);
    bool HandleFindRoomsResult(const ParamObject& message);
    bool HandleRoomAdd(const ParamObject& message);
    bool HandleRoomJoined(const ParamObject& message);
    bool HandleRoomLeft(const ParamObject& message);
    bool HandleRoomVariablesUpdate(const ParamObject& message);
    void WarnMalformed(const ParamObject& message);
    void Forget();
    void Warn(const std::string& text);
    void QueueDebug(std::string text);
    Room& Remember(Room room);

    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // false once destroyed
    std::shared_ptr<Network> _network;  // the I/O side and what it shares with this one
    RealtimeSettings _settings;
    State _state = State::Disconnected;
    uint64_t _generation = 0;
    bool _processing = false;
    std::optional<RealtimeLogin> _login;
    std::vector<UserVariable> _myVariables;
    std::map<int32_t, Room> _rooms;
    std::vector<int32_t> _joined;  // in join order; the last is the last joined
};

}  // namespace platform
