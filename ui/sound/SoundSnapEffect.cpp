/*
 * Checks x each frame once _run is set, with _sounded as a latch that allows one tick per visit
 * and opens again beyond one unit.
 */
#include "ui/sound/SoundSnapEffect.h"

#include <cmath>

#include "platform/engine/Transform.h"
#include "ui/sound/UiSoundCall.h"

namespace krvo {

void SoundSnapEffect::OnFirstFrame() {
    StartRoutine(Arm());
}

engine::Routine SoundSnapEffect::Arm() {
    co_await engine::Wait::Seconds(1.0);
    // With the latch closed first, an item must be seen outside the centre before it can tick.
    _sounded = true;
    _run = true;
}

void SoundSnapEffect::OnFrame() {
    if (!_run) {
        return;
    }
    const float x = GetTransform().Position().x;
    if (!_sounded && std::abs(x) <= 1) {
        _sounded = true;
        UiSoundCall::PlayGameSound(static_cast<int32_t>(_id), 0.0f, false);
    }
    if (_sounded && std::abs(x) > 1) {
        _sounded = false;
    }
}

}  // namespace krvo
