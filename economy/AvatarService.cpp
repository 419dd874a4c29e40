#include "economy/AvatarService.h"

#include "backend/MyQorvex.h"
#include "platform/engine/RunScope.h"

namespace krvo {

AvatarService& AvatarService::Instance() {
    static engine::RunLocal<AvatarService> instance;
    return instance.Get();
}

void AvatarService::InitService(InitCallback callback) {
    MyQorvex::LogEventRequest_avatar_get request;
    SendRequest(
        request, [callback](const QorvexResponse&) { callback(true); },
        [callback](const std::string&) { callback(false); });
}

}  // namespace krvo
