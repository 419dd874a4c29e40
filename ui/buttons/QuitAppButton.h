// Quits the application on click. Main thread only.
#pragma once

#include "ui/buttons/BaseButtonControl.h"

namespace krvo {

class QuitAppButton : public BaseButtonControl {
protected:
    void OnClickButtonHandler() override;
};

}  // namespace krvo
