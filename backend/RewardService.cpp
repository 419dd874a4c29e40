/*
 * Sends the claim for one watched ad and turns the "reward" part of the reply's script data into a
 * RewardPackage for the caller. Failures go to the error callback handed to SendRequest.
 */
#include "backend/RewardService.h"

#include "backend/MyQorvex.h"
#include "backend/ReplyReader.h"
#include "platform/engine/RunScope.h"

namespace krvo {

RewardService& RewardService::Instance() {
    static engine::RunLocal<RewardService> instance;
    return instance.Get();
}

void RewardService::ClaimRewardChip(int32_t count,
                                    std::function<void(const RewardPackage&)> callback,
                                    ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_bonus_ads_claim request;
    // The request takes a float, which holds small counts such as 1 to 5 exactly.
    request.set_count(static_cast<float>(count));
    SendRequest(
        request,
        [callback](const QorvexResponse& response) {
            // The package is read before the callback is tested, so an empty callback only skips
            // the delivery.
            auto reward = ReplyReader::Read<RewardPackage>(ScriptData(response), "reward");
            if (callback)
                callback(reward);
        },
        std::move(errorCallback));
}

}  // namespace krvo
