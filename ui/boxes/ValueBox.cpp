/*
 * Shows a whole number and counts from the value on screen to the next one. The first UpdateValue
 * shows its value at once; later ones tween _currentValue and redraw at each step.
 */
#include "ui/boxes/ValueBox.h"

#include "foundation/NumberFormat.h"
#include "platform/engine/Text.h"
#include "platform/engine/tween/Tweens.h"

namespace krvo {

void ValueBox::UpdateValue(int64_t value, float time) {
    _toValue = value;
    if (_firstTime) {
        _currentValue = value;
        UpdateContent(_currentValue);
        _firstTime = false;
        return;
    }
    // The old tween writes _currentValue too, so it must be gone before a new one starts from
    // there.
    StopCount();
    engine::Tweens::To<int64_t>(
        *this, [this] { return _currentValue; },
        [this](int64_t shown) {
            _currentValue = shown;
            UpdateContent(_currentValue);
        },
        _toValue, time);
}

void ValueBox::UpdateContent(int64_t value) {
    std::string text = NumberFormat::N0(value);
    // A non-empty _content is a pattern: "{0} pts" with 5 reads "5 pts".
    if (!_content.empty()) {
        text = engine::text::ReplaceAll(_content, "{0}", text);
    }
    if (engine::Text* label = _valueText.Get()) {
        label->SetText(text);
    }
    if (engine::RichText* label = _valueTextMesh.Get()) {
        label->SetText(text);
    }
}

void ValueBox::OnFirstFrame() {
    StopCount();
    UpdateContent(_currentValue);
}

void ValueBox::OnDestroy() {
    // The tween's callbacks capture this, so a count left running would reach into a destroyed
    // component.
    StopCount();
}

void ValueBox::StopCount() {
    engine::Tweens::Kill(engine::TweenTarget::Of(*this).Key());
}

}  // namespace krvo
