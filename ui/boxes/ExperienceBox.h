// The experience bar: the bar at current / full without a tween and the text "current / full".
// Main thread only.
#pragma once

#include "backend/Account.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/RichText.h"
#include "ui/boxes/PercentBox.h"

namespace krvo {

class ExperienceBox : public engine::Component {
public:
    void SetData(const Experience& experience);

    // What the template sets.
    void SetParts(PercentBox* percentBox, engine::RichText* experienceText) {
        _percentBox = percentBox;
        _experienceText = experienceText;
    }

private:
    engine::Ref<PercentBox> _percentBox;
    engine::Ref<engine::RichText> _experienceText;
    Experience _experienceData;
};

}  // namespace krvo
