// Plays one game sound on its first frame, after an optional delay. Main thread only; the
// object owns it.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

namespace krvo {

class SoundPlay : public engine::Component {
public:
    void SetSound(int32_t id, float delay = 0.0f) {
        _id = id;
        _delay = delay;
    }

protected:
    void OnFirstFrame() override;

private:
    int32_t _id = 0;
    float _delay = 0;
};

}  // namespace krvo
