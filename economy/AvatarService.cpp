/*
 * Sends the avatar requests and keeps the latest answer. GetAvatarInfo and Renew differ only in
 * the request they build; Send converts either answer in the same way, so a renewal replaces the
 * stored look and price just as a load does.
 */
#include "economy/AvatarService.h"

#include "backend/MyQorvex.h"
#include "backend/QorvexHelper.h"
#include "platform/engine/RunScope.h"

namespace krvo {

AvatarService& AvatarService::Instance() {
    static engine::RunLocal<AvatarService> instance;
    return instance.Get();
}

void AvatarService::InitService(InitCallback callback) {
    // The callback is called without a check for empty, so a caller must pass a real one.
    GetAvatarInfo([callback](const AvatarInfo&) { callback(true); },
                  [callback](const std::string&) { callback(false); });
}

void AvatarService::GetAvatarInfo(InfoCallback callback, ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_avatar_get request;
    Send(request, std::move(callback), std::move(errorCallback));
}

void AvatarService::Renew(InfoCallback callback, ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_avatar_new request;
    Send(request, std::move(callback), std::move(errorCallback));
}

void AvatarService::Send(QorvexRequest& request, InfoCallback callback,
                         ErrorCallback errorCallback) {
    SendRequest(
        request,
        [this, callback = std::move(callback)](const QorvexResponse& response) {
            // Stored before the callback runs, so code called from it already sees the new value.
            // An error goes straight to errorCallback and leaves the stored answer as it was.
            AvatarInfoData =
                QorvexHelper::ConvertTo<AvatarInfo>(ScriptData(response).GetQxData("avatarData"));
            if (callback)
                callback(*AvatarInfoData);
        },
        std::move(errorCallback));
}

}  // namespace krvo
