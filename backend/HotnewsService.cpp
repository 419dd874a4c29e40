#include "backend/HotnewsService.h"

#include "backend/MyQorvex.h"
#include "backend/ReplyReader.h"

namespace krvo {

HotnewsService& HotnewsService::Instance() {
    static HotnewsService instance;
    return instance;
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
            if (!lines.empty())
                _currentTime = lines.front().time;
            if (callback)
                callback(lines);
        },
        std::move(errorCallback));
}

}  // namespace krvo
