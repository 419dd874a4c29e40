/*
 * Ties the toggle's state to GameSound's sound volume, keeping no copy here.
 */
#include "foundation/ControlSoundButton.h"

#include "foundation/GameSound.h"

namespace krvo {

bool ControlSoundButton::IsOn() const {
    return GameSound::GetSoundVolume();
}

void ControlSoundButton::SetOn(bool on) {
    GameSound::SetSoundVolume(on);
}

}  // namespace krvo
