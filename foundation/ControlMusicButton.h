// The on/off button of the music volume. Main thread only.
#pragma once
#include "foundation/VolumeToggleButton.h"

namespace krvo {

class ControlMusicButton : public VolumeToggleButton {
protected:
    [[nodiscard]] bool IsOn() const override;
    void SetOn(bool on) override;
};

}  // namespace krvo
