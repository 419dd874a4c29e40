// The in-table gifts: the gift list, sending a gift and the gifts other players hold. So far a
// registered service with no behaviour of its own; the table scenes complete it.
// Single instance made on first use, kept for the whole run. Main thread only.
#pragma once

#include "backend/BaseServiceManager.h"

namespace krvo {

class GiftManager : public BaseServiceManager {
public:
    [[nodiscard]] static GiftManager& Instance();
};

}  // namespace krvo
