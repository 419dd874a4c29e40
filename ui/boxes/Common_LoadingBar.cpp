/*
 * Sizes the bar from a fraction, where 1 is full: UpdateData tweens to the new width and ResetData
 * jumps to the minimum.
 */
#include "ui/boxes/Common_LoadingBar.h"

#include <algorithm>

#include "platform/engine/tween/Tweens.h"

namespace krvo {

void Common_LoadingBar::UpdateData(float percent) {
    engine::RectTransform* bar = _percent.Get();
    if (bar == nullptr) {
        return;
    }
    // Stops the previous tween first, or two would set the same width at once.
    engine::Tweens::Kill(engine::TweenTarget::Of(*bar).Key());
    // With the default widths 0.5 gives 125, while 0.05 gives 12.5 and is raised to 32. The
    // minimum must not exceed the maximum.
    const float width = std::clamp(_maxWidth * percent, _minWidth, _maxWidth);
    engine::Tweens::To<float>(
        *bar, [bar] { return bar->Width(); },
        [bar](float w) { bar->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, w); }, width,
        GROW_TIME);
}

void Common_LoadingBar::ResetData() {
    engine::RectTransform* bar = _percent.Get();
    if (bar == nullptr) {
        return;
    }
    // A tween left running would widen the bar again after the reset.
    engine::Tweens::Kill(engine::TweenTarget::Of(*bar).Key());
    bar->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, _minWidth);
}

}  // namespace krvo
