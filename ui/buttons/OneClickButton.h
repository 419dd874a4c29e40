// A button that locks itself for a while after each click, so a double tap acts once.
// Main thread only.
#pragma once

#include "ui/buttons/BaseButtonControl.h"

namespace krvo {

class OneClickButton : public BaseButtonControl {
public:
    // What the template sets.
    void SetTimeEnable(float seconds) { _timeEnable = seconds; }

protected:
    void OnClickButtonHandler() override;

private:
    float _timeEnable = 3.0f;
};

}  // namespace krvo
