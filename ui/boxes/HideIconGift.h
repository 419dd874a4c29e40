// A placeholder icon that hides while something occupies its place (the place has children)
// and comes back, at the next enable, once the place is empty. Main thread only; the object
// owns it.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "ui/effects/BaseEffect.h"

namespace krvo {

class HideIconGift : public engine::Component {
public:
    void UpdateTarget(bool reset);

    // What the scene sets.
    void SetTarget(engine::SceneObject* target) { _target = target; }
    void SetPlace(engine::Transform* place) { _place = place; }
    void SetTargetEffect(BaseEffect* effect) { _targetEffect = effect; }

protected:
    void OnConfigure() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    engine::Ref<engine::SceneObject> _target;
    engine::Ref<engine::Transform> _place;
    engine::Ref<BaseEffect> _targetEffect;
    int32_t _childCount = -1;
};

}  // namespace krvo
