// Facebook profile pictures for the avatars: each id's picture is downloaded once from the
// graph service and kept in the shared texture cache (StorageTextureHelper) under the id.
// Made on first use (or found in the scene) and kept across scenes. Main thread only; answers
// come on the main thread, and the cache owns the items they hand out.
#pragma once
#include <cstdint>

#include <functional>
#include <string>

#include "foundation/Singleton.h"
#include "foundation/StorageTextureHelper.h"
#include "platform/engine/Routine.h"

namespace krvo {

class FacebookAvatarHelper : public Singleton<FacebookAvatarHelper> {
public:
    using AvatarCallback = std::function<void(StorageTextureHelper::TextureItem*)>;

    static constexpr const char* DEFAULT_TEXTURE = "Avatar/default";
    static constexpr size_t MAX_PICTURE_BYTES = 2 * 1024 * 1024;
    // Decoded pictures stay in the cache: a profile picture is a few hundred pixels a side.
    static constexpr uint64_t MAX_PICTURE_PIXELS = 2048 * 2048;

    // The cached item at once when the cache holds the id; otherwise, once downloaded and
    // cached, the cached item; null after a failed download (logged) or for an id that is not
    // a Facebook id. Ends without an answer when the helper goes away first.
    void GetAvatar(const std::string& facebookId, AvatarCallback callback);

    // The placeholder shown while a picture loads (a texture name).
    [[nodiscard]] const std::string& DefaultTexture() const { return _defaultTexture; }
    [[nodiscard]] const std::string& GetDefaultAvatar() const { return _defaultTexture; }
    [[nodiscard]] const std::string& GetBotAvatar(int32_t /*index*/) const {
        return _defaultTexture;
    }
    // What the scene sets.
    void SetDefaultTexture(std::string texture) { _defaultTexture = std::move(texture); }
    void SetGraphUrl(std::string url) { _graphUrl = std::move(url); }
    [[nodiscard]] const std::string& GraphUrl() const { return _graphUrl; }

private:
    engine::Routine Download(std::string facebookId, AvatarCallback callback);

    std::string _defaultTexture = DEFAULT_TEXTURE;
    std::string _graphUrl;
};

}  // namespace krvo
