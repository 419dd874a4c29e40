/*
 * Each fetch sends the time of the newest line seen, and a non-empty answer moves that time
 * forward for the next fetch. It starts at 0.
 */
#include "backend/HotnewsService.h"

#include "backend/MyQorvex.h"
#include "backend/ReplyReader.h"
#include "platform/engine/RunScope.h"

namespace krvo {

HotnewsService& HotnewsService::Instance() {
    static engine::RunLocal<HotnewsService> instance;
    return instance.Get();
}

void HotnewsService::GetHotNews(std::function<void(const std::vector<HotNewsData>&)> callback,
                                ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_hot_news_get request;
    request.set_time(_currentTime);
    SendRequest(
        request,
        [this, callback](const QorvexResponse& response) {
            auto lines =
                ReplyReader::Read<std::vector<HotNewsData>>(ScriptData(response), "hotNewsDatas");
            // The front line is the newest. An empty answer has no front to read and leaves the
            // time as it was.
            if (!lines.empty())
                _currentTime = lines.front().time;
            if (callback)
                callback(lines);
        },
        std::move(errorCallback));
}

}  // namespace krvo
