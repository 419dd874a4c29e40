// The in-memory cache of downloaded profile pictures, shared by every avatar that shows one.
//
// Entries are kept by id in the order added; each counts the components that took its picture.
// Once the cache holds more than MAX_CACHE entries, every 3 s of game time it frees the first
// entry (in that order) whose users are all gone. Made on first use (Singleton) and kept across
// scenes. The cache owns the pictures: a pointer from GetTexture stays valid while its user
// lives. Main thread only.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/services/ScreenCapture.h"

namespace krvo {

class StorageTextureHelper : public Singleton<StorageTextureHelper> {
public:
    static constexpr size_t MAX_CACHE = 50;
    static constexpr float CLEAN_PERIOD = 3.0f;

    class TextureItem {
    public:
        TextureItem(std::string id, std::unique_ptr<platform::Texture> texture);
        const std::string Id;
        // The picture, after adding the component to the users.
        const platform::Texture* GetTexture(engine::Component& component);
        // Drops the users that no longer exist; frees the picture and answers true when none
        // is left (or it was freed already).
        bool CheckDispose();
        [[nodiscard]] size_t UserCount() const { return _users.size(); }

    private:
        std::unique_ptr<platform::Texture> _texture;
        std::vector<engine::Ref<engine::Component>> _users;
    };

    // The entry of the id, or null.
    [[nodiscard]] TextureItem* GetTextureItem(std::string_view id) const;
    // A picture under an id cached already is dropped and the cached one stays.
    void AddTextureItem(const std::string& id, std::unique_ptr<platform::Texture> texture);
    [[nodiscard]] size_t Count() const { return _order.size(); }

protected:
    void OnFirstFrame() override;

private:
    engine::Routine CleanUp();

    std::unordered_map<std::string, TextureItem*> _storageTextures;
    std::vector<std::unique_ptr<TextureItem>> _order;  // the order of adding
};

}  // namespace krvo
