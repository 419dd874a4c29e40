// The dice game's shared enumerations: the phases of a round (numbered as the "gn" commands)
// and the six faces, which are also the bet places. Plain values.
#pragma once

#include <cstdint>
#include <string>

namespace krvo {

enum class GamePhase : int32_t {
    None = 0,
    GameStart = 1,
    RoundStart = 2,
    Shuffle = 3,
    BetTime = 4,
    Ready = 5,
    Open = 6,
    ShowResult = 7,
    RoundEnd = 8,
    GameEnd = 9,
    Action = 10
};

enum class BetType : int32_t {
    None = -1,
    Deer = 0,
    Calabash = 1,
    Chicken = 2,
    Fish = 3,
    Crab = 4,
    Shimp = 5  // spelled as the sound names have it
};

inline constexpr int32_t FACE_COUNT = 6;
inline constexpr int32_t DICE_COUNT = 3;

[[nodiscard]] inline bool IsFace(int32_t face) {
    return face >= 0 && face < FACE_COUNT;
}

// The face's name in lower case ("deer" ... "shimp"); "none" outside the faces.
[[nodiscard]] std::string FaceName(int32_t face);

}  // namespace krvo
