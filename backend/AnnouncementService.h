// A data service with nothing of its own; never created.
#pragma once

#include "backend/BaseServiceManager.h"

namespace krvo {

class AnnouncementService : public BaseServiceManager {};

}  // namespace krvo
