// Queries of the keys pressed in this frame: the back key (Escape on desktops) and any key.
// Main thread only.
#pragma once

namespace krvo {

class BackKey {
public:
    BackKey() = delete;
    [[nodiscard]] static bool IsPressBackKey();
    [[nodiscard]] static bool IsPressAnyKey();
};

}  // namespace krvo
