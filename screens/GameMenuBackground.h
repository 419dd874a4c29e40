// The background behind the home carousel, with its show and hide effects (those on its own
// object when none are set). Main thread only; the game menu owns the copies it makes.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/effects/BaseEffect.h"

namespace krvo {

class GameMenuBackground : public engine::Component {
public:
    // Plays every hide effect and switches the object off at their end.
    void Hide();
    // Switches the effects off: the background shows as it is.
    void DisableEffects();

    void SetEffects(std::vector<BaseEffect*> effects) {
        _effects.assign(effects.begin(), effects.end());
    }

protected:
    void OnConfigure() override;

private:
    std::vector<engine::Ref<BaseEffect>> _effects;
};

}  // namespace krvo
