/*
 * Holds the lock countdown: an answer from the server sets RemainTime, UpdateService then counts
 * it down locally, and UpdateServiceByMinute asks again with no callback, so the answer only
 * refreshes the stored value.
 */
#include "minigames/BauCuaService.h"

#include <utility>

#include "backend/MyQorvex.h"
#include "backend/ReplyReader.h"
#include "platform/engine/RunScope.h"

namespace krvo {

BauCuaService& BauCuaService::Instance() {
    static engine::RunLocal<BauCuaService> instance;
    return instance.Get();
}

void BauCuaService::CheckUnlock(std::function<void(int64_t)> callback,
                                ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_baucua_check_unlock request;
    SendRequest(
        request,
        [this, callback = std::move(callback)](const QorvexResponse& response) {
            RemainTime = ReplyReader::Read<int64_t>(ScriptData(response), "remainTime");
            if (callback)
                callback(RemainTime);
        },
        std::move(errorCallback));
}

void BauCuaService::UpdateService() {
    // Both -1, meaning unanswered, and 0 pass through untouched; 1500 goes to 500 and then to 0.
    if (RemainTime > 0)
        RemainTime = RemainTime > 1000 ? RemainTime - 1000 : 0;
}

void BauCuaService::UpdateServiceByMinute() {
    CheckUnlock({}, {});
}

}  // namespace krvo
