/*
 * A loss of 5 and a win of 20 are written as 5-20; without a text nothing happens.
 */
#include "screens/GameMenuExperienceBox.h"

#include <string>

namespace krvo {

void GameMenuExperienceBox::SetData(const VariantConfig::Experience& experience) {
    if (engine::Text* text = _experienceText.Get())
        text->SetText(std::to_string(experience.lose) + "-" + std::to_string(experience.win));
}

}  // namespace krvo
