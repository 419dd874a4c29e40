/*
 * Keeps a process-wide list of services, feeds each one the pushes of the web-service client, and
 * turns replies into calls of the caller's handlers. A push travels from the client's event
 * through the private handler to the virtual hook. The constructor and SubscribeAll both open the
 * subscription; UnsubscribeAll closes it without dropping the service from the list, so a later
 * SubscribeAll finds it again.
 */
#include "backend/BaseServiceManager.h"

#include "backend/Qorvex.h"
#include "platform/engine/Log.h"

namespace krvo {

BaseServiceManager::BaseServiceManager() {
    LiveServices().push_back(this);
    Subscribe();
}

BaseServiceManager::~BaseServiceManager() {
    // Services live for the whole run; this only matters to a process that ends. The push
    // subscription ends with its member, also after the pushed-message event is gone.
    std::erase(LiveServices(), this);
}

std::vector<BaseServiceManager*>& BaseServiceManager::LiveServices() {
    // Made on the first service's construction, so it outlives every service.
    static std::vector<BaseServiceManager*> services;
    return services;
}

void BaseServiceManager::Subscribe() {
    _pushSubscription = Qorvex::OnScriptMessageHandler.Subscribe(
        [this](const QorvexMessage& message) { Qorvex_MessageHandler(message); });
}

void BaseServiceManager::Unsubscribe() {
    _pushSubscription.Reset();
}

void BaseServiceManager::SubscribeAll() {
    // The loop walks the shared list itself, so nothing called from here may construct or destroy
    // a service: that would invalidate the iteration.
    for (BaseServiceManager* service : LiveServices())
        service->Subscribe();
}

void BaseServiceManager::UnsubscribeAll() {
    for (BaseServiceManager* service : LiveServices())
        service->Unsubscribe();
}

void BaseServiceManager::OnQorvex_MessageHandler(const std::string&, const QorvexMessage&) {}

void BaseServiceManager::Qorvex_MessageHandler(const QorvexMessage& message) {
    OnQorvex_MessageHandler(message.messageKey, message);
}

void BaseServiceManager::ProceedErrorCallback(const QorvexResponse& response,
                                              const ErrorCallback& errorCallback) {
    if (!errorCallback || !response.error())
        return;
    const QxData& error = *response.error();
    if (error.ContainsKey("code")) {
        // A code that is present but yields no string gives an empty text, not the JSON fallback.
        errorCallback(error.GetString("code").value_or(""));
        return;
    }
    errorCallback(error.JSON());
}

void BaseServiceManager::SendRequest(QorvexRequest& request, SuccessHandler onSuccess,
                                     ErrorCallback errorCallback) {
    // Copied into the handler by value, because a caller's request may be a local, as in
    // BonusManager, and gone when the reply arrives.
    std::string name = request.Class();
    request.Send([name, onSuccess = std::move(onSuccess),
                  errorCallback = std::move(errorCallback)](const QorvexResponse& response) {
        if (!QorvexHelper::IsOke(response)) {
            ProceedErrorCallback(response, errorCallback);
            return;
        }
        // Covers the caller's own callback too when onSuccess runs it, so a std::exception thrown
        // there is also answered with INVALID_REPLY.
        try {
            if (onSuccess)
                onSuccess(response);
        } catch (const std::exception& e) {
            engine::Log::Error("[Service] cannot read the reply of " + name + ": " + e.what());
            if (errorCallback)
                errorCallback(INVALID_REPLY);
        }
    });
}

QxData BaseServiceManager::ScriptData(const QorvexResponse& response) {
    return response.scriptData().value_or(QxData());
}

}  // namespace krvo
