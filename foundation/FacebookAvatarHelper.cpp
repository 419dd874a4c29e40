/*
 * Delivers a profile picture from the texture cache or, failing that, downloads, decodes and
 * caches it. GetAvatar answers at once for a cached picture or a bad id; otherwise it starts
 * Download, which waits for the HTTP answer and calls back later. Failures are logged and reported
 * as a null item, so callers must handle both null and a callback that runs before GetAvatar
 * returns.
 */
#include "foundation/FacebookAvatarHelper.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <utility>

#include "foundation/LocalGameConfig.h"
#include "platform/engine/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/services/ImageDecoder.h"

namespace krvo {
namespace {

constexpr std::chrono::milliseconds DOWNLOAD_LIMIT{10000};

// Facebook ids are numbers; anything else would steer the request's path.
bool IsFacebookId(const std::string& id) {
    // The empty check is needed because all_of is true for an empty range.
    return !id.empty() && id.size() <= 64 &&
           std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

void FacebookAvatarHelper::GetAvatar(const std::string& facebookId, AvatarCallback callback) {
    // The cache is asked before the id is checked, so an item stored under a key that is not a
    // number is still found.
    if (StorageTextureHelper* cache = StorageTextureHelper::Instance()) {
        if (StorageTextureHelper::TextureItem* item = cache->GetTextureItem(facebookId)) {
            if (callback) {
                callback(item);
            }
            return;
        }
    }
    if (!IsFacebookId(facebookId)) {
        engine::Log::Error("[FacebookAvatar] not a Facebook id: " + facebookId.substr(0, 64));
        if (callback) {
            callback(nullptr);
        }
        return;
    }
    StartRoutine(Download(facebookId, std::move(callback)));
}

// Id and callback are taken by value, since they are used after the wait, when the caller's own
// may be gone.
engine::Routine FacebookAvatarHelper::Download(std::string facebookId, AvatarCallback callback) {
    // Shared with the HTTP callback, so an answer that arrives after this routine has ended still
    // has somewhere to be written.
    auto result = std::make_shared<std::optional<platform::HttpResult>>();
    platform::HttpRequest request;
    request.url =
        (_graphUrl.empty() ? std::string(LocalGameConfig::FACEBOOK_GRAPH_URL) : _graphUrl) + "/" +
        facebookId + "/picture?type=normal";
    request.timeout = DOWNLOAD_LIMIT;
    request.maxBodyBytes = MAX_PICTURE_BYTES;
    platform::HttpClient::Send(std::move(request),
                               [result](const platform::HttpResult& answer) { *result = answer; });
    // Awaited as a named local: this compiler destroys a temporary awaiter twice.
    auto arrived = engine::Wait::Until([pending = result.get()] { return pending->has_value(); });
    co_await arrived;

    const platform::HttpResult& answer = **result;
    std::string error;
    std::optional<platform::Texture> picture;
    // A failed request is tested first, then the status, and only a 2xx body reaches the decoder;
    // each step leaves its reason in error.
    if (!answer.ok) {
        error = answer.error;
    } else if (answer.status < 200 || answer.status >= 300) {
        error = "HTTP status " + std::to_string(answer.status);
    } else {
        picture = platform::ImageDecoder::Decode(answer.body, &error, MAX_PICTURE_PIXELS);
    }
    // Fetched only after the wait, as the cache may have come or gone meanwhile. With a decoded
    // picture but no cache, error is empty and the log says "no cache".
    StorageTextureHelper* cache = StorageTextureHelper::Instance();
    if (!picture || !cache) {
        engine::Log::Error("[FacebookAvatar] the picture of " + facebookId +
                           " did not load: " + (error.empty() ? "no cache" : error));
        if (callback) {
            callback(nullptr);
        }
        co_return;
    }
    // Two downloads of one id may both finish: the first picture stays cached, both get it.
    cache->AddTextureItem(facebookId, std::make_unique<platform::Texture>(std::move(*picture)));
    if (callback) {
        // Looks the item up again because the picture was moved into the cache, so the callback
        // gets the cached item.
        callback(cache->GetTextureItem(facebookId));
    }
}

}  // namespace krvo
