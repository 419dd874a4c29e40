// An app-wide component made on first use, for work that needs a component of its own; it has
// no state and no operations. Main thread only.
#pragma once

#include "foundation/Singleton.h"

namespace krvo {

class ComponentWorker : public Singleton<ComponentWorker> {};

}  // namespace krvo
