/*
 * Hands its id and delay to UiSoundCall, unlooped; None plays nothing.
 */
#include "ui/sound/SoundPlay.h"

#include "ui/sound/UiSoundCall.h"

namespace krvo {

void SoundPlay::OnFirstFrame() {
    if (_id != KRVL_GameSoundId::None) {
        UiSoundCall::PlayGameSound(static_cast<int32_t>(_id), _delay, false);
    }
}

}  // namespace krvo
