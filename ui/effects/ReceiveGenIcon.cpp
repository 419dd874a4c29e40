#include "ui/effects/ReceiveGenIcon.h"

#include <algorithm>

#include "ui/effects/GameEffect.h"

namespace krvo {

void ReceiveGenIcon::OnCreate() {
    GameEffect::PlaceGenItemEffect = &GetTransform();
    transforms.emplace_back(&GetTransform());
}

void ReceiveGenIcon::OnDestroy() {
    // The transform reads destroyed with its object, so dead entries are what leave the list.
    std::erase_if(transforms, [this](const engine::Ref<engine::Transform>& t) {
        return !t || t.Get() == &GetTransform();
    });
    GameEffect::PlaceGenItemEffect =
        transforms.empty() ? engine::Ref<engine::Transform>() : transforms.back();
}

}  // namespace krvo
