#include "economy/VipService.h"

#include "backend/MyQorvex.h"
#include "platform/engine/RunScope.h"

namespace krvo {

VipService& VipService::Instance() {
    static engine::RunLocal<VipService> instance;
    return instance.Get();
}

void VipService::InitService(InitCallback callback) {
    MyQorvex::LogEventRequest_vip_get request;
    SendRequest(
        request, [callback](const QorvexResponse&) { callback(true); },
        [callback](const std::string&) { callback(false); });
}

}  // namespace krvo
