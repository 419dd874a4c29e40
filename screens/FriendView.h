// The friends scene's view. For now only the tab it opens with, which the routes to the scene
// "Friend" set before loading it. Main thread only.
#pragma once

#include <cstdint>

namespace krvo {

class FriendView {
public:
    static inline int32_t DefaultTab = 0;
};

}  // namespace krvo
