/*
 * Keeps the last level and derives both the visibility of its own object and the label from it.
 */
#include "ui/boxes/LevelBox.h"

#include <string>

#include "foundation/LanguageManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Text.h"

namespace krvo {

void LevelBox::UpdateData(int32_t level) {
    _level = level;
    UpdateLevel();
}

void LevelBox::UpdateLevel() {
    if (_level < 0) {
        Object().SetActive(false);
        return;
    }
    // Switched on again here, because an earlier negative level may have hidden the object. Level
    // 0 is shown.
    Object().SetActive(true);
    if (engine::Text* label = _levelText.Get()) {
        const std::string number = std::to_string(_level);
        label->SetText(_showContent
                           ? engine::text::ReplaceAll(LanguageManager::Get("PROFILE_POPUP_LEVEL"),
                                                      "[LEVEL]", number)
                           : number);
    }
}

}  // namespace krvo
