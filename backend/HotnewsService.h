// The hot-news lines the home ticker scrolls (wins and other notable events), fetched newer
// than the newest line seen so far. Single instance made on first use, kept for the whole run
// (not registered). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/BaseServiceManager.h"
#include "backend/QorvexRecord.h"

namespace krvo {

class HotnewsService : public BaseServiceManager {
public:
    static constexpr const char* HOT_NEWS_MESSAGE = "hot_news_message";
    static constexpr const char* HOT_NEWS_VALUE_MESSAGE = "hot_news_value_message";
    static constexpr const char* HOT_NEWS_VALUE_2_MESSAGE = "hot_news_value_2_message";

    struct HotNewsData {
        std::string id, type, message, value1, value2, languageKey;
        int64_t time = 0;

        static constexpr auto Fields() {
            return std::tuple{RecordField("id", &HotNewsData::id),
                              RecordField("type", &HotNewsData::type),
                              RecordField("message", &HotNewsData::message),
                              RecordField("value1", &HotNewsData::value1),
                              RecordField("value2", &HotNewsData::value2),
                              RecordField("languageKey", &HotNewsData::languageKey),
                              RecordField("time", &HotNewsData::time)};
        }
    };

    [[nodiscard]] static HotnewsService& Instance();

    // Lines newest first; a non-empty answer moves the time of the newest line seen.
    void GetHotNews(std::function<void(const std::vector<HotNewsData>&)> callback,
                    ErrorCallback errorCallback);
    [[nodiscard]] int64_t CurrentTime() const { return _currentTime; }

private:
    int64_t _currentTime = 0;
};

}  // namespace krvo
