// Keeps this element at a target's world position, late in each frame. Main thread only; the
// object owns it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace krvo {

class Common_FitPosition : public engine::Component {
public:
    void SetTarget(engine::Transform* target) { _target = target; }

protected:
    void OnLateFrame() override;

private:
    engine::Ref<engine::Transform> _target;
};

}  // namespace krvo
