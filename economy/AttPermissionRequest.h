// The tracking-permission request of Apple platforms. On this platform, as on Android, its
// wake asks nothing. Main thread only.
#pragma once

#include "platform/engine/Component.h"

namespace krvo {

class AttPermissionRequest : public engine::Component {};

}  // namespace krvo
