#include "economy/ShopService.h"

#include "backend/MyQorvex.h"
#include "platform/engine/RunScope.h"

namespace krvo {

ShopService& ShopService::Instance() {
    static engine::RunLocal<ShopService> instance;
    return instance.Get();
}

void ShopService::InitService(InitCallback callback) {
    auto onError = [callback](const std::string&) {
        callback(false);
    };
    MyQorvex::LogEventRequest_shop_get shops;
    SendRequest(
        shops,
        [callback, onError](const QorvexResponse&) {
            MyQorvex::LogEventRequest_shop_sale_get sales;
            SendRequest(
                sales, [callback](const QorvexResponse&) { callback(true); }, onError);
        },
        onError);
}

}  // namespace krvo
