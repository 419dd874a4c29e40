/*
 * Both ways of driving the bar share _percent: SetValue stores the target at once, while
 * SetValueWithWidth moves it along with the tween.
 */
#include "ui/boxes/LoadingBox.h"

#include <algorithm>

#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/RectTransform.h"

namespace krvo {

float LoadingBox::Width(float percent) const {
    // With the default widths, 0.5 gives 135, while 0.1 gives 27 and is raised to 32.
    return std::clamp(_max * percent, _min, _max);
}

void LoadingBox::UpdateWidthLoading(float width) {
    if (engine::Image* image = _image.Get()) {
        if (engine::RectTransform* rect = image->GetRectTransform()) {
            rect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, width);
        }
    }
}

void LoadingBox::SetValue(float percent, float time, float delay) {
    engine::Image* image = _image.Get();
    if (image == nullptr) {
        return;
    }
    // The first use starts from an empty bar, whatever fill the image had.
    if (_percent <= -1.0f) {
        image->SetFillAmount(0.0f);
    }
    _percent = std::clamp(percent, 0.0f, 1.0f);
    // With a positive delay, the running fill is not stopped here.
    if (delay <= 0.0f) {
        engine::Tweens::Kill(engine::TweenTarget::Of(*image).Key());
    }
    engine::Tweens::Fill(*image, _percent, time).SetDelay(delay);
}

void LoadingBox::SetValueWithWidth(float percent, float time, float delay) {
    if (_percent <= -1.0f) {
        _percent = 0.0f;
        if (engine::Image* image = _image.Get()) {
            image->SetFillAmount(0.0f);
        }
        UpdateWidthLoading(_min);
    }
    // The old tween is stopped first, as two would both write _percent. The new one starts from
    // the value reached so far.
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
