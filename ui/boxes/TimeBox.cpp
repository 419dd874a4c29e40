/*
 * Counts whole seconds down to zero in a routine and draws each step. Milliseconds are cut to
 * seconds and take the same path. A new duration stops the old routine before starting another, so
 * only one lowers _duration.
 */
#include "ui/boxes/TimeBox.h"

#include <cstdio>

#include "foundation/LanguageManager.h"
#include "foundation/NumberFormat.h"
#include "platform/engine/Text.h"

namespace krvo {

std::string TimeBox::FormatTime(int64_t seconds) {
    if (seconds < 0) {
        seconds = 0;
    }
    if (seconds >= SECONDS_PER_DAY) {
        // Divided as floating point so that the format can round: 150,000 s is about 1.74 days and
        // reads as 2.
        const double days = static_cast<double>(seconds) / SECONDS_PER_DAY;
        return engine::text::ReplaceAll(LanguageManager::Get("FORMAT_DAY"), "[DAY]",
                                        NumberFormat::N0(days));
    }
    // Below a day the text is 8 characters, at most 23:59:59, so it fits with its terminator.
    char text[16];
    std::snprintf(text, sizeof(text), "%02lld:%02lld:%02lld",
                  static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

void TimeBox::UpdateDataMilliseconds(int64_t milliseconds) {
    UpdateDataSeconds(milliseconds / 1000);
}

void TimeBox::UpdateDataSeconds(int64_t seconds) {
    _duration = seconds;
    Draw();
    if (_timeCoroutine) {
        StopRoutine(_timeCoroutine);
    }
    _timeCoroutine = StartRoutine(Countdown());
}

engine::Routine TimeBox::Countdown() {
    Draw();
    // Tested before the wait, so 0 ends the routine without a tick.
    while (_duration > 0) {
        co_await engine::Wait::Seconds(1.0);
        --_duration;
        Draw();
    }
}

void TimeBox::Draw() {
    if (_duration < 0) {
        _duration = 0;
    }
    const std::string text = FormatTime(_duration);
    // The rich text label is used only when there is no plain one.
    if (engine::Text* label = _timeText.Get()) {
        label->SetText(text);
    } else if (engine::RichText* mesh = _timeTextMesh.Get()) {
        mesh->SetText(text);
    }
}

}  // namespace krvo
