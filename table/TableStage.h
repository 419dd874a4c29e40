// Whether the player is at a table (placeholder until the realtime layer lands).
#pragma once

#include <cstdint>

namespace krvo {

enum class TableStage : int32_t { OutTable = 0, InTable = 1 };

}  // namespace krvo
