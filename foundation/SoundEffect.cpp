/*
 * Hands its clip to Sound2D as an unlooped, undelayed effect on enable.
 */
#include "foundation/SoundEffect.h"

#include "foundation/Sound2D.h"

namespace krvo {

void SoundEffect::OnEnable() {
    Sound2D::Play(_sound, Sound2D::AudioType::SFX);
}

}  // namespace krvo
