// The base of every data service: it hears every pushed script message of the web-service
// client from its construction on (and again through each new client instance), gives the service
// its lifecycle hooks and ticks, and holds the one rule by which a failed reply becomes an error
// text for the caller. Each concrete service is a single instance made on first use and kept for
// the whole run; the registry only refers to it. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "backend/QorvexHelper.h"
#include "backend/QorvexMessage.h"
#include "backend/QorvexRequest.h"
#include "backend/QorvexResponse.h"
#include "platform/engine/Event.h"

namespace krvo {

class BaseServiceManager {
public:
    using ErrorCallback = std::function<void(const std::string&)>;

    BaseServiceManager();
    virtual ~BaseServiceManager();
    BaseServiceManager(const BaseServiceManager&) = delete;
    BaseServiceManager& operator=(const BaseServiceManager&) = delete;

    // Every service hears every push and compares the key itself.
    virtual void OnQorvex_MessageHandler(const std::string& key, const QorvexMessage& message);
    virtual void StartService() {}
    virtual void ResetService() {}
    virtual void UpdateService() {}
    virtual void UpdateServiceByMinute() {}
    virtual void UpdateServiceByHour() {}

    // A failed reply as one call of errorCallback: the error's "code" when it has one, else the
    // whole error object as JSON text. A null callback drops the error.
    static void ProceedErrorCallback(const QorvexResponse& response,
                                     const ErrorCallback& errorCallback);

    // The service reply rule: sends the request; a reply without "error" goes to onSuccess,
    // any other to ProceedErrorCallback. A reply that cannot be read as onSuccess expects
    // (onSuccess throws) is logged and answered with INVALID_REPLY, so no caller waits for
    // ever.
    static constexpr const char* INVALID_REPLY = "invalid_reply";
    using SuccessHandler = std::function<void(const QorvexResponse&)>;
    static void SendRequest(QorvexRequest& request, SuccessHandler onSuccess,
                            ErrorCallback errorCallback);
    // "scriptData" of a successful reply; a wrapper over nothing when the reply has none.
    [[nodiscard]] static QxData ScriptData(const QorvexResponse& response);

    // Called by the client component as it comes and goes: every service made so far hears
    // the pushes of the new instance, and none keeps a subscription past it.
    static void SubscribeAll();
    static void UnsubscribeAll();

private:
    void Qorvex_MessageHandler(const QorvexMessage& message);
    void Subscribe();
    void Unsubscribe();
    static std::vector<BaseServiceManager*>& LiveServices();

    engine::ScopedSubscription _pushSubscription;
};

// A service whose data must be loaded after each login before the player can play.
class IRequireService {
public:
    using InitCallback = std::function<void(bool)>;
    virtual ~IRequireService() = default;

    // Answers true once when loaded, false when a load failed.
    virtual void InitService(InitCallback callback) = 0;
    virtual void ResetService() = 0;
};

}  // namespace krvo
