// A button that opens the maker's Facebook fan page. Main thread only.
#pragma once

#include "ui/buttons/BaseButtonControl.h"

namespace krvo {

class KRVO_OpenFacebookPage : public BaseButtonControl {
protected:
    void OnClickButtonHandler() override;
};

}  // namespace krvo
