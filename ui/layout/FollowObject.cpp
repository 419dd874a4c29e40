/*
 * Closes 0.2 of the gap per frame, so steps shrink on the way: from 0 towards 100 it reaches 20,
 * then 36, then 48.8.
 */
#include "ui/layout/FollowObject.h"

namespace krvo {

void FollowObject::OnFrame() {
    engine::Transform* target = _target.Get();
    if (target == nullptr) {
        return;
    }
    const engine::Vector3 to = target->Position();
    const engine::Vector3 at = GetTransform().Position();
    if (!(to == at)) {
        GetTransform().SetPosition(at + (to - at) * 0.2f);
    }
}

}  // namespace krvo
