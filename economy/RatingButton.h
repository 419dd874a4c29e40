// A button that opens the store page of its own store id (the app's unless the screen sets
// another). Main thread only; the object owns it.
#pragma once

#include <string>

#include "economy/AppRate.h"
#include "ui/buttons/BaseButtonControl.h"

namespace krvo {

class RatingButton : public BaseButtonControl {
public:
    std::string _bundleIndentifier = AppRate::APP_IDENTIFIER;

protected:
    void OnClickButtonHandler() override { AppRate::OpenStorePage(_bundleIndentifier); }
};

}  // namespace krvo
