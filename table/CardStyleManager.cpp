/*
 * Chooses one template path by style number and instantiates it under this object on waking. A bad
 * number falls back to the first template, while an empty list or a failed load is logged and
 * leaves the scene without a copy.
 */
#include "table/CardStyleManager.h"

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

void CardStyleManager::OnCreate() {
    const int32_t style = StyleSource ? StyleSource() : 0;
    size_t index = 0;
    if (style >= 0 && static_cast<size_t>(style) < _cardSprites.size()) {
        index = static_cast<size_t>(style);
    } else {
        // A stored style this build does not ship: the cards still need faces.
        engine::Log::Error("CardStyleManager: no card style " + std::to_string(style) +
                           ", showing style 0");
    }
    // Reached only with an empty list: with three paths, style 5 has already become index 0.
    if (index >= _cardSprites.size()) {
        engine::Log::Error("CardStyleManager: no card style templates");
        return;
    }
    const auto source = engine::Resources::Load(_cardSprites[index]);
    if (!source) {
        engine::Log::Error("CardStyleManager: no template " + _cardSprites[index]);
        return;
    }
    engine::Instantiate(*source, &Object());
}

}  // namespace krvo
