/*
 * Tests a world point against the cell's box in local space, so the cell's own transform counts.
 */
#include "minigames/CheckEraseImage.h"

#include <cmath>

#include "platform/engine/Transform.h"

namespace krvo {

bool CheckEraseImage::Contains(engine::Vector2 world) const {
    // The cell's own z puts the point in the cell's plane.
    const engine::Vector3 local =
        GetTransform().InverseTransformPoint({world.x, world.y, GetTransform().Position().z});
    // With no offset, a 100 by 50 box reaches 50 and 25 units from its centre.
    return std::abs(local.x - _offset.x) <= _size.x / 2 &&
           std::abs(local.y - _offset.y) <= _size.y / 2;
}

}  // namespace krvo
