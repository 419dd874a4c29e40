// Moves a fifth of the remaining way to a target's world position every frame (per frame,
// whatever the frame time). Main thread only; the object owns it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace krvo {

class FollowObject : public engine::Component {
public:
    void SetTarget(engine::Transform* target) { _target = target; }

protected:
    void OnFrame() override;

private:
    engine::Ref<engine::Transform> _target;
};

}  // namespace krvo
