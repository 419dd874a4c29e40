/*
 * Sends the two house-ad events and hands each reply to the caller. Both calls fill a typed
 * request and pass it to SendRequest with a success handler and the caller's error callback, which
 * is moved along untouched. No reply is stored on the service, so a result lives only as long as
 * the callback uses it.
 */
#include "economy/AdsService.h"

#include "backend/MyQorvex.h"
#include "backend/ReplyReader.h"
#include "platform/engine/RunScope.h"

namespace krvo {

// Every value other than SMALL gives "BIG".
const char* AdsService::Name(AdsType type) {
    return type == AdsType::SMALL ? "SMALL" : "BIG";
}

AdsService& AdsService::Instance() {
    static engine::RunLocal<AdsService> instance;
    return instance.Get();
}

void AdsService::GetALl(const std::string& type,
                        std::function<void(const std::vector<Ads>&)> callback,
                        ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_ads_all request;
    request.set_type(type);
    SendRequest(
        request,
        [callback = std::move(callback)](const QorvexResponse& response) {
            // The list is read before the callback is tested, so an empty callback merely drops
            // it.
            auto ads = ReplyReader::Read<std::vector<Ads>>(ScriptData(response), "allAds");
            if (callback)
                callback(ads);
        },
        std::move(errorCallback));
}

void AdsService::Open(const std::string& shortCode, std::function<void()> callback,
                      ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_ads_open request;
    request.set_shortCode(shortCode);
    SendRequest(
        request,
        [callback = std::move(callback)](const QorvexResponse&) {
            if (callback)
                callback();
        },
        std::move(errorCallback));
}

}  // namespace krvo
