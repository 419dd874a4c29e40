/*
 * Writes the level into the lock's label, if one is set.
 */
#include "screens/LockBox.h"

#include <string>

namespace krvo {

void LockBox::SetData(int32_t level) {
    if (engine::Text* text = _lockText.Get())
        text->SetText("Cấp " + std::to_string(level));
}

}  // namespace krvo
