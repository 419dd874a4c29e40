// Marks a header chip icon as where flying chips land: the newest live marker is the target;
// when it goes, the newest one left takes over. Main thread only.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace krvo {

class ReceiveMainChipIcon : public engine::Component {
public:
    static inline std::vector<engine::Ref<engine::Transform>> transforms;

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace krvo
