// The first-start bonus notice: a GetBonusPopup with nothing added. No screen opens it today.
// Main thread only; the popup controller owns it.
#pragma once

#include "screens/GetBonusPopup.h"

namespace krvo {

class FirstBonusPopup : public GetBonusPopup {};

}  // namespace krvo
