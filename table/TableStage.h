// Whether the player is at a card table. Travels as these numbers.
#pragma once

#include <cstdint>

namespace krvo {

enum class TableStage : int32_t { OutTable = 0, InTable = 1 };

}  // namespace krvo
