/*
 * Stores the ratio and draws it as text and as a fill tween. The first frame empties the fill and
 * draws again, so a ratio set earlier still fills up from zero.
 */
#include "ui/boxes/RatioBox.h"

#include <cmath>

#include "foundation/NumberFormat.h"
#include "platform/engine/tween/Tweens.h"

namespace krvo {

// For example, 0.125 gives 12.5 and reads 12%, while 0.375 gives 37.5 and reads 38%.
std::string RatioBox::FormatPercent(float ratio) {
    const float percent = ratio * 100.0f;
    // NaN and infinity, such as from a division by zero, are shown as zero percent.
    if (!std::isfinite(percent)) {
        return NumberFormat::N0(0.0) + "%";
    }
    // nearbyint rounds halves to even under the default rounding mode.
    return NumberFormat::N0(static_cast<double>(std::nearbyint(percent))) + "%";
}

void RatioBox::UpdateValue(float ratio) {
    _ratio = ratio;
    Draw();
}

void RatioBox::OnFirstFrame() {
    if (engine::Image* image = _image.Get()) {
        image->SetFillAmount(0.0f);
    }
    Draw();
}

void RatioBox::Draw() {
    if (engine::Text* label = _percentText.Get()) {
        label->SetText(FormatPercent(_ratio));
    }
    if (engine::Image* image = _image.Get()) {
        // The tween is keyed by the image; without the kill, two fills could pull it towards
        // different amounts.
        engine::Tweens::Kill(engine::TweenTarget::Of(*image).Key());
        engine::Tweens::Fill(*image, _ratio, FILL_TIME).SetDelay(_delay);
    }
}

}  // namespace krvo
