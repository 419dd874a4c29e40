#include "backend/BaseServiceManager.h"

#include "backend/Qorvex.h"
#include "platform/engine/Log.h"

namespace krvo {

BaseServiceManager::BaseServiceManager() {
    _pushSubscription = Qorvex::OnScriptMessageHandler.Add(
        [this](const QorvexMessage& message) { Qorvex_MessageHandler(message); });
}

BaseServiceManager::~BaseServiceManager() {
    // Services live for the whole run; this only matters to a process that ends.
    Qorvex::OnScriptMessageHandler.Remove(_pushSubscription);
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
        errorCallback(error.GetString("code").value_or(""));
        return;
    }
    errorCallback(error.JSON());
}

void BaseServiceManager::SendRequest(QorvexRequest& request, SuccessHandler onSuccess,
                                     ErrorCallback errorCallback) {
    std::string name = request.Class();
    request.Send([name, onSuccess = std::move(onSuccess),
                  errorCallback = std::move(errorCallback)](const QorvexResponse& response) {
        if (!QorvexHelper::IsOke(response)) {
            ProceedErrorCallback(response, errorCallback);
            return;
        }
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
