// A news feed with likes and dislikes; the player's own likes are remembered in the key/value
// store. Single instance made on first use, kept for the whole run (not registered); the feed
// belongs to it. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/BaseServiceManager.h"
#include "backend/QorvexRecord.h"

namespace krvo {

class NewsService : public BaseServiceManager {
public:
    struct News {
        std::string id, title, message;
        int32_t like = 0;
        int32_t dislike = 0;
        std::string link, imageLink, iconLink;
        int64_t when = 0;

        static constexpr auto Fields() {
            return std::tuple{RecordField("id", &News::id),
                              RecordField("title", &News::title),
                              RecordField("message", &News::message),
                              RecordField("like", &News::like),
                              RecordField("dislike", &News::dislike),
                              RecordField("link", &News::link),
                              RecordField("imageLink", &News::imageLink),
                              RecordField("iconLink", &News::iconLink),
                              RecordField("when", &News::when)};
        }
    };

    [[nodiscard]] static NewsService& Instance();

    std::vector<News> AllNewsData;

    // The feed is read from the reply's scriptData "news", as every event reply carries its
    // data.
    void AllNews(std::function<void(const std::vector<News>&)> callback,
                 ErrorCallback errorCallback);
    // Counts and remembers at once, whether or not the player did so before, then sends.
    void Like(News& news, std::function<void()> callback, ErrorCallback errorCallback);
    void Dislike(News& news, std::function<void()> callback, ErrorCallback errorCallback);

    static void SetLiked(const std::string& id);
    static void SetDisliked(const std::string& id);
    [[nodiscard]] static bool IsLiked(const std::string& id);
    [[nodiscard]] static bool IsDisliked(const std::string& id);
    [[nodiscard]] std::optional<News> FindNewsById(const std::string& id) const;
};

}  // namespace krvo
