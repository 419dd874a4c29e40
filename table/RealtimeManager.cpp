/*
 * Drives one realtime client through connection, zone login and command dispatch. CreateNewConnect
 * builds the client and attaches the listeners; a successful connection leads to Login, and its
 * reply sets the flag that IsLogin reads. Client events are taken in by OnFixedStep, where pushed
 * commands are only split and queued. OnFrame later takes one from the queue, gives it to the
 * manager of its prefix and then to the event's subscribers. Registered managers get their load,
 * reset and save calls in registration order.
 */
#include "table/RealtimeManager.h"

#include <charconv>
#include <limits>

#include "backend/AccountManager.h"
#include "backend/ConfigManager.h"
#include "backend/Qorvex.h"
#include "backend/QorvexHelper.h"
#include "foundation/AppControl.h"
#include "platform/engine/Log.h"
#include "platform/engine/RunScope.h"
#include "platform/engine/SceneObject.h"
#include "table/GameManager.h"
#include "table/ListenerManager.h"
#include "table/RealtimeAccountManager.h"
#include "table/TableManager.h"

namespace krvo {

namespace {

// The connection events' subscribers belong to the run that added them.
const engine::EveryRunEnd endOfRun([] {
    // These events are static members and outlive the component, so without clearing, a subscriber
    // of an ended run would still be called in the next one.
    RealtimeManager::DisconnectHandler.Clear();
    RealtimeManager::LoginHandler.Clear();
    RealtimeManager::OnServerParamsEventHandler.Clear();
    RealtimeManager::OnRoomJoinHandler.Clear();
    RealtimeManager::OnRoomJoinErrorHandler.Clear();
    RealtimeManager::OnFindRoomResultHandler.Clear();
    RealtimeManager::OnCreateErrorHandler.Clear();
    RealtimeManager::OnRoomVariableChangeHandler.Clear();
    RealtimeManager::OnRoomLeaveHandler.Clear();
});

// "t.19" -> {"t", 19}; anything but one dot and a whole 32-bit number after it is refused.
bool SplitCommand(const std::string& cmd, std::string& prefix, int32_t& number) {
    const size_t dot = cmd.find('.');
    // A command without a dot, such as "keep-alive", or with two, such as "a.1.2", is refused
    // without a log line.
    if (dot == std::string::npos || cmd.find('.', dot + 1) != std::string::npos) {
        return false;
    }
    const char* first = cmd.data() + dot + 1;
    const char* last = cmd.data() + cmd.size();
    const auto [end, error] = std::from_chars(first, last, number);
    // from_chars stops at the first character that does not fit, so the whole tail must be used
    // up: "t.19x", "t." and "t.2147483648" are all refused. On "t.19x" the number has already been
    // written as 19, so a caller must not use it after false.
    if (first == last || error != std::errc() || end != last) {
        engine::Log::Warning("[Realtime] dropped a command with a bad number: " + cmd);
        return false;
    }
    prefix = cmd.substr(0, dot);
    return true;
}

}  // namespace

RealtimeManager::~RealtimeManager() = default;

void RealtimeManager::OnCreate() {
    // A later copy returns before registering anything and keeps _isInstance false, so it starts
    // no keep-alive routine and never saves the managers' data.
    if (_instance) {
        engine::Destroy(Object());
        return;
    }
    _instance = this;
    _isInstance = true;
    Object().SetPersistent(true);
    AddManager(RealtimeAccountManager::Instance());
    AddManager(TableManager::Instance());
    AddManager(GameManager::Instance());
    AddManager(ListenerManager::Instance());
    // Loading waits until all four managers are registered.
    for (BaseMananger* manager : _registered) {
        manager->OnLoadLocalData();
    }
}

void RealtimeManager::OnFirstFrame() {
    if (_isInstance) {
        StartRoutine(KeepAlive());
    }
}

void RealtimeManager::OnDestroy() {
    if (!_isInstance) {
        return;
    }
    if (_client) {
        _client->Disconnect();
    }
    for (BaseMananger* manager : _registered) {
        manager->OnSaveLocalData();
    }
}

void RealtimeManager::AddManager(BaseMananger& manager) {
    const std::string prefix = manager.Prefix();
    // A replaced manager must leave _registered too, or it would go on getting reset and save
    // calls. The new one joins at the end, so replacing also changes the order. Adding the same
    // manager twice leaves it listed once.
    if (auto it = _managers.find(prefix); it != _managers.end()) {
        std::erase(_registered, it->second);
    }
    _managers[prefix] = &manager;
    _registered.push_back(&manager);
}

void RealtimeManager::CreateNewConnect() {
    if (_client) {
        // Disconnect drops whatever the old client still holds; destroying it detaches every
        // listener, so none of its later events reaches this manager.
        _client->Disconnect();
        _client.reset();
    }
    // Cleared before the configuration check, so the early return below leaves the manager logged
    // out as well as without a client.
    _isLogined = false;

    const std::optional<RealtimeConfig>& config = ConfigManager::Instance().Realtime();
    // The range 1 to 65535 is checked while the port is still wide; the cast to uint16_t below
    // would turn 65536 into 0.
    if (!config || config->port <= 0 || config->port > std::numeric_limits<uint16_t>::max()) {
        engine::Log::Error("[Realtime] no usable realtime server in the configuration");
        // Subscribers see a missing configuration as a failed connection. This is raised before
        // CreateNewConnect returns, so a subscriber that calls it again at once, with the
        // configuration unchanged, would recurse.
        DisconnectHandler.Raise();
        return;
    }
    platform::RealtimeSettings settings;
    settings.host = config->host;
    // Later choices override earlier ones: the configured host, then local_host for a preview,
    // then the app control's RealtimeHost for a local run. A local run without an app control
    // keeps the host chosen so far.
    if (QorvexHelper::IsPreview()) {
        settings.host = config->local_host;
    }
    if (QorvexHelper::IsLocal()) {
        if (const AppControl* controller = AppControl::Current()) {
            settings.host = controller->RealtimeHost;
        }
        engine::Log::Warning("Local host: " + settings.host);
    }
    settings.port = static_cast<uint16_t>(config->port);
    settings.zone = config->zone;
    settings.debug = config->debug;

    _client = std::make_unique<platform::RealtimeClient>();
    // The listeners are attached before Connect, so they are in place for whatever the attempt
    // raises.
    AddListeners(*_client);
    _client->Connect(settings);
}

void RealtimeManager::Disconnect() {
    if (_client) {
        _client->Disconnect();
        _client.reset();
    }
    _isLogined = false;
    // OnFrame dispatches without looking at the connection, so commands left in the queue would
    // still reach the managers after their reset.
    _listParams.clear();
    // Nothing of this session reaches the next: the managers forget it, the table included.
    for (BaseMananger* manager : _registered) {
        manager->ResetData();
    }
    TableManager::Instance().ForgetTable();
}

void RealtimeManager::AddListeners(platform::RealtimeClient& client) {
    // The client belongs to this component and raises only from ProcessEvents in OnFixedStep,
    // so `this` outlives every call below.
    client.ConnectionHandler.Add(
        [this](bool success, const std::string&) { OnConnection(success); });
    client.ConnectionLostHandler.Add([this](const std::string&) { OnConnectionLost(); });
    client.LoginHandler.Add([this](const platform::RealtimeLogin&) {
        _isLogined = true;
        LoginHandler.Raise(true);
    });
    client.LoginErrorHandler.Add([this](int16_t, const std::string& text) {
        engine::Log::Error("[Realtime] login failed: " + text);
        _isLogined = false;
        LoginHandler.Raise(false);
    });
    client.PingPongHandler.Add(
        [](int32_t lag) { engine::Log::Warning("Ping time: " + std::to_string(lag) + "ms."); });
    client.ExtensionResponseHandler.Add(
        [this](const std::string& cmd, const platform::ParamObject& params, const platform::Room*) {
            OnExtensionResponse(cmd, params);
        });
    client.RoomJoinHandler.Add([](const platform::Room& room) { OnRoomJoinHandler.Raise(room); });
    client.RoomJoinErrorHandler.Add([](int16_t code, const std::string& text) {
        engine::Log::Error(text);
        OnRoomJoinErrorHandler.Raise(code);
    });
    client.FindRoomsResultHandler.Add(
        [](const std::vector<platform::Room>& rooms) { OnFindRoomResultHandler.Raise(rooms); });
    client.RoomVariablesUpdateHandler.Add(
        [](const platform::Room& room, const std::vector<std::string>& names) {
            OnRoomVariableChangeHandler.Raise(room, names);
        });
    client.RoomCreateErrorHandler.Add([](int16_t code, const std::string& text) {
        engine::Log::Error(text);
        OnCreateErrorHandler.Raise(code);
    });
    // There is no editor here, so the client's info and debug lines stay quiet.
    client.LogHandler.Add([](platform::RealtimeLogLevel level, const std::string& text) {
        if (level == platform::RealtimeLogLevel::Warning) {
            engine::Log::Warning(text);
        } else if (level == platform::RealtimeLogLevel::Error) {
            engine::Log::Error(text);
        }
    });
}

void RealtimeManager::OnConnection(bool success) {
    if (!success) {
        engine::Log::Error("Connection failed; is the server running at all?");
        DisconnectHandler.Raise();
        return;
    }
    engine::Log::Info("Connection established successfully");
    engine::Log::Info(std::string("Client version: ") + platform::RealtimeClient::VERSION);
    engine::Log::Info("Connection mode: " + _client->ConnectionMode());
    Login();
}

void RealtimeManager::Login() {
    const Account& account = AccountManager::Instance().MyAccount;
    platform::ParamObject params;
    params.PutUtfString("name", account.name).PutLong("chip", account.chip);
    // The server checks the web-service session instead of trusting the claimed identity.
    const Qorvex* web = Qorvex::Instance();
    const std::string token = web ? web->AccessToken() : std::string();
    // The zone is read from the client's settings, not from the configuration again, so a
    // configuration replaced since the connection began does not alter the login.
    _client->Login(account.Id(), token, _client->Settings().zone, params);
}

void RealtimeManager::OnConnectionLost() {
    // Cleared first, so IsLogin already reads false while the managers reset and when
    // DisconnectHandler's subscribers run.
    _isLogined = false;
    for (BaseMananger* manager : _registered) {
        manager->ResetData();
    }
    DisconnectHandler.Raise();
}

void RealtimeManager::OnExtensionResponse(const std::string& cmd,
                                          const platform::ParamObject& params) {
    ServerParamsEvent event;
    if (!SplitCommand(cmd, event.Prefix, event.Cmd)) {
        return;
    }
    event.Params = params;
    // Queued instead of handled on arrival: one fixed step may bring in several commands, and
    // three of them take three frames to hand out, in the order they came.
    _listParams.push_back(std::move(event));
}

void RealtimeManager::OnFixedStep() {
    if (_client) {
        _client->ProcessEvents();
    }
}

void RealtimeManager::OnFrame() {
    // Commands that arrive during a scene change wait until the new scene's views listen.
    if (const AppControl* controller = AppControl::Current();
        controller && controller->IsLoaddingScene()) {
        return;
    }
    if (_listParams.empty()) {
        return;
    }
    // The event is moved out and popped before dispatch because a handler may call Disconnect,
    // which clears the queue; a reference into the deque would then dangle.
    const ServerParamsEvent event = std::move(_listParams.front());
    _listParams.pop_front();
    // A prefix without a manager is no error; the subscribers below still get the command.
    if (auto it = _managers.find(event.Prefix); it != _managers.end()) {
        it->second->TakeReponseExtension(event.Prefix, event.Cmd, event.Params);
    }
    OnServerParamsEventHandler.Raise(event);
}

engine::Routine RealtimeManager::KeepAlive() {
    for (;;) {
        // While logged out it looks again every 5 seconds, so the first login is followed by a
        // keep-alive within about that time. After a send it waits the full 60 seconds, even if
        // the login is lost meanwhile.
        if (IsLogin()) {
            Send(KEEP_ALIVE);
            co_await engine::Wait::Seconds(KEEP_ALIVE_SECONDS);
        } else {
            co_await engine::Wait::Seconds(KEEP_ALIVE_RETRY_SECONDS);
        }
    }
}

bool RealtimeManager::Send(const std::string& cmd, const platform::ParamObject& params) {
    if (!_client || !_client->IsConnected()) {
        return false;
    }
    _client->SendExtensionRequest(cmd, params);
    // True means the request was handed to the client, not that the server received or accepted
    // it.
    return true;
}

bool RealtimeManager::SendOnRoom(const std::string& cmd, const platform::ParamObject& params,
                                 const platform::Room* room) {
    if (!_client || !_client->IsConnected() || room == nullptr) {
        return false;
    }
    _client->SendExtensionRequest(cmd, params, room);
    return true;
}

void RealtimeManager::UpdateUserVariable(const std::vector<platform::UserVariable>& variables) {
    // IsLogin also proves that the client exists, so the pointer needs no test of its own.
    if (IsLogin()) {
        _client->SetUserVariables(variables);
    }
}

bool RealtimeManager::IsLogin() const {
    // The flag changes only when a client event is handled or the client is dropped, so the
    // connection itself is asked as well.
    return _client && _client->IsConnected() && _isLogined;
}

}  // namespace krvo
