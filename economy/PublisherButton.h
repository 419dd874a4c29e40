// A button that opens the maker's developer page on the store. Main thread only; the object
// owns it.
#pragma once

#include "economy/AppRate.h"
#include "ui/buttons/BaseButtonControl.h"

namespace krvo {

class PublisherButton : public BaseButtonControl {
protected:
    void OnClickButtonHandler() override { AppRate::OpenDevelopPage(); }
};

}  // namespace krvo
