/*
 * A horizontal carousel that brings one item at a time to the viewport's origin. Activation
 * collects the items and, a frame later, centres the remembered, default or first one; clicks and
 * finished drags then pick a target. These paths meet in SnapTo, which moves the content and, when
 * the centre changes, notifies the old item, the subscribers and the new item in that order. The
 * remembered index is static, so it is shared between carousels.
 */
#include "ui/scroll/ScrollRectSnap.h"

#include <cmath>

#include "platform/engine/RunScope.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/tween/Tweens.h"

namespace krvo {

namespace {

// The remembered centre is of the run's lists.
const engine::EveryRunEnd endOfRun([] { ScrollRectSnap::SetCenterIndex(-1); });

}  // namespace

engine::RectTransform* ScrollRectSnap::Content() const {
    engine::ScrollView* scroll = _scrollRect.Get();
    return scroll != nullptr ? scroll->Content() : nullptr;
}

engine::RectTransform* ScrollRectSnap::Viewport() const {
    engine::ScrollView* scroll = _scrollRect.Get();
    return scroll != nullptr ? scroll->Viewport() : nullptr;
}

IScrollRectSnapItem* ScrollRectSnap::CenterItem() const {
    return _centerItem.Get();
}

IScrollRectSnapItem* ScrollRectSnap::Child(size_t index) const {
    return index < _childs.size() ? _childs[index].Get() : nullptr;
}

void ScrollRectSnap::OnActive() {
    BaseView::OnActive();
    LoadChilds();
    StartRoutine(CenterAfterLoad());
}

void ScrollRectSnap::LoadChilds() {
    _childs.clear();
    engine::RectTransform* content = Content();
    if (content == nullptr) {
        return;
    }
    int32_t index = 0;
    for (engine::SceneObject* child : content->Object().Children()) {
        if (!child->ActiveSelf()) {
            continue;
        }
        auto* item = child->GetComponent<IScrollRectSnapItem>();
        if (item == nullptr) {
            continue;
        }
        // Numbers run over the accepted children only, so an item's index equals its position in
        // _childs: with the second of three children inactive, the others get 0 and 1.
        // CenterAfterLoad relies on this when it looks up a saved index.
        item->SetIndex(index++);
        _childs.push_back(
            {engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(item)), item});
    }
}

engine::Routine ScrollRectSnap::CenterAfterLoad() {
    co_await engine::Wait::Frame();
    // The shared index may come from another carousel with more items: out of range it falls
    // back to the default rule, and an empty carousel centres nothing.
    if (_childs.empty()) {
        co_return;
    }
    const auto count = static_cast<int32_t>(_childs.size());
    int32_t index = 0;
    // With 5 items, a saved 7 is refused and a default of 2 is used; with a default of -1 as well,
    // the first item is taken.
    if (_saveCenter && _centerIndex != -1 && _centerIndex >= 0 && _centerIndex < count) {
        index = _centerIndex;
    } else if (_defaultSnap >= 0 && _defaultSnap < count) {
        index = _defaultSnap;
    }
    if (IScrollRectSnapItem* item = _childs[static_cast<size_t>(index)].Get()) {
        SnapTo(*item, true);
    }
}

void ScrollRectSnap::OnAddEvent() {
    BaseView::OnAddEvent();
    // Only items already in _childs are wired up, so LoadChilds has to run before this hook for
    // clicks to work.
    for (const Entry& entry : _childs) {
        IScrollRectSnapItem* item = entry.Get();
        engine::Button* button = item != nullptr ? item->button() : nullptr;
        if (button == nullptr) {
            continue;
        }
        // The raw item pointer cannot tell that its component was destroyed, so the handle travels
        // with it and is tested first.
        engine::Ref<engine::Component> alive = entry.component;
        _subscriptions.Add(button->OnClick.Subscribe([this, alive, item] {
            if (alive) {
                OnClickItem(*item);
            }
        }));
    }
}

// A first click brings an item to the centre; only a click on the item already there selects it.
void ScrollRectSnap::OnClickItem(IScrollRectSnapItem& item) {
    if (&item == _centerItem.Get()) {
        item.OnSelect();
        return;
    }
    SnapTo(item, false);
}

engine::Vector3 ScrollRectSnap::InViewport(const IScrollRectSnapItem& item) const {
    engine::RectTransform* viewport = Viewport();
    engine::RectTransform* rect = item.rectTransform();
    if (viewport == nullptr || rect == nullptr) {
        // A zero offset makes SnapTo leave the content where it is.
        return {};
    }
    return viewport->InverseTransformPoint(rect->Position());
}

