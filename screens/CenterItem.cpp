/*
 * Switches the ray object on the carousel's centring calls and exposes the entry's RectTransform.
 */
#include "screens/CenterItem.h"

namespace krvo {

// Null when the object's transform is not a RectTransform.
engine::RectTransform* CenterItem::rectTransform() const {
    return dynamic_cast<engine::RectTransform*>(&Object().GetTransform());
}

void CenterItem::OnInit() {
    BaseView::OnInit();
    // A centring that came before OnInit is kept in _isCenter and shown here.
    if (engine::SceneObject* ray = _rayObject.Get())
        ray->SetActive(_isCenter);
}

void CenterItem::OnCenter() {
    if (engine::SceneObject* ray = _rayObject.Get())
        ray->SetActive(true);
    _isCenter = true;
}

void CenterItem::OnOver() {
    if (engine::SceneObject* ray = _rayObject.Get())
        ray->SetActive(false);
}

}  // namespace krvo
