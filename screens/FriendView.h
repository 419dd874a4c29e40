// The friends scene view (placeholder until the popups land).
#pragma once

#include <cstdint>

namespace krvo {

class FriendView {
public:
    static inline int32_t DefaultTab = 0;
};

}  // namespace krvo
