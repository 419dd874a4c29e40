#include "ui/boxes/ExperienceBox.h"

#include <string>

namespace krvo {

void ExperienceBox::SetData(const Experience& experience) {
    _experienceData = experience;
    if (PercentBox* bar = _percentBox.Get()) {
        // A record without a positive full value shows an empty bar rather than a division by 0.
        const float ratio = experience.full > 0 ? static_cast<float>(experience.current) /
                                                      static_cast<float>(experience.full)
                                                : 0.0f;
        bar->SetValueNoTween(ratio);
    }
    if (engine::RichText* label = _experienceText.Get()) {
        label->SetText(std::to_string(experience.current) + " / " +
                       std::to_string(experience.full));
    }
}

}  // namespace krvo
