#include "economy/BorderService.h"

#include "backend/AccountManager.h"
#include "backend/MyQorvex.h"
#include "platform/engine/RunScope.h"

namespace krvo {

BorderService& BorderService::Instance() {
    static engine::RunLocal<BorderService> instance;
    return instance.Get();
}

void BorderService::InitService(InitCallback callback) {
    MyQorvex::LogEventRequest_border_user_get request;
    SendRequest(
        request,
        [callback](const QorvexResponse& response) {
            QxData data = ScriptData(response);
            if (!data.IsNothing()) {
                if (auto borderId = data.GetString("borderId"); borderId && !borderId->empty())
                    AccountManager::Instance().SetMyBorder(*borderId);
            }
            callback(true);
        },
        [callback](const std::string&) { callback(false); });
}

}  // namespace krvo
