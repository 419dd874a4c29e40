// An axis-aligned box: its centre and its full size along each axis. A plain value; any thread.
#pragma once

#include "platform/engine/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 size;

    friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace engine
