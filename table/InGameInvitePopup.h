// The table's invite popup: the least an empty seat needs, a request counted and logged for
// the invitation feature to show. Main thread only.
#pragma once

#include <cstdint>

namespace krvo {

class InGameInvitePopup {
public:
    static void ShowPopup();
    [[nodiscard]] static int32_t Requests();
};

}  // namespace krvo
