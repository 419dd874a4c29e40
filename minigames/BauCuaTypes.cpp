/*
 * Looks a face's name up in a table kept in BetType's order; the voice clip names are built from
 * it.
 */
#include "minigames/BauCuaTypes.h"

#include <array>

namespace krvo {

std::string FaceName(int32_t face) {
    static constexpr std::array<const char*, FACE_COUNT> NAMES{"deer", "calabash", "chicken",
                                                               "fish", "crab",     "shimp"};
    return IsFace(face) ? NAMES[static_cast<size_t>(face)] : "none";
}

}  // namespace krvo
