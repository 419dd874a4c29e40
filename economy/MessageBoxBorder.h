// Marks the new-border badge's object; it does nothing itself. Main thread only; its object
// owns it.
#pragma once

#include "platform/engine/Component.h"

namespace krvo {

class MessageBoxBorder : public engine::Component {};

}  // namespace krvo
