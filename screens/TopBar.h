// The home screen's top bar; its widgets (counters, avatar, name, level, options) follow the
// account by themselves. Main thread only.
#pragma once

#include "foundation/BaseView.h"

namespace krvo {

class TopBar : public BaseView {};

}  // namespace krvo
