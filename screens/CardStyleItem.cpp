/*
 * Raises SelectItemHandler on a tap but leaves its own mark alone; whoever subscribes calls Select
 * and UnSelect on the items.
 */
#include "screens/CardStyleItem.h"

namespace krvo {

void CardStyleItem::Select() {
    if (engine::SceneObject* selection = _selectionObject.Get()) {
        selection->SetActive(true);
    }
}

void CardStyleItem::UnSelect() {
    if (engine::SceneObject* selection = _selectionObject.Get()) {
        selection->SetActive(false);
    }
}

// The mark itself holds the state, so an item without one is never selected.
bool CardStyleItem::IsSelected() const {
    const engine::SceneObject* selection = _selectionObject.Get();
    return selection != nullptr && selection->ActiveSelf();
}

void CardStyleItem::OnAddEvent() {
    BaseView::OnAddEvent();
    if (engine::Button* button = _button.Get()) {
        _subscriptions.Add(button->OnClick.Subscribe([this] { SelectItemHandler.Raise(*this); }));
    }
}

}  // namespace krvo