void ScrollRectSnap::StopContentTweens() const {
    if (engine::RectTransform* content = Content()) {
        // The cast to void gives the address of the whole object, whichever base class the pointer
        // is typed as, so the key identifies the content itself.
        engine::Tweens::Kill(dynamic_cast<const void*>(content));
    }
}

void ScrollRectSnap::SnapTo(IScrollRectSnapItem& target, bool instantly) {
    engine::RectTransform* content = Content();
    if (content == nullptr) {
        return;
    }
    const engine::Vector3 local = InViewport(target);
    engine::Vector2 position = content->AnchoredPosition();
    // An item at local x 300 with the content at x -100 gives -400, which brings the item to x 0.
    position.x -= local.x;
    if (instantly) {
        content->SetAnchoredPosition(position);
    } else {
        // An earlier snap still running would pull the content towards its own target.
        StopContentTweens();
        engine::Tweens::AnchorMove(*content, position, 0.5f);
    }
    // Checked after the move, so an item dragged slightly aside still slides back, but without a
    // second round of notifications.
    if (&target == _centerItem.Get()) {
        return;
    }
    if (IScrollRectSnapItem* previous = _centerItem.Get()) {
        previous->OnOver();
    }
    // Set before the notifications below, so a subscriber that asks for CenterItem gets the new
    // one.
    _centerItem = {engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(&target)),
                   &target};
    OnCenter(target);
    target.OnCenter();
}

void ScrollRectSnap::OnCenter(IScrollRectSnapItem& item) {
    if (!CenterHandler.HasSubscribers()) {
        return;
    }
    // The index is remembered only when there are subscribers, and before they are called.
    _centerIndex = item.Index();
    CenterHandler.Raise(&item);
}

void ScrollRectSnap::OnBeginDrag(engine::PointerEventData& event) {
    _beginPosition = event.position;
    _beginTime = static_cast<float>(engine::Time::GameTime());
    // Otherwise a running snap would keep moving the content against the drag.
    StopContentTweens();
}

void ScrollRectSnap::OnEndDrag(engine::PointerEventData& event) {
    engine::Vector3 aim;
    const float lasted = static_cast<float>(engine::Time::GameTime()) - _beginTime;
    if (lasted < 0.2f) {
        // A quick flick shifts the search point by the drag length, so a short one can still turn
        // the page. With items 300 apart, a flick 80 to the left leaves them at -80 and 220;
        // measured from 80 the distances are 160 and 140, so the next item wins, whereas from 0
        // the old one would. This takes screen and viewport units as equal.
        aim.x = -(event.position.x - _beginPosition.x);
    }
    IScrollRectSnapItem* nearest = FindNearest(aim);
    if (nearest == nullptr) {
        return;
    }
    if (engine::ScrollView* scroll = _scrollRect.Get()) {
        scroll->StopMovement();
    }
    SnapTo(*nearest, false);
}

IScrollRectSnapItem* ScrollRectSnap::FindNearest(engine::Vector3 point) const {
    IScrollRectSnapItem* best = nullptr;
    float bestDistance = 0;
    for (const Entry& entry : _childs) {
        IScrollRectSnapItem* item = entry.Get();
        if (item == nullptr) {
            continue;
        }
        const engine::Vector3 d = InViewport(*item) - point;
        // Squared distances order the items just as real ones would, without a root. On a tie the
        // earlier child stays, and the result is null when no item is alive.
        const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
        if (best == nullptr || distance < bestDistance) {
            best = item;
            bestDistance = distance;
        }
    }
    return best;
}

engine::Routine ScrollRectSnap::SnapWhenSlow() {
    auto speed = [this] {
        engine::ScrollView* scroll = _scrollRect.Get();
        // Speed is read anew after each frame, so a scroll view that disappears meanwhile ends the
        // wait instead of prolonging it.
        if (scroll == nullptr) {
            return 0.0f;
        }
        const engine::Vector2 v = scroll->Velocity();
        return std::sqrt(v.x * v.x + v.y * v.y);
    };
    // A velocity of (300, 400) has a speed of exactly 500 and already ends the wait.
    while (speed() > 500.0f) {
        co_await engine::Wait::Frame();
    }
    if (IScrollRectSnapItem* nearest = FindNearest({})) {
        SnapTo(*nearest, false);
    }
}

}  // namespace krvo
