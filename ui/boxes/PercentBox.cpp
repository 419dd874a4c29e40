/*
 * Sizes a bar image from a fraction, at once or through a tween. Both ways store the fraction in
 * _percent and turn it into pixels with Width.
 */
#include "ui/boxes/PercentBox.h"

#include <algorithm>

#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/RectTransform.h"

namespace krvo {

// Small fractions are raised to _min: with _min 20 and _max 200, 0.05 gives 10 and becomes 20,
// while 0.5 gives 100. The clamp needs _min to be no greater than _max.
float PercentBox::Width(float percent) const {
    return std::clamp(_max * percent, _min, _max);
}

void PercentBox::UpdateWidthLoading(float width) {
    if (engine::Image* image = _image.Get()) {
        if (engine::RectTransform* rect = image->GetRectTransform()) {
            rect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, width);
        }
    }
}

void PercentBox::SetValueNoTween(float percent) {
    _percent = percent;
    UpdateWidthLoading(Width(_percent));
}

void PercentBox::SetValueWithWidth(float percent, float time, float delay) {
    // A stored value of -1 or less counts as not set yet; the bar then starts from 0 at its
    // minimum width.
    if (_percent <= -1.0f) {
        if (engine::Image* image = _image.Get()) {
            image->SetFillAmount(0.0f);
        }
        _percent = 0.0f;
        UpdateWidthLoading(_min);
    }
    // A running tween writes _percent too, so it has to stop before the next one starts from the
    // current value.
    engine::Tweens::Kill(engine::TweenTarget::Of(*this).Key());
    engine::Tweens::To<float>(
        *this, [this] { return _percent; },
        [this](float value) {
            _percent = value;
            UpdateWidthLoading(Width(_percent));
        },
        percent, time)
        .SetDelay(delay);
}

}  // namespace krvo
