// The web-service client component: owns the one WebSocket to the backend, keeps it up (a
// check every 3 to 6 s, a retry 1 to 3 s after a close, a 15 s limit on an attempt), resumes
// the session on a new connection and feeds the request controller. One live instance
// (Instance()), kept across scenes. Main thread only: socket events arrive through the main-
// thread inbox.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "backend/QorvexMessage.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/net/WebSocketClient.h"

namespace krvo {

class QorvexSetting;

// Subscribers of pushed messages. One that throws is logged and the others still get the
// message.
class ScriptMessageDelegate {
public:
    using Handler = std::function<void(const QorvexMessage&)>;
    // A subscriber that lives as long as the event.
    void Add(Handler handler) { _event.Add(Guarded(std::move(handler))); }
    // A subscriber that ends when the returned handle is destroyed or reset.
    [[nodiscard]] engine::ScopedSubscription Subscribe(Handler handler) {
        return _event.Subscribe(Guarded(std::move(handler)));
    }
    [[nodiscard]] bool HasSubscribers() const { return _event.HasSubscribers(); }
    void Raise(const QorvexMessage& message) const { _event.Raise(message); }
    void Clear() { _event.Clear(); }

private:
    static Handler Guarded(Handler handler);

    engine::Event<const QorvexMessage&> _event;
};

class Qorvex : public engine::Component {
public:
    // What is assigned with the component; a settings record, when given, replaces the first
    // five at start-up.
    struct Fields {
        std::shared_ptr<QorvexSetting> setting;
        std::string url = "ws://127.0.0.1";
        std::string appId = "krvo";
        bool isPreview = true;
        bool isLocal = false;
        bool isDebug = false;
        int32_t previewPort = 3000;
        int32_t livePort = 3001;
    };

    static constexpr double CONNECT_TIMEOUT_SECONDS = 15.0;
    static constexpr size_t DEBUG_LINE_LIMIT = 1000;
    static constexpr const char* MASK = "***";

    Qorvex() : Qorvex(Fields{}) {}
    explicit Qorvex(Fields fields);
    ~Qorvex() override;

    [[nodiscard]] static Qorvex* Instance();
    [[nodiscard]] static bool IsAvailable() { return _isAvailable; }
    static engine::Event<bool> OnServerAvailableHandler;
    static ScriptMessageDelegate OnScriptMessageHandler;

    // Ends the session of the live instance, if any (logout).
    static void Reset();
    void ResetServer();

    [[nodiscard]] bool IsConnected() const;
    [[nodiscard]] bool IsLogined() const;
    [[nodiscard]] const std::string& Url() const { return _url; }
    [[nodiscard]] const std::string& AccessToken() const { return _accessToken; }
    void SetAccessToken(std::string token) { _accessToken = std::move(token); }
    [[nodiscard]] bool IsPreview() const { return _isPreview; }
    [[nodiscard]] bool IsLocal() const { return _isLocal; }
    [[nodiscard]] bool IsAllowUpdateQueue() const { return _isAllowUpdateQueue; }
    [[nodiscard]] const platform::WebSocketClient* Socket() const { return _websocket.get(); }

    // The debug line: only with the debug switch, secrets masked, cut to 1000 characters.
    static void ShowDebug(std::string_view value);
    // Replaces the values of secret members ("password", "accessToken", ...) by MASK in JSON
    // text, also in text that does not parse.
    static std::string MaskSecrets(std::string_view text);
    // url:port?appId=X&platform=engine, or the local loopback endpoint.
    static std::string ComposeAddress(const std::string& url, const std::string& appId,
                                      bool isPreview, bool isLocal, int32_t previewPort,
                                      int32_t livePort);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    engine::Routine ConnectionCheck();
    engine::Routine RetryAfterClose();
    void Connect();
    void HandleEvent(const platform::WebSocketEvent& event);
    void HandleOpen();
    void HandleClose(const platform::ws::Closed& closed);

    std::shared_ptr<QorvexSetting> _setting;
    std::string _url;
    std::string _appId;
    std::string _accessToken;
    bool _isPreview;
    bool _isLocal;
    bool _isDebug;
    bool _isAllowUpdateQueue = false;
    int32_t _previewPort;
    int32_t _livePort;
    std::unique_ptr<platform::WebSocketClient> _websocket;
    double _connectTimeout = 0;
    bool _claimed = false;

    static inline Qorvex* _instance = nullptr;
    static inline bool _isAvailable = false;
};

}  // namespace krvo
