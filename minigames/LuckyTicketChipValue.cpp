/*
 * SetData sets the start and target of a count, OnFrame steps it, and Show is the one place that
 * changes the shown amount and its label.
 */
#include "minigames/LuckyTicketChipValue.h"

#include <algorithm>

#include "foundation/NumberFormat.h"
#include "platform/engine/Time.h"

namespace krvo {

void LuckyTicketChipValue::SetData(int64_t value, float lerpDuration) {
    _target = value;
    if (_firstTime) {
        _firstTime = false;
        _counting = false;
        Show(value);
        return;
    }
    _lerpDuration = lerpDuration;
    // Starting from the amount on screen lets a new value interrupt a running count without a
    // jump.
    _from = _shown;
    _elapsed = 0;
    _counting = true;
}

void LuckyTicketChipValue::OnFrame() {
    if (!_counting)
        return;
    // A zero duration never reaches the division and lands on the target at the next frame.
    if (_elapsed < _lerpDuration) {
        // From 1000 to 2000 over 0.5 s, an elapsed 0.25 s shows 1500.
        double fraction = std::clamp(static_cast<double>(_elapsed) / _lerpDuration, 0.0, 1.0);
        // The pot passes 2^53 only in theory; a double keeps every step of a real one whole.
        Show(_from + static_cast<int64_t>(fraction * static_cast<double>(_target - _from)));
        _elapsed += engine::Time::DeltaTime();
        return;
    }
    _counting = false;
    Show(_target);
}

void LuckyTicketChipValue::Show(int64_t value) {
    _shown = value;
    if (engine::Text* text = _text.Get())
        text->SetText(NumberFormat::N0(value));
}

}  // namespace krvo
