/*
 * Stores its own transform as GameEffect's experience target, replacing the one before.
 */
#include "ui/effects/ExperiencePlaceEffect.h"

#include "ui/effects/GameEffect.h"

namespace krvo {

void ExperiencePlaceEffect::OnCreate() {
    GameEffect::PlaceExperienceItemEffect = &GetTransform();
}

}  // namespace krvo
