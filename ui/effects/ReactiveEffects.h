// Decorations that follow something else:
// - ScaleOpenPopupEffect: on a screen's root, shrinks the screen to 0.9 while any popup is open
//   and restores it 0.2 s after the last one closes.
// - ScaleRealTimeEffect: on carousel items, scales the item by its horizontal distance from a
//   centre (full size there, _minScale at _maxDistance or more), checked at the end of every
//   frame.
// - ScrollRectShowEffect: at every activation pushes the scroll view's content just out of view
//   and lets the scroll view's own movement bring it back.
// Main thread only; the object owns them.
#pragma once

#include "foundation/BaseView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/ui/ScrollView.h"
#include "ui/popups/PopupController.h"

namespace krvo {

class ScaleOpenPopupEffect : public BaseView {
protected:
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnDestroy() override;

private:
    void OnUpdatePopup();

    engine::Ref<PopupController> _controller;
};

class ScaleRealTimeEffect : public engine::Component {
public:
    void SetIsTween(bool isTween) { _isTween = isTween; }
    void SetMaxDistance(float distance) { _maxDistance = distance; }
    void SetCenter(engine::Transform* center) { _center = center; }
    void SetMinScale(float scale) { _minScale = scale; }

    // The scale of an item d units (horizontally) away from the centre.
    [[nodiscard]] static float Ratio(float d, float maxDistance, float minScale);

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    engine::Routine FollowCenter();
    void Apply();

    bool _isTween = true;
    float _maxDistance = 100.0f;
    engine::Ref<engine::Transform> _center;
    float _minScale = 0.5f;
    engine::Vector3 _oldPosition;
};

class ScrollRectShowEffect : public BaseView {
public:
    static constexpr float SHOW_DELAY = 0.3f;

protected:
    void OnConfigure() override;
    void OnActive() override;

private:
    engine::Ref<engine::ScrollView> _scrollRect;
};

}  // namespace krvo
