// Marks where flying lottery tickets land: the newest live marker, else the origin.
// Main thread only.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

namespace krvo {

class ReceiveLuckyTicketPlace : public engine::Component {
public:
    static inline std::vector<engine::Ref<engine::Transform>> transforms;

    [[nodiscard]] static engine::Vector3 Place();

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace krvo
