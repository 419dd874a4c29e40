// The table's game type, as the create-table and quick-join screens pick it.
#pragma once

#include <cstdint>

namespace krvo {

enum class GameType : int32_t { Normal = 0, FirstlyWinner = 1, Destroy = 2 };

}  // namespace krvo
