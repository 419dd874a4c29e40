// The engine's sense of two positions differing: a squared distance of at least 1e-10.
#pragma once

#include "platform/engine/Vector3.h"

namespace krvo {

[[nodiscard]] inline bool PositionsDiffer(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f;
}

}  // namespace krvo
