// A button placeholder whose click does nothing (the screens give it its action). Main thread only.
#pragma once

#include "ui/buttons/BaseButtonControl.h"

namespace krvo {

class LeaderboardButton : public BaseButtonControl {};

}  // namespace krvo
