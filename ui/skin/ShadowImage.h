// Places a drop shadow at a distance and an angle from the element, each frame. Main thread
// only; the object owns it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

class ShadowImage : public engine::Component {
public:
    void SetShadow(engine::SceneObject* shadow, float distance = 10, float offsetAngle = 0) {
        _shadow = shadow;
        _distance = distance;
        _offsetAngle = offsetAngle;
    }

protected:
    void OnFrame() override;

private:
    float _distance = 10;
    float _offsetAngle = 0;  // degrees
    engine::Ref<engine::SceneObject> _shadow;
};

}  // namespace krvo
