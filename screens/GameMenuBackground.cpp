/*
 * Hide hands the work to the effects, which are collected once from the object's own components
 * unless SetEffects filled the list first.
 */
#include "screens/GameMenuBackground.h"

#include "platform/engine/SceneObject.h"

namespace krvo {

void GameMenuBackground::OnConfigure() {
    if (!_effects.empty())
        return;
    for (engine::Component* component : Object().Components())
        if (auto* effect = dynamic_cast<BaseEffect*>(component))
            _effects.emplace_back(effect);
}

void GameMenuBackground::Hide() {
    // With no effect to play, nothing would end the hide later, so the object is switched off at
    // once.
    if (_effects.empty()) {
        Object().SetActive(false);
        return;
    }
    for (const auto& ref : _effects)
        if (BaseEffect* effect = ref.Get())
            effect->HideEffect(true);
}

void GameMenuBackground::DisableEffects() {
    for (const auto& ref : _effects)
        if (BaseEffect* effect = ref.Get())
            effect->SetEnabled(false);
}

}  // namespace krvo
