#include "economy/VipService.h"

#include "backend/MyQorvex.h"

namespace krvo {

VipService& VipService::Instance() {
    static VipService instance;
    return instance;
}

void VipService::InitService(InitCallback callback) {
    MyQorvex::LogEventRequest_vip_get request;
    SendRequest(
        request, [callback](const QorvexResponse&) { callback(true); },
        [callback](const std::string&) { callback(false); });
}

}  // namespace krvo
