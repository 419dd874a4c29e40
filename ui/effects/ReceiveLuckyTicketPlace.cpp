/*
 * Keeps a shared list of markers, oldest first, in step with their lifetimes, so that Place can
 * search from the back for one still alive.
 */
#include "ui/effects/ReceiveLuckyTicketPlace.h"

#include <algorithm>

namespace krvo {

engine::Vector3 ReceiveLuckyTicketPlace::Place() {
    for (auto it = transforms.rbegin(); it != transforms.rend(); ++it) {
        if (const engine::Transform* place = it->Get()) {
            return place->Position();
        }
    }
    return engine::Vector3::Zero();
}

void ReceiveLuckyTicketPlace::OnCreate() {
    transforms.emplace_back(&GetTransform());
}

void ReceiveLuckyTicketPlace::OnDestroy() {
    // Also drops entries whose transform is already gone.
    std::erase_if(transforms, [this](const engine::Ref<engine::Transform>& t) {
        return !t || t.Get() == &GetTransform();
    });
}

}  // namespace krvo
