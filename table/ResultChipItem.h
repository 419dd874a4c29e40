// A chip that waits, then jumps once from one point to another and is gone. No screen uses it
// yet. Main thread only; the object owns it, and its tweens end with it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace krvo {

class ResultChipItem : public engine::Component {
public:
    static constexpr float JUMP_TIME = 1.0f;

    void Move(engine::Vector3 from, engine::Vector3 to, float delay);

protected:
    void OnDestroy() override;
};

}  // namespace krvo
