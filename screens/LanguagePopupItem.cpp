/*
 * Shows one language entry as picked or not by switching two opposite objects, and passes clicks
 * on to listeners. It does not mark itself when clicked; that is left to whoever handles the
 * event.
 */
#include "screens/LanguagePopupItem.h"

namespace krvo {

void LanguagePopupItem::Selected() {
    if (engine::SceneObject* select = _select.Get()) {
        select->SetActive(true);
    }
    if (engine::SceneObject* unselect = _unselect.Get()) {
        unselect->SetActive(false);
    }
}

void LanguagePopupItem::Unselected() {
    if (engine::SceneObject* select = _select.Get()) {
        select->SetActive(false);
    }
    if (engine::SceneObject* unselect = _unselect.Get()) {
        unselect->SetActive(true);
    }
}

// Read from the object's own active flag, so without a select object the answer is false.
bool LanguagePopupItem::IsSelected() const {
    const engine::SceneObject* select = _select.Get();
    return select != nullptr && select->ActiveSelf();
}

void LanguagePopupItem::OnAddEvent() {
    BaseView::OnAddEvent();
    if (engine::Button* button = _button.Get()) {
        _subscriptions.Add(button->OnClick.Subscribe([this] { OnSelectHandler.Raise(*this); }));
    }
}

}  // namespace krvo
