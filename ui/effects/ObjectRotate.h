// Spins about its own axes by a fixed number of degrees per frame (not per second). Main
// thread only; the object owns it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace krvo {

class ObjectRotate : public engine::Component {
public:
    void SetRotateSpeed(engine::Vector3 degreesPerFrame) { _rotateSpeed = degreesPerFrame; }

protected:
    void OnFrame() override {
        GetTransform().SetLocalEulerAngles(GetTransform().LocalEulerAngles() + _rotateSpeed);
    }

private:
    engine::Vector3 _rotateSpeed{0, 0, 1};
};

}  // namespace krvo
