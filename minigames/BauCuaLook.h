// The dice table's drawn look: one colour per face (the face pictures are flat colour with the
// face's name on them) and the table's own colours. Plain constants.
#pragma once

#include <array>

#include "minigames/BauCuaTypes.h"
#include "platform/engine/Color.h"

namespace krvo::baucua_look {

inline constexpr std::array<engine::Color, FACE_COUNT> FACE_COLOURS{{
    {0.66f, 0.44f, 0.24f, 1.0f},  // deer
    {0.33f, 0.66f, 0.30f, 1.0f},  // calabash
    {0.96f, 0.62f, 0.14f, 1.0f},  // chicken
    {0.24f, 0.50f, 0.86f, 1.0f},  // fish
    {0.86f, 0.24f, 0.20f, 1.0f},  // crab
    {0.95f, 0.55f, 0.66f, 1.0f},  // shimp
}};
inline constexpr engine::Color UNKNOWN_FACE{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr engine::Color FELT{0.07f, 0.30f, 0.20f, 1.0f};
inline constexpr engine::Color PANEL{0.08f, 0.10f, 0.14f, 0.85f};
inline constexpr engine::Color PLATE{0.93f, 0.92f, 0.86f, 1.0f};
inline constexpr engine::Color BOWL{0.55f, 0.12f, 0.10f, 1.0f};
inline constexpr engine::Color GOLD{0.98f, 0.80f, 0.20f, 1.0f};
inline constexpr engine::Color LIGHT_INK{0.95f, 0.95f, 0.92f, 1.0f};
inline constexpr engine::Color HIGHLIGHT{1.0f, 1.0f, 0.6f, 0.35f};

[[nodiscard]] inline engine::Color FaceColour(int32_t face) {
    return IsFace(face) ? FACE_COLOURS[static_cast<size_t>(face)] : UNKNOWN_FACE;
}

}  // namespace krvo::baucua_look
