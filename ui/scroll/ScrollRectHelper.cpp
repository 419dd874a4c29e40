/*
 * Shifts a scroll view's content sideways so that a given item lands at the viewport's origin.
 * MoveItem only starts a routine; the scroll view, content and item are looked up a frame later,
 * and the move is dropped if one of them is gone by then.
 */
#include "ui/scroll/ScrollRectHelper.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/tween/Tweens.h"

namespace krvo {

engine::RectTransform* ScrollRectHelper::_content() const {
    engine::ScrollView* scroll = _scrollRect.Get();
    return scroll != nullptr ? scroll->Content() : nullptr;
}

void ScrollRectHelper::OnConfigure() {
    // A scroll view given through SetScrollRect wins over the one on this object.
    if (!_scrollRect) {
        _scrollRect = Object().GetComponent<engine::ScrollView>();
    }
}

void ScrollRectHelper::OnCreate() {
    OnConfigure();
}

void ScrollRectHelper::MoveItem(engine::RectTransform& item, bool effect) {
    StartRoutine(MoveRoutine(engine::Ref<engine::RectTransform>(item), effect));
}

engine::Routine ScrollRectHelper::MoveRoutine(engine::Ref<engine::RectTransform> item,
                                              bool effect) {
    co_await engine::Wait::Frame();
    engine::ScrollView* scroll = _scrollRect.Get();
    engine::RectTransform* content = _content();
    if (scroll == nullptr || content == nullptr || !item) {
        co_return;
    }
    engine::RectTransform* viewport = scroll->Viewport();
    if (viewport == nullptr) {
        co_return;
    }
    const engine::Vector3 local = viewport->InverseTransformPoint(item->Position());
    engine::Vector2 target = content->AnchoredPosition();
    // An item at local x 120 with the content at x -50 gives -170, which carries the item 120 to
    // the left, onto x 0. The vertical position is left alone.
    target.x -= local.x;
    if (effect) {
        engine::Tweens::AnchorMove(*content, target, 0.5f);
    } else {
        content->SetAnchoredPosition(target);
    }
}

}  // namespace krvo
