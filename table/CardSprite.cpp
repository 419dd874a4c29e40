/*
 * Maps card names to sprites and gives the rest of the scene one shared instance to ask. Waking
 * registers the object as current and builds the lookup map from the entry list, so the list has
 * to be set before that. Lookups read only the map.
 */
#include "table/CardSprite.h"

#include "foundation/Error.h"
#include "platform/engine/Ref.h"

namespace krvo {
namespace {
engine::Ref<CardSprite>& Current() {
    static engine::Ref<CardSprite> current;
    return current;
}
}  // namespace

CardSprite* CardSprite::Instance() {
    return Current().Get();
}

const CardSprite& CardSprite::Sprites() {
    const CardSprite* sprites = Instance();
    if (sprites == nullptr) {
        throw Error("No card sprites in the scene");
    }
    return *sprites;
}

void CardSprite::OnCreate() {
    Current() = this;
    _dicCardSprites.clear();
    for (const Entry& entry : _cardSprites) {
        // When two entries share a name, the later one wins.
        _dicCardSprites.insert_or_assign(entry.name, entry);
    }
}

void CardSprite::OnDestroy() {
    // A newer style may already have registered itself, and its registration must survive the
    // destruction of the older one.
    if (Current().Get() == this) {
        Current() = nullptr;
    }
}

const CardSprite::Entry& CardSprite::GetCardSprite(const std::string& name) const {
    // An empty name stands for a face-down card, so it never reaches the map lookup.
    if (name.empty()) {
        return GetBackCard();
    }
    const auto found = _dicCardSprites.find(name);
    if (found == _dicCardSprites.end()) {
        throw Error("Can get sprite card [" + name + "]");
    }
    return found->second;
}

const CardSprite::Entry& CardSprite::GetBackCard() const {
    const std::string variant = GameVariantId ? GameVariantId() : std::string();
    const char* back = variant == "variant_4" || variant == "variant_5" ? BACK_VIP : BACK;
    const auto found = _dicCardSprites.find(back);
    if (found == _dicCardSprites.end()) {
        throw Error(std::string("Can get sprite card [") + back + "]");
    }
    return found->second;
}

}  // namespace krvo
