// The app's one connection to the realtime game server: connects with the remote
// configuration's address, logs in to its zone as the signed-in player, keeps the connection
// alive, sends commands, and queues every command the server pushes, handing out one per frame
// (none while a scene change is marked) to the message manager of its prefix and then to
// OnServerParamsEventHandler. A component kept across scenes; the first live instance wins
// and a later copy removes its object. Main thread only; the client's events are taken in at
// fixed steps. The manager owns its client; Client() is valid until the next CreateNewConnect.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/realtime/ParamObject.h"
#include "platform/realtime/RealtimeClient.h"
#include "platform/realtime/Room.h"
#include "table/BaseMananger.h"

namespace krvo {

class RealtimeManager : public engine::Component {
public:
    // One pushed command "Prefix.Cmd" with its parameters.
    struct ServerParamsEvent {
        std::string Prefix;
        int32_t Cmd = 0;
        platform::ParamObject Params;
    };

    static constexpr const char* KEEP_ALIVE = "keep-alive";
    static constexpr double KEEP_ALIVE_SECONDS = 60;
    static constexpr double KEEP_ALIVE_RETRY_SECONDS = 5;

    [[nodiscard]] static RealtimeManager* Instance() { return _instance.Get(); }

    // A connection attempt failed, or the connection was lost (after the managers reset).
    static inline engine::Event<> DisconnectHandler;
    static inline engine::Event<bool> LoginHandler;
    // Every dispatched command, after its prefix's manager (if any) took it.
    static inline engine::Event<const ServerParamsEvent&> OnServerParamsEventHandler;
    static inline engine::Event<const platform::Room&> OnRoomJoinHandler;
    static inline engine::Event<int16_t> OnRoomJoinErrorHandler;
    static inline engine::Event<const std::vector<platform::Room>&> OnFindRoomResultHandler;
    static inline engine::Event<int16_t> OnCreateErrorHandler;
    static inline engine::Event<const platform::Room&, const std::vector<std::string>&>
        OnRoomVariableChangeHandler;
    // Declared for the room layer; nothing raises it.
    static inline engine::Event<> OnRoomLeaveHandler;

    RealtimeManager() = default;
    ~RealtimeManager() override;

    // Drops any client (its later events are never delivered), makes a new one and connects
    // it; the zone login follows a successful connection.
    void CreateNewConnect();
    // Logout: disconnects and drops the client and every command still queued, resets every
    // registered manager's data and the table manager's stage, raising nothing.
    void Disconnect();
    // A zone-level request; false, sending nothing, without a connected client. It does not
    // check the zone login.
    bool Send(const std::string& cmd, const platform::ParamObject& params = {});
    // The same, bound to the room; false also without a room.
    bool SendOnRoom(const std::string& cmd, const platform::ParamObject& params,
                    const platform::Room* room);
    // Sent only while logged in; otherwise dropped, not kept for later.
    void UpdateUserVariable(const std::vector<platform::UserVariable>& variables);
    // A client exists, is connected and its zone login succeeded.
    [[nodiscard]] bool IsLogin() const;
    [[nodiscard]] platform::RealtimeClient* Client() { return _client.get(); }
    // Registers the manager under its prefix, replacing one registered there before. The
    // manager must outlive this component.
    void AddManager(BaseMananger& manager);
    // Commands waiting for dispatch.
    [[nodiscard]] size_t PendingCount() const { return _listParams.size(); }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFixedStep() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    engine::Routine KeepAlive();
    void AddListeners(platform::RealtimeClient& client);
    void OnConnection(bool success);
    void OnConnectionLost();
    void OnExtensionResponse(const std::string& cmd, const platform::ParamObject& params);
    void Login();

    static inline engine::Ref<RealtimeManager> _instance;

    std::unique_ptr<platform::RealtimeClient> _client;
    std::map<std::string, BaseMananger*> _managers;
    std::vector<BaseMananger*> _registered;  // in registration order, each once
    std::deque<ServerParamsEvent> _listParams;
    bool _isLogined = false;
    bool _isInstance = false;  // this copy won; Ref reads empty once destroy begins
};

}  // namespace krvo
