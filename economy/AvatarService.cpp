#include "economy/AvatarService.h"

#include "backend/MyQorvex.h"

namespace krvo {

AvatarService& AvatarService::Instance() {
    static AvatarService instance;
    return instance;
}

void AvatarService::InitService(InitCallback callback) {
    MyQorvex::LogEventRequest_avatar_get request;
    SendRequest(
        request, [callback](const QorvexResponse&) { callback(true); },
        [callback](const std::string&) { callback(false); });
}

}  // namespace krvo
