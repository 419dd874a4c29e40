/*
 * On creation, stores this object's transform in GameEffect's shared slot; the latest one created
 * wins.
 */
#include "ui/ExperiencePlaceEffect.h"

#include "ui/GameEffect.h"

namespace krvo {

void ExperiencePlaceEffect::OnCreate() {
    GameEffect::PlaceExperienceItemEffect = &GetTransform();
}

}  // namespace krvo
