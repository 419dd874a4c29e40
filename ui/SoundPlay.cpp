/*
 * Hands the stored sound id and delay to the game sound player on the first frame; an id of 0
 * stays silent.
 */
#include "ui/SoundPlay.h"

#include "ui/UiSoundCall.h"

namespace krvo {

void SoundPlay::OnFirstFrame() {
    if (_id != 0) {
        UiSoundCall::PlayGameSound(_id, _delay, false);
    }
}

}  // namespace krvo
