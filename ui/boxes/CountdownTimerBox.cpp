/*
 * Runs one countdown routine that writes the remaining seconds and waits a second between steps.
 */
#include "ui/boxes/CountdownTimerBox.h"

#include <string>

namespace krvo {

void CountdownTimerBox::StartTime(int32_t seconds) {
    _seconds = seconds;
    // The old routine is stopped first, since both would count down the same _seconds.
    if (_timeCoroutine) {
        StopRoutine(_timeCoroutine);
    }
    _timeCoroutine = StartRoutine(Countdown());
}

engine::Routine CountdownTimerBox::Countdown() {
    // Writes before testing: a start of 2 shows 2, 1 and 0, then ends when the count reaches -1.
    do {
        if (engine::Text* label = _timeText.Get()) {
            label->SetText(std::to_string(_seconds));
        }
        co_await engine::Wait::Seconds(1.0);
        --_seconds;
    } while (_seconds >= 0);
}

}  // namespace krvo
