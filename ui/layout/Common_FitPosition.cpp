/*
 * Writes the target's position to its own transform only when PositionsDiffer tells the two apart;
 * without a target it does nothing.
 */
#include "ui/layout/Common_FitPosition.h"

#include "ui/effects/MotionMath.h"

namespace krvo {

void Common_FitPosition::OnLateFrame() {
    engine::Transform* target = _target.Get();
    if (target == nullptr) {
        return;
    }
    const engine::Vector3 wanted = target->Position();
    if (PositionsDiffer(wanted, GetTransform().Position())) {
        GetTransform().SetPosition(wanted);
    }
}

}  // namespace krvo
