/*
 * Turns a count into the badge's visibility and text; the text rule is a static function that
 * SmallNotificationBox shares.
 */
#include "ui/boxes/MessageBox.h"

namespace krvo {

std::string MessageBox::CountText(int32_t count) {
    return count >= 10 ? "+9" : std::to_string(count);
}

void MessageBox::UpdateData(int32_t count) {
    engine::SceneObject* root = _root.Get();
    if (count <= 0) {
        if (root != nullptr) {
            root->SetActive(false);
        }
        return;
    }
    if (root != nullptr) {
        root->SetActive(true);
    }
    // The star is chosen only after the zero check, so a badge without numbers still hides at 0.
    if (engine::Text* text = _notificationText.Get()) {
        text->SetText(_noCount ? "*" : CountText(count));
    }
}

}  // namespace krvo
