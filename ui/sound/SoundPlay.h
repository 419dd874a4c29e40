// Plays one game sound on its first frame, after an optional delay. Main thread only; the
// object owns it.
#pragma once

#include <cstdint>

#include "foundation/KRVL_GameSoundId.h"
#include "platform/engine/Component.h"

namespace krvo {

class SoundPlay : public engine::Component {
public:
    void SetSound(KRVL_GameSoundId id, float delay = 0.0f) {
        _id = id;
        _delay = delay;
    }

protected:
    void OnFirstFrame() override;

private:
    KRVL_GameSoundId _id = KRVL_GameSoundId::None;
    float _delay = 0;
};

}  // namespace krvo
