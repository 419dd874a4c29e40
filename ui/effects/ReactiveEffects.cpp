/*
 * Adjusts elements in response to what happens around them: open popups shrink one, the distance
 * to a centre scales another, and activation moves scroll content out of view before handing it
 * back to its scroll view. Scale tweens are killed before a new one starts, so two never pull at
 * the same transform. References are tested at each use, because the popup controller, centre or
 * scroll view may be missing.
 */
#include "ui/effects/ReactiveEffects.h"

#include <algorithm>
#include <cmath>

#include "foundation/EngineUtils.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/RectTransform.h"

namespace krvo {

using engine::Tweens;

void ScaleOpenPopupEffect::OnAddEvent() {
    BaseView::OnAddEvent();
    PopupController* controller = PopupController::Instance();
    // Without a controller at this moment nothing is subscribed, and the effect stays idle until
    // events are added again.
    if (controller == nullptr) {
        return;
    }
    _controller = controller;
    engine::Ref<ScaleOpenPopupEffect> self(this);
    _subscriptions.Add(controller->OnUpdatePopupHandler.Subscribe([self] {
        if (ScaleOpenPopupEffect* effect = self.Get()) {
            effect->OnUpdatePopup();
        }
    }));
}

void ScaleOpenPopupEffect::OnRemoveEvent() {
    _controller = nullptr;
    BaseView::OnRemoveEvent();
}

void ScaleOpenPopupEffect::OnDestroy() {
    BaseView::OnDestroy();
    Tweens::Kill(&GetTransform());
}

void ScaleOpenPopupEffect::OnUpdatePopup() {
    engine::Transform& transform = GetTransform();
    // Also cancels a grow still waiting in its delay. If one popup closes and another opens within
    // 0.2 s, the element therefore stays small instead of starting to grow in between.
    Tweens::Kill(&transform);
    const PopupController* controller = _controller.Get();
    if (controller != nullptr && controller->HasActivePopup()) {
        Tweens::Scale(transform, 0.9f, 0.5f);
    } else {
        Tweens::Scale(transform, 1.0f, 0.5f).SetDelay(0.2f);
    }
}

float ScaleRealTimeEffect::Ratio(float d, float maxDistance, float minScale) {
    // A zero reach would divide by zero: then only the centre itself is at full size.
    const float ratio =
        maxDistance > 0 ? 1.0f - std::min(maxDistance, d) / maxDistance : (d > 0 ? 0.0f : 1.0f);
    // With a reach of 400 and a minimum of 0.5, a distance of 100 gives 0.75; 300 gives 0.25,
    // raised to 0.5. Distances beyond the reach count as the reach and also end at the minimum.
    return std::max(minScale, ratio);
}

void ScaleRealTimeEffect::OnFirstFrame() {
    StartRoutine(FollowCenter());
}

void ScaleRealTimeEffect::OnDestroy() {
    Tweens::Kill(&GetTransform());
}

engine::Routine ScaleRealTimeEffect::FollowCenter() {
    while (true) {
        // Waiting for the end of the frame lets the frame's own movement finish before positions
        // are compared.
        co_await engine::Wait::EndOfFrame();
        Apply();
    }
}

void ScaleRealTimeEffect::Apply() {
    const engine::Transform* center = _center.Get();
    if (center == nullptr) {
        return;
    }
    engine::Transform& transform = GetTransform();
    const engine::Vector3 position = transform.Position();
    // Only the horizontal distance sets the size, while the movement test below uses all three
    // axes.
    const float d = std::fabs(position.x - center->Position().x);
    const float ratio = Ratio(d, _maxDistance, _minScale);
    const engine::Vector3 moved = position - _oldPosition;
    if (std::sqrt(moved.x * moved.x + moved.y * moved.y + moved.z * moved.z) > 0.1f) {
        // Stored only when the threshold is passed, so slow drift adds up: at 0.04 a frame the
        // third frame reaches 0.12 and updates the scale.
        _oldPosition = position;
        if (_isTween) {
            Tweens::Kill(&transform);
            Tweens::Scale(transform, ratio, 0.2f);
        } else {
            transform.SetLocalScale({ratio, ratio, 1.0f});
        }
    }
}

void ScrollRectShowEffect::OnConfigure() {
    if (!_scrollRect) {
        _scrollRect = Object().GetComponent<engine::ScrollView>();
    }
}

void ScrollRectShowEffect::OnActive() {
    BaseView::OnActive();
    engine::ScrollView* scroll = _scrollRect.Get();
    if (scroll == nullptr || scroll->Content() == nullptr) {
        return;
    }
    // Switched off so that the scroll view does not act on the content while it is placed outside.
    scroll->SetEnabled(false);
    engine::RectTransform& content = *scroll->Content();
    const engine::RectTransform* viewport = scroll->Viewport();
    // Without a viewport the size is zero, so the content gets no offset.
    const engine::Vector2 viewSize = viewport != nullptr ? viewport->Size() : engine::Vector2{};
    if (scroll->Horizontal()) {
        // The pivot is set before the position because the anchored position is measured to the
        // pivot. A viewport 600 wide puts the content's left edge at x 600. A view that scrolls
        // both ways takes this branch.
        content.SetPivot({0.0f, content.Pivot().y});
        content.SetAnchoredPosition({viewSize.x, content.AnchoredPosition().y});
    } else {
        content.SetPivot({content.Pivot().x, 1.0f});
        content.SetAnchoredPosition({content.AnchoredPosition().x, -viewSize.y});
    }
    engine::Ref<engine::ScrollView> target = scroll;
    // Nothing here moves the content back; the view is only enabled again after SHOW_DELAY, if it
    // still exists by then.
    EngineUtils::RunDelay(
        *this,
        [target] {
            if (engine::ScrollView* view = target.Get()) {
                view->SetEnabled(true);
            }
        },
        SHOW_DELAY);
}

}  // namespace krvo
