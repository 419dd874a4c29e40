/*
 * Compares its own row with the first active child of the list on every frame, so the line follows
 * rows that are added, hidden or reordered.
 */
#include "ui/boxes/LineItem.h"

#include "platform/engine/SceneObject.h"

namespace krvo {

void LineItem::OnConfigure() {
    if (!_image) {
        _image = Object().GetComponent<engine::Image>();
    }
}

void LineItem::OnCreate() {
    OnConfigure();
}

void LineItem::OnFirstFrame() {
    // Hidden until OnFrame has compared the rows.
    if (engine::Image* image = _image.Get()) {
        image->SetEnabled(false);
    }
}

void LineItem::OnFrame() {
    engine::Image* image = _image.Get();
    if (image == nullptr) {
        return;
    }
    // Expects the line directly under its row and the row directly under the list.
    const engine::SceneObject* row = Object().Parent();
    const engine::SceneObject* list = row != nullptr ? row->Parent() : nullptr;
    const engine::SceneObject* first = nullptr;
    if (list != nullptr) {
        for (const engine::SceneObject* child : list->Children()) {
            if (child->ActiveSelf()) {
                first = child;
                break;
            }
        }
    }
    // Without a list or an active row, the line is shown.
    image->SetEnabled(first == nullptr || first != row);
}

}  // namespace krvo
