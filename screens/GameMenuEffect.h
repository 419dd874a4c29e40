// The centre look of a carousel entry: full brightness and its sound when its object reaches
// the screen's horizontal centre, dimmed to 0.85 away from it. No sound plays in the first
// second, so opening home is silent. Main thread only; the object owns it.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"
#include "ui/skin/ColorGroup.h"

namespace krvo {

class GameMenuEffect : public engine::Component {
public:
    static constexpr float CENTER_DISTANCE = 1.0f;
    static constexpr float OVER_BRIGHTNESS = 0.85f;
    static constexpr double SILENT_SECONDS = 1.0;

    int32_t id = 0;  // the game sound id

    [[nodiscard]] bool IsCenter() const { return _isCenter; }

    void SetColorGroup(ColorGroup* group) { _colorGroup = group; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    virtual void OnCenter();
    virtual void OnCenterOver();

private:
    engine::Routine TurnOnSoundLater();

    engine::Ref<ColorGroup> _colorGroup;
    engine::Vector3 _startPosition;
    bool _turnOnSound = false;
    bool _isCenter = false;
};

}  // namespace krvo
