// Ticks once each time its object reaches the centre line (world x within one unit of 0), as a
// centring carousel's items pass it; silent for the first second and, for an item that starts
// at the centre, until it has left and come back. Main thread only; the object owns it.
#pragma once

#include <cstdint>

#include "foundation/KRVL_GameSoundId.h"
#include "platform/engine/Component.h"

namespace krvo {

class SoundSnapEffect : public engine::Component {
public:
    void SetSound(KRVL_GameSoundId id) { _id = id; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Routine Arm();

    KRVL_GameSoundId _id = KRVL_GameSoundId::None;
    bool _sounded = false;
    bool _run = false;
};

}  // namespace krvo
