// Shows a level: hidden below 0, else the number or the localised level text. Main thread only.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class LevelBox : public engine::Component {
public:
    void UpdateData(int32_t level);
    // Redraws from the stored level.
    void UpdateLevel();

    // What the template sets.
    void SetParts(engine::Text* levelText, bool showContent) {
        _levelText = levelText;
        _showContent = showContent;
    }

protected:
    void OnFirstFrame() override { UpdateLevel(); }

private:
    bool _showContent = true;
    engine::Ref<engine::Text> _levelText;
    int32_t _level = -1;
};

}  // namespace krvo
