// Whether a table tier is open to the signed-in player: VIP players pass every tier, others
// need the level the remote configuration sets for the variant. Main thread only.
#pragma once
#include <cstdint>

namespace krvo {

class LevelUnlockHelper {
public:
    // False without a signed-in player, and for a variant the configuration does not list
    // (logged).
    [[nodiscard]] static bool CheckLevelUnlock(int32_t variantId);
};

}  // namespace krvo
