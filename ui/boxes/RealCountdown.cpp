/*
 * Holds the remaining time in milliseconds and redraws it when it is set and on every tick.
 * SetSeconds converts and passes on to SetMilliseconds, which stores the time, redraws and
 * restarts the routine that calls OnUpdatePerSenconds. The label and style are read at each
 * redraw, so a new style shows from the next one on.
 */
#include "ui/boxes/RealCountdown.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "platform/engine/SceneObject.h"

namespace krvo {

std::string RealCountdown::Format(int64_t milliseconds, TimeStyle style) {
    // Part seconds are cut, not rounded: 59,999 ms counts as 59 s. Negative times count as 0.
    const int64_t total = std::max<int64_t>(0, milliseconds) / 1000;
    const int64_t days = total / 86400;
    const int64_t hours = total / 3600 % 24;
    const int64_t minutes = total / 60 % 60;
    const int64_t seconds = total % 60;
    char buffer[64];
    if (style == TimeStyle::Dot) {
        // The hours part appears from 3600 s on: 3599 reads 59:59 and 3600 reads 01:00:00.
        if (total >= 3600) {
            std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld",
                          static_cast<long long>(hours), static_cast<long long>(minutes),
                          static_cast<long long>(seconds));
        } else {
            std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", static_cast<long long>(minutes),
                          static_cast<long long>(seconds));
        }
    } else if (days >= 1) {
        // Seconds are dropped once there are days: 90,061 s is 1 day, 1 hour, 1 minute and 1
        // second, and reads "1d 1h 1m".
        std::snprintf(buffer, sizeof buffer, "%lldd %lldh %lldm", static_cast<long long>(days),
                      static_cast<long long>(hours), static_cast<long long>(minutes));
    } else if (total >= 3600) {
        std::snprintf(buffer, sizeof buffer, "%lldh %lldm", static_cast<long long>(hours),
                      static_cast<long long>(minutes));
    } else if (total >= 60) {
        std::snprintf(buffer, sizeof buffer, "%lldm %llds", static_cast<long long>(minutes),
                      static_cast<long long>(seconds));
    } else {
        std::snprintf(buffer, sizeof buffer, "%llds", static_cast<long long>(seconds));
    }
    return buffer;
}

void RealCountdown::SetMilliseconds(int64_t time) {
    _time = std::max<int64_t>(0, time);
    Redraw();
    RestartTicks();
}

void RealCountdown::SetSeconds(int64_t time) {
    // Beyond this many seconds the milliseconds would not fit; such a wait is "for ever".
    constexpr int64_t LIMIT = std::numeric_limits<int64_t>::max() / 1000;
    // The clamp has to come before the multiplication, because signed overflow is undefined. A
    // negative result is raised to 0 by SetMilliseconds.
    SetMilliseconds(std::clamp<int64_t>(time, -LIMIT, LIMIT) * 1000);
}

void RealCountdown::OnUpdatePerSenconds() {
    // Each tick takes a fixed 1000 ms and reads no clock; a rest of 400 ms ends at 0, not at -600.
    _time = std::max<int64_t>(0, _time - 1000);
    Redraw();
}

void RealCountdown::OnInit() {
    BaseComponent::OnInit();
    Redraw();
}

void RealCountdown::OnActive() {
    BaseComponent::OnActive();
    RestartTicks();
}

void RealCountdown::Redraw() {
    if (engine::Text* text = _timeText.Get()) {
        text->SetText(Format(_time, _timeStyle));
    }
}

void RealCountdown::RestartTicks() {
    // The old routine is stopped first, or two of them would each take off a second per second.
    StopRoutine(_updatePerSecondsCoroutine);
    // Cleared so that no stopped routine stays in the handle when the branch below is skipped.
    _updatePerSecondsCoroutine = {};
    // An inactive countdown starts ticking at its next activation.
    if (IsActiveAndEnabled()) {
        _updatePerSecondsCoroutine = StartRoutine(UpdatePerSeconds());
    }
}

engine::Routine RealCountdown::UpdatePerSeconds() {
    // The wait comes before the tick, so a newly set time stands for a full second. The loop has
    // no end of its own and goes on at zero, where the time stays 0.
    while (true) {
        co_await engine::Wait::Seconds(1.0);
        OnUpdatePerSenconds();
    }
}

}  // namespace krvo
