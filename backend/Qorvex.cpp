/*
 * Keeps one WebSocket alive and passes its traffic to the request controller. OnCreate claims the
 * single instance and composes the address; ConnectionCheck then calls Connect whenever the socket
 * is absent, closing, closed or stuck. Socket events come back through HandleEvent. Queued
 * requests move only while _isAvailable and _isAllowUpdateQueue are both true: the first follows
 * the socket, the second also waits for a stored session to be resumed. Debug text passes through
 * MaskSecrets before it is logged.
 */
#include "backend/Qorvex.h"

#include <array>

#include "backend/BaseServiceManager.h"
#include "backend/QorvexHelper.h"
#include "backend/QorvexRequestController.h"
#include "backend/QorvexSetting.h"
#include "platform/engine/GuardedCall.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/RunScope.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"

namespace krvo {

// Both events are static, so subscriptions survive a replaced component and last until the run
// ends.
engine::Event<bool> Qorvex::OnServerAvailableHandler;
ScriptMessageDelegate Qorvex::OnScriptMessageHandler;

namespace {

// Names are compared exactly, case included; a new secret member must be added here to be masked
// in the debug line.
constexpr std::array<std::string_view, 7> kSecretMembers = {
    "password", "accessToken", "deviceId", "restoreCode", "receipts", "newPassword", "oldPassword"};

constexpr const char* LOCAL_ADDRESS = "ws://127.0.0.1:3000";

// The client's events' subscribers belong to the run that added them.
const engine::EveryRunEnd endOfRun([] {
    Qorvex::OnServerAvailableHandler.Clear();
    Qorvex::OnScriptMessageHandler.Clear();
});

}  // namespace

// Wraps the handler when it is added, so Raise needs no error handling of its own.
ScriptMessageDelegate::Handler ScriptMessageDelegate::Guarded(Handler handler) {
    return [handler = std::move(handler)](const QorvexMessage& message) {
        engine::GuardedCall(
            "[Qorvex Error]", [&] { handler(message); },
            ": unknown failure in a pushed-message subscriber");
    };
}

Qorvex::Qorvex(Fields fields)
    : _setting(std::move(fields.setting)),
      _url(std::move(fields.url)),
      _appId(std::move(fields.appId)),
      _isPreview(fields.isPreview),
      _isLocal(fields.isLocal),
      _isDebug(fields.isDebug),
      _previewPort(fields.previewPort),
      _livePort(fields.livePort) {}

// A duplicate never held _instance, so its destruction must not clear the pointer to the live one.
Qorvex::~Qorvex() {
    if (_instance == this)
        _instance = nullptr;
}

Qorvex* Qorvex::Instance() {
    return _instance;
}

std::string Qorvex::ComposeAddress(const std::string& url, const std::string& appId, bool isPreview,
                                   bool isLocal, int32_t previewPort, int32_t livePort) {
    // With url "host", preview on and ports 3000 and 3001, the base is "host:3000"; with preview
    // off it is "host:3001". The local case ignores the url and both ports.
    std::string base =
        isLocal ? LOCAL_ADDRESS : url + ":" + std::to_string(isPreview ? previewPort : livePort);
    return base + "?appId=" + appId + "&platform=engine";
}

void Qorvex::OnCreate() {
    // A duplicate returns before _claimed is set, so it never starts a connection routine or
    // subscribes the services.
    if (_instance && _instance != this) {
        engine::Destroy(Object());
        return;
    }
    _instance = this;
    _claimed = true;
    BaseServiceManager::SubscribeAll();
    Object().SetPersistent(true);
    // The record must be copied before the address is composed. It does not replace the two ports,
    // which stay as given in Fields.
    if (_setting) {
        _url = _setting->url;
        _appId = _setting->appId;
        _isDebug = _setting->isDebug;
        _isPreview = _setting->isPreview;
        _isLocal = _setting->isLocal;
    }
    // From here _url holds the complete address rather than the base, so it must not be composed a
    // second time.
    _url = ComposeAddress(_url, _appId, _isPreview, _isLocal, _previewPort, _livePort);
}

void Qorvex::OnFirstFrame() {
    if (_claimed)
        StartRoutine(ConnectionCheck());
}

engine::Routine Qorvex::ConnectionCheck() {
    co_await engine::Wait::Frame();
    for (;;) {
        auto state = _websocket ? _websocket->State() : platform::SocketState::Closed;
        // An attempt begun at 100 s counts as stale from 115 s on. Without this test a socket
        // stuck in Connecting would never be replaced, as the other conditions cover only missing
        // and closing or closed sockets.
        bool stale = state == platform::SocketState::Connecting &&
                     engine::Time::GameTime() - _connectTimeout >= CONNECT_TIMEOUT_SECONDS;
        if (!_websocket || state == platform::SocketState::Closing ||
            state == platform::SocketState::Closed || stale) {
            Connect();
        }
        // The random wait keeps many clients from reconnecting in step after a server outage.
        co_await engine::Wait::Seconds(engine::Random::Range(3.0f, 6.0f));
    }
}

engine::Routine Qorvex::RetryAfterClose() {
    co_await engine::Wait::Seconds(engine::Random::Range(1.0f, 3.0f));
    // ConnectionCheck may have started a new attempt during the wait; connecting again would
    // destroy it.
    auto state = _websocket ? _websocket->State() : platform::SocketState::Closed;
    if (state != platform::SocketState::Connecting && state != platform::SocketState::Open)
        Connect();
}

void Qorvex::Connect() {
    try {
        // The old socket's later events are not handled: destroying it detaches and closes it.
        _websocket.reset();
        // Unhooks the controller before the new socket is built, so if construction throws it is
        // not left with the old pointer. _websocket is then null and ConnectionCheck tries again.
        QorvexRequestController::Instance().Init(nullptr);
        _websocket = std::make_unique<platform::WebSocketClient>(_url);
        ShowDebug("connecting to " + _url);
        QorvexRequestController::Instance().Init(_websocket.get());
        // The handler holds a checked reference, so an event arriving after the component is gone
        // is dropped.
        engine::Ref<Qorvex> self(this);
        _websocket->SetHandler([self](const platform::WebSocketEvent& event) {
            if (Qorvex* live = self.Get())
                live->HandleEvent(event);
        });
        // Holds the queue back until HandleOpen has dealt with the session of this new connection.
        _isAllowUpdateQueue = false;
        _websocket->Connect();
        // This is the start time of the attempt, not a deadline; ConnectionCheck subtracts it from
        // the current time.
        _connectTimeout = engine::Time::GameTime();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[Qorvex Error]: ") + e.what());
    }
}

void Qorvex::HandleEvent(const platform::WebSocketEvent& event) {
    if (std::holds_alternative<platform::ws::Open>(event)) {
        HandleOpen();
    } else if (const auto* text = std::get_if<platform::ws::Text>(&event)) {
        QorvexRequestController::Instance().PullResponse(text->data);
    } else if (const auto* error = std::get_if<platform::ws::Error>(&event)) {
        engine::Log::Error("[Qorvex Error]: " + error->message);
    } else if (const auto* closed = std::get_if<platform::ws::Closed>(&event)) {
        HandleClose(*closed);
    }
    // Binary frames from the server are ignored.
}

void Qorvex::HandleOpen() {
    // Set before the event is raised, so a subscriber that asks IsAvailable() gets the new state.
    _isAvailable = true;
    OnServerAvailableHandler.Raise(true);
    // With no token there is no session to resume, so queued requests may go out at once.
    if (_accessToken.empty()) {
        _isAllowUpdateQueue = true;
        return;
    }
    engine::Ref<Qorvex> self(this);
    QorvexRequest::ReconnectRequest()
        .setAccessToken(_accessToken)
        .Send([self](const QorvexResponse& response) {
            Qorvex* live = self.Get();
            if (!live)
                return;
            // A refused token is forgotten along with the controller's state, so the next
            // connection starts without a session. The queue opens after either answer; otherwise
            // a refusal would block later requests.
            if (!QorvexHelper::IsOke(response)) {
                QorvexRequestController::Instance().Reset();
                live->_accessToken.clear();
            }
            live->_isAllowUpdateQueue = true;
        });
}

void Qorvex::HandleClose(const platform::ws::Closed& closed) {
    QorvexRequestController::Instance().ProceedLogEventRequestWhenDisconnect();
    // Tested before the flag is cleared below: only a connection that had opened gets the quick
    // retry, while a failed attempt waits for ConnectionCheck.
    if (_isAvailable)
        StartRoutine(RetryAfterClose());
    _isAllowUpdateQueue = false;
    _isAvailable = false;
    OnServerAvailableHandler.Raise(false);
    ShowDebug("connection closed with code: " + std::to_string(closed.code) + ", reason " +
              closed.reason + ", wasCleam: " + (closed.wasClean ? "True" : "False"));
}

void Qorvex::OnFrame() {
    if (_isAllowUpdateQueue && _isAvailable)
        QorvexRequestController::Instance().UpdateQueueRequest();
}

void Qorvex::Reset() {
    if (Qorvex* live = Instance())
        live->ResetServer();
}

void Qorvex::ResetServer() {
    // The token goes in every state, so the next connection never resumes a logged-out session.
    _accessToken.clear();
    // The close event, when it arrives, leads through HandleClose to a new connection, which then
    // opens without a token.
    if (_websocket && _websocket->State() == platform::SocketState::Open)
        _websocket->Close();
    QorvexRequestController::Instance().Reset();
}

bool Qorvex::IsConnected() const {
    return _websocket && _websocket->State() == platform::SocketState::Open;
}

bool Qorvex::IsLogined() const {
    // The token outlives a dropped connection, so this turns true as soon as the socket reopens,
    // before the reconnect request is answered.
    return IsConnected() && !_accessToken.empty();
}

void Qorvex::OnDestroy() {
    // Without this test a destroyed duplicate would unsubscribe the services and detach the live
    // instance's socket.
    if (_instance != this)
        return;
    _instance = nullptr;
    _isAvailable = false;
    BaseServiceManager::UnsubscribeAll();
    // The controller lets go of the raw pointer before the socket it points to is destroyed.
    QorvexRequestController::Instance().Init(nullptr);
    _websocket.reset();
}

void Qorvex::OnApplicationQuit() {
    if (_websocket)
        _websocket->CloseAndWait(std::chrono::seconds(2));
}

void Qorvex::ShowDebug(std::string_view value) {
    Qorvex* live = Instance();
    // Masking can shrink long values, so up to 64,000 characters are read to fill a line of 1000.
    if (!live || !live->_isDebug)
        return;
    // Only the head is masked: the line shows no more of it, whatever the frame's size.
    engine::Log::Info(
        engine::text::Left(MaskSecrets(value.substr(0, DEBUG_LINE_LIMIT * 64)), DEBUG_LINE_LIMIT));
}

// Scans once from left to right without parsing, copying text until a quoted secret name followed
// by a colon appears, then writes MASK in place of the value. For example,
// {"password":"abc","x":1} becomes {"password":"***","x":1}.
std::string Qorvex::MaskSecrets(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '"') {
            out += text[i++];
            continue;
        }
        // A quoted token: find its end, honouring escapes.
        size_t end = i + 1;
        // A backslash skips the next character too, so an escaped quote does not end the token.
        while (end < text.size() && text[end] != '"')
            end += text[end] == '\\' ? 2 : 1;
        if (end >= text.size()) {
            out.append(text.substr(i));
            break;
        }
        std::string_view token = text.substr(i + 1, end - i - 1);
        out.append(text.substr(i, end - i + 1));
        i = end + 1;
        bool secret = false;
        for (auto name : kSecretMembers)
            secret = secret || token == name;
        if (!secret)
            continue;
        size_t j = i;
        while (j < text.size() &&
               (text[j] == ' ' || text[j] == '\n' || text[j] == '\t' || text[j] == '\r'))
            ++j;
        // Without a colon the token is a value, not a member name. The index i has not moved, so
        // the skipped spaces are still copied by the main loop.
        if (j >= text.size() || text[j] != ':')
            continue;
        ++j;
        while (j < text.size() &&
               (text[j] == ' ' || text[j] == '\n' || text[j] == '\t' || text[j] == '\r'))
            ++j;
        out.append(text.substr(i, j - i));
        i = j;
        if (i < text.size() && text[i] == '"') {
            size_t valueEnd = i + 1;
            while (valueEnd < text.size() && text[valueEnd] != '"')
                valueEnd += text[valueEnd] == '\\' ? 2 : 1;
            out += '"';
            out += MASK;
            out += '"';
            // A value cut off before its closing quote is masked to the end of the text.
            i = valueEnd < text.size() ? valueEnd + 1 : text.size();
        } else {
            // A number, literal, array or object: mask up to the next separator at this level.
            int depth = 0;
            // For [1,{"a":2}],"b":3 the commas and brackets inside are passed over while depth is
            // above 0, and the scan stops at the comma before "b". Quoted text is skipped, so a
            // bracket within a string does not change the depth.
            size_t valueEnd = i;
            bool inString = false;
            for (; valueEnd < text.size(); ++valueEnd) {
                char c = text[valueEnd];
                if (inString) {
                    if (c == '\\')
                        ++valueEnd;
                    else if (c == '"')
                        inString = false;
                    continue;
                }
                if (c == '"')
                    inString = true;
                else if (c == '[' || c == '{')
                    ++depth;
                else if (c == ']' || c == '}') {
                    // A closing bracket at depth 0 belongs to the enclosing object and is left for
                    // the main loop to copy.
                    if (depth == 0)
                        break;
                    --depth;
                } else if (c == ',' && depth == 0)
                    break;
            }
            if (valueEnd > i) {
                out += '"';
                out += MASK;
                out += '"';
            }
            i = valueEnd;
        }
    }
    return out;
}

}  // namespace krvo
