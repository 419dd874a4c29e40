#include "backend/LevelService.h"

#include "backend/MyQorvex.h"

namespace krvo {

LevelService& LevelService::Instance() {
    static LevelService instance;
    return instance;
}

void LevelService::InitService(InitCallback callback) {
    MyQorvex::LogEventRequest_level_get request;
    SendRequest(
        request, [callback](const QorvexResponse&) { callback(true); },
        [callback](const std::string&) { callback(false); });
}

}  // namespace krvo
