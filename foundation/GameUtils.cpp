#include "foundation/GameUtils.h"

namespace krvo {

bool GameUtils::CheckByPercent(int32_t percent) {
    return engine::Random::Range(0, 100) <= percent;
}

}  // namespace krvo
