/*
 * Starts a new half-second move when the target's position no longer equals the one the last move
 * was aimed at.
 */
#include "ui/layout/Common_FollowObject.h"

#include "platform/engine/tween/Tweens.h"

namespace krvo {

void Common_FollowObject::UpdateTarget(engine::Transform* target) {
    _target = target;
    if (target != nullptr) {
        Follow();
    }
}

void Common_FollowObject::OnFrame() {
    engine::Transform* target = _target.Get();
    if (target != nullptr && !(target->Position() == _toPosition)) {
        Follow();
    }
}

void Common_FollowObject::Follow() {
    // Both callers have checked the target. Storing the goal keeps OnFrame from restarting the
    // move while the target rests.
    _toPosition = _target->Position();
    engine::Tweens::Move(GetTransform(), _toPosition, 0.5f);
}

}  // namespace krvo
