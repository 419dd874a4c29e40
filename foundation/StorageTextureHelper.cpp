/*
 * Caches pictures by id and frees them once no component uses them. _order owns the items in the
 * order added, while _storageTextures holds plain pointers to them for lookup, so both must change
 * together. GetTexture records the asking component as a user, and CleanUp periodically removes
 * the oldest unused item while the cache is over its limit.
 */
#include "foundation/StorageTextureHelper.h"

#include <utility>

#include "platform/engine/SceneObject.h"

namespace krvo {

StorageTextureHelper::TextureItem::TextureItem(std::string id,
                                               std::unique_ptr<platform::Texture> texture)
    : Id(std::move(id)), _texture(std::move(texture)) {}

const platform::Texture* StorageTextureHelper::TextureItem::GetTexture(
    engine::Component& component) {
    _users.emplace_back(component);
    return _texture.get();
}

bool StorageTextureHelper::TextureItem::CheckDispose() {
    if (!_texture) {
        return true;
    }
    // Goes from the back so that an erase does not shift entries still to be visited.
    for (size_t index = _users.size(); index-- > 0;) {
        const engine::Component* user = _users[index].Get();
        if (!user || user->Object().IsDestroyed()) {
            _users.erase(_users.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
    // An item no component has asked for yet has no users and is freed too.
    if (_users.empty()) {
        _texture.reset();
        return true;
    }
    return false;
}

StorageTextureHelper::TextureItem* StorageTextureHelper::GetTextureItem(std::string_view id) const {
    auto found = _storageTextures.find(std::string(id));
    return found == _storageTextures.end() ? nullptr : found->second;
}

void StorageTextureHelper::AddTextureItem(const std::string& id,
                                          std::unique_ptr<platform::Texture> texture) {
    if (_storageTextures.contains(id)) {
        return;  // the new picture is freed here; the cached one stays
    }
    _order.push_back(std::make_unique<TextureItem>(id, std::move(texture)));
    _storageTextures.emplace(id, _order.back().get());
}

void StorageTextureHelper::OnFirstFrame() {
    StartRoutine(CleanUp());
}

engine::Routine StorageTextureHelper::CleanUp() {
    for (;;) {
        co_await engine::Wait::Seconds(CLEAN_PERIOD);
        if (_order.size() <= MAX_CACHE) {
            continue;
        }
        for (auto entry = _order.begin(); entry != _order.end(); ++entry) {
            if ((*entry)->CheckDispose()) {
                // The map entry goes first: its key is read from the item, which the next erase
                // frees.
                _storageTextures.erase((*entry)->Id);
                _order.erase(entry);
                // One item per period, so three surplus pictures take three periods; the erase has
                // also invalidated entry.
                break;
            }
        }
    }
}

}  // namespace krvo
