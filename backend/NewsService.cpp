/*
 * Sends news requests through the base service and keeps the last feed received in AllNewsData. A
 * like or dislike changes the caller's item and the local store first, then tells the server, so
 * the screen need not wait for the reply. The stored flags are keyed by news id and are read back
 * without the feed.
 */
#include "backend/NewsService.h"

#include "backend/MyQorvex.h"
#include "backend/ReplyReader.h"
#include "foundation/StorageManager.h"
#include "platform/engine/RunScope.h"

namespace krvo {
namespace {

// Adapts a callback without arguments to the response handler SendRequest takes; an empty callback
// is accepted and skipped.
std::function<void(const QorvexResponse&)> Done(std::function<void()> callback) {
    return [callback = std::move(callback)](const QorvexResponse&) {
        if (callback)
            callback();
    };
}

}  // namespace

NewsService& NewsService::Instance() {
    static engine::RunLocal<NewsService> instance;
    return instance.Get();
}

void NewsService::AllNews(std::function<void(const std::vector<News>&)> callback,
                          ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_news_all request;
    SendRequest(
        request,
        [this, callback](const QorvexResponse& response) {
            // The whole feed is replaced, not merged. The callback receives a reference to this
            // member, so its contents change with the next reply.
            AllNewsData = ReplyReader::Read<std::vector<News>>(ScriptData(response), "news");
            if (callback)
                callback(AllNewsData);
        },
        std::move(errorCallback));
}

void NewsService::Like(News& news, std::function<void()> callback, ErrorCallback errorCallback) {
    // The count is not taken back if the request fails. Liking also leaves an earlier dislike flag
    // in place, as the two use separate keys.
    news.like += 1;
    SetLiked(news.id);
    MyQorvex::LogEventRequest_news_like request;
    request.set_newsId(news.id);
    SendRequest(request, Done(std::move(callback)), std::move(errorCallback));
}

void NewsService::Dislike(News& news, std::function<void()> callback, ErrorCallback errorCallback) {
    news.dislike += 1;
    SetDisliked(news.id);
    MyQorvex::LogEventRequest_news_dislike request;
    request.set_newsId(news.id);
    SendRequest(request, Done(std::move(callback)), std::move(errorCallback));
}

void NewsService::SetLiked(const std::string& id) {
    StorageManager::Save("news_like_" + id, true);
}

void NewsService::SetDisliked(const std::string& id) {
    StorageManager::Save("news_dislike_" + id, true);
}

bool NewsService::IsLiked(const std::string& id) {
    return StorageManager::LoadBool("news_like_" + id);
}

bool NewsService::IsDisliked(const std::string& id) {
    return StorageManager::LoadBool("news_dislike_" + id);
}

// Returns a copy, so passing it to Like raises the count in the copy and not in AllNewsData.
std::optional<NewsService::News> NewsService::FindNewsById(const std::string& id) const {
    for (const auto& news : AllNewsData)
        if (news.id == id)
            return news;
    return std::nullopt;
}

}  // namespace krvo
