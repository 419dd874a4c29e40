/*
 * Makes percentage draws and boxes for UI rectangles; a percent of 30 passes on draws 0 to 30.
 */
#include "foundation/GameUtils.h"

namespace krvo {

bool GameUtils::CheckByPercent(int32_t percent) {
    return engine::Random::Range(0, 100) <= percent;
}

engine::Bounds GameUtils::GetBoundsByRecttransform(const engine::RectTransform& rectTransform) {
    return {rectTransform.LocalPosition(), {rectTransform.Width(), rectTransform.Height(), 0}};
}

}  // namespace krvo
