// A button placeholder whose click does nothing (the screens give it its action). Main thread only.
#pragma once

#include "ui/buttons/BaseButtonControl.h"

namespace krvo {

class ViewProfileButton : public BaseButtonControl {};

}  // namespace krvo
