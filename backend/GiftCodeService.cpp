/*
 * Sends a gift code to the backend and turns the reply's giftPackages into a typed reward list for
 * the caller.
 */
#include "backend/GiftCodeService.h"

#include "backend/MyQorvex.h"
#include "backend/ReplyReader.h"
#include "platform/engine/RunScope.h"

namespace krvo {

GiftCodeService& GiftCodeService::Instance() {
    static engine::RunLocal<GiftCodeService> instance;
    return instance.Get();
}

void GiftCodeService::Claim(const std::string& code,
                            std::function<void(const std::vector<PackageData>&)> callback,
                            ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_gift_code_claim request;
    request.set_code(code);
    SendRequest(
        request,
        [callback](const QorvexResponse& response) {
            // The list lives only for this call and is not stored; a caller that needs the rewards
            // later must copy them.
            auto packages =
                ReplyReader::Read<std::vector<PackageData>>(ScriptData(response), "giftPackages");
            if (callback)
                callback(packages);
        },
        std::move(errorCallback));
}

}  // namespace krvo
