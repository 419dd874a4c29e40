// The on/off button of the sound volume. Main thread only.
#pragma once
#include "foundation/VolumeToggleButton.h"

namespace krvo {

class ControlSoundButton : public VolumeToggleButton {
protected:
    [[nodiscard]] bool IsOn() const override;
    void SetOn(bool on) override;
};

}  // namespace krvo
