/*
 * Polls the place's child count once per frame and on enable, and acts only when the count differs
 * from the last one seen.
 */
#include "ui/boxes/HideIconGift.h"

namespace krvo {

void HideIconGift::OnConfigure() {
    // An effect that was set explicitly is kept; the lookup only fills a missing one.
    if (!_targetEffect && _target) {
        _targetEffect = _target->GetComponent<BaseEffect>();
    }
}

void HideIconGift::OnCreate() {
    OnConfigure();
}

void HideIconGift::OnEnable() {
    UpdateTarget(true);
}

void HideIconGift::OnFrame() {
    UpdateTarget(false);
}

void HideIconGift::UpdateTarget(bool reset) {
    engine::Transform* place = _place.Get();
    if (place == nullptr) {
        return;
    }
    // _childCount starts at -1, so the first check gets past the comparison even for an empty
    // place.
    const auto count = static_cast<int32_t>(place->Object().ChildCount());
    if (count == _childCount) {
        return;
    }
    _childCount = count;
    engine::SceneObject* target = _target.Get();
    if (target == nullptr) {
        return;
    }
    if (count > 0) {
        if (BaseEffect* effect = _targetEffect.Get()) {
            effect->HideEffect(true);
        } else {
            target->SetActive(false);
        }
    } else if (reset) {
        target->SetActive(true);
    }
}

}  // namespace krvo
