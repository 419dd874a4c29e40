// The dice game's web-service side. So far a registered service whose ticks do nothing; the
// dice game completes it.
// Single instance made on first use, kept for the whole run. Main thread only.
#pragma once

#include "backend/BaseServiceManager.h"

namespace krvo {

class BauCuaService : public BaseServiceManager {
public:
    [[nodiscard]] static BauCuaService& Instance();
};

}  // namespace krvo
