/*
 * Shows or hides its own object by the count and borrows the text from MessageBox, so both badges
 * cap alike.
 */
#include "ui/boxes/SmallNotificationBox.h"

#include "platform/engine/SceneObject.h"
#include "ui/boxes/MessageBox.h"

namespace krvo {

void SmallNotificationBox::UpdateData(int32_t value) {
    if (value <= 0) {
        Object().SetActive(false);
        return;
    }
    Object().SetActive(true);
    if (engine::Text* text = _text.Get()) {
        text->SetText(MessageBox::CountText(value));
    }
}

}  // namespace krvo
