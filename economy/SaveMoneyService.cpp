#include "economy/SaveMoneyService.h"

#include "backend/MyQorvex.h"
#include "platform/engine/RunScope.h"

namespace krvo {

SaveMoneyService& SaveMoneyService::Instance() {
    static engine::RunLocal<SaveMoneyService> instance;
    return instance.Get();
}

void SaveMoneyService::InitService(InitCallback callback) {
    MyQorvex::LogEventRequest_save_money_get request;
    SendRequest(
        request, [callback](const QorvexResponse&) { callback(true); },
        [callback](const std::string&) { callback(false); });
}

}  // namespace krvo
