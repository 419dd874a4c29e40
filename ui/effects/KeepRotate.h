// Holds its world rotation at fixed Euler angles whatever its parents do. Main thread only; the
// object owns it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace krvo {

class KeepRotate : public engine::Component {
public:
    engine::Vector3 Rotate;

protected:
    void OnFrame() override { GetTransform().SetEulerAngles(Rotate); }
};

}  // namespace krvo
