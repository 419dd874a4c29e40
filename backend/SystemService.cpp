/*
 * Turns one kind of backend push into an event for the app and sends the requests that remove or
 * restore a player's data. Pushes come in through OnQorvex_MessageHandler, which filters by key
 * and raises OnReceiveCodeHandler. The two requests share no state with that path and report only
 * success or failure.
 */
#include "backend/SystemService.h"

#include "backend/QorvexRequest.h"
#include "platform/engine/RunScope.h"

namespace krvo {

SystemService& SystemService::Instance() {
    static engine::RunLocal<SystemService> instance;
    return instance.Get();
}

// The base class sees every message first, and only then are other keys dropped.
void SystemService::OnQorvex_MessageHandler(const std::string& key, const QorvexMessage& message) {
    BaseServiceManager::OnQorvex_MessageHandler(key, message);
    if (key != SYSTEM_CODE_MSG)
        return;
    // A notice without usable data is still raised, with code and message empty and needLogout
    // false, so subscribers must cope with missing text and are not asked to log out by it.
    SystemMessage notice;
    if (!message.data.IsNothing() && message.data.Node().is_object()) {
        notice.code = message.data.GetString("code");
        notice.message = message.data.GetString("message");
        notice.needLogout = message.data.GetBoolean("needLogout");
    }
    if (OnReceiveCodeHandler.HasSubscribers())
        OnReceiveCodeHandler.Raise(notice);
}

// The reply's content is ignored: success alone runs the callback, which may be empty.
void SystemService::RemoveAccount(std::function<void()> callback, ErrorCallback errorCallback) {
    QorvexRequest::RemovePlayerDataRequest request;
    SendRequest(
        request,
        [callback](const QorvexResponse&) {
            if (callback)
                callback();
        },
        std::move(errorCallback));
}

// Both values are passed on as given, with no check for empty text here, so a wrong code can show
// up only through the error callback.
void SystemService::RestoreAccount(const std::string& targetId, const std::string& restoreCode,
                                   std::function<void()> callback, ErrorCallback errorCallback) {
    QorvexRequest::RestorePlayerDataRequest request;
    request.set_targetId(targetId).set_restoreCode(restoreCode);
    SendRequest(
        request,
        [callback](const QorvexResponse&) {
            if (callback)
                callback();
        },
        std::move(errorCallback));
}

}  // namespace krvo
