// The experience a table variant gives: the loss value, a dash, the win value. Main thread only.
#pragma once

#include "backend/AppConfig.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class GameMenuExperienceBox : public engine::Component {
public:
    void SetData(const VariantConfig::Experience& experience);
    void SetExperienceText(engine::Text* text) { _experienceText = text; }

private:
    engine::Ref<engine::Text> _experienceText;
};

}  // namespace krvo
