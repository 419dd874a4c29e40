/*
 * Ties the toggle's state to GameSound's music volume, keeping no copy here.
 */
#include "foundation/ControlMusicButton.h"

#include "foundation/GameSound.h"

namespace krvo {

bool ControlMusicButton::IsOn() const {
    return GameSound::GetMusicVolume();
}

void ControlMusicButton::SetOn(bool on) {
    GameSound::SetMusicVolume(on);
}

}  // namespace krvo
