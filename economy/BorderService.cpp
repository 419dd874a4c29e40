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

void BorderService::GetOwnerBorders(int32_t page, int32_t limit,
                                    std::function<void(const OwnerBorderPage&)> callback,
                                    ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_border_owner_gets request;
    request.set_page(static_cast<float>(page)).set_limit(static_cast<float>(limit));
    SendRequest(
        request,
        [callback = std::move(callback)](const QorvexResponse& response) {
            OwnerBorderPage result = QorvexHelper::ConvertPagination<OwnerBorder>(
                ScriptData(response).GetQxData("paginationOwnerBorderDatas"));
            if (callback)
                callback(result);
        },
        std::move(errorCallback));
}

void BorderService::EquipUserBorder(const std::string& borderId, std::function<void()> callback,
                                    ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_border_user_equip request;
    request.set_borderId(borderId);
    SendRequest(
        request,
        [borderId, callback = std::move(callback)](const QorvexResponse&) {
            AccountManager::Instance().SetMyBorder(borderId);
            if (callback)
                callback();
        },
        std::move(errorCallback));
}

}  // namespace krvo
