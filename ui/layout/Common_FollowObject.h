// Glides to a target's world position (0.5 s) whenever the target has moved. Main thread only;
// the object owns it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace krvo {

class Common_FollowObject : public engine::Component {
public:
    // Sets the target and starts following it at once.
    void UpdateTarget(engine::Transform* target);
    [[nodiscard]] engine::Transform* GetTarget() const { return _target.Get(); }

protected:
    void OnFrame() override;

private:
    void Follow();

    engine::Ref<engine::Transform> _target;
    engine::Vector3 _toPosition;
};

}  // namespace krvo
