/*
 * Writes a toast's text into its label, if there is one, and exposes its layout rectangle for
 * animation.
 */
#include "ui/popups/GameMessageItem.h"

#include "platform/engine/SceneObject.h"

namespace krvo {

void GameMessageItem::UpdateMessage(const std::string& message) {
    if (engine::Text* text = _messageText.Get()) {
        text->SetText(message);
    }
}

engine::RectTransform* GameMessageItem::Rect() const {
    return dynamic_cast<engine::RectTransform*>(&GetTransform());
}

}  // namespace krvo
