/*
 * Runs a fill tween, an optional seconds count and an optional delayed tick sound for one turn.
 * StartTime restarts all three, and ResetTime stops the count and the tick while the fill glides
 * back to its start value. Without an image StartTime does nothing, not even the count.
 */
#include "table/Clock.h"

#include <string>

#include "foundation/KRVO_GameSound.h"
#include "foundation/NumberFormat.h"
#include "platform/engine/tween/Tweens.h"

namespace krvo {

void Clock::StartTime(int64_t milliseconds) {
    engine::Image* image = _image.Get();
    if (image == nullptr) {
        return;
    }
    StopTick();
    // The old routine was stopped just above, so two quick starts never leave two ticks waiting.
    if (_tick) {
        _tickRoutine = StartRoutine(TickRoutine());
    }
    image->SetFillAmount(StartFill());
    engine::Tweens::Kill(dynamic_cast<const void*>(image));
    // Rounds down to whole seconds: 14900 ms gives 14, and zero or a negative time gives 0.
    const int64_t seconds = milliseconds > 0 ? milliseconds / 1000 : 0;
    engine::Tweens::Fill(*image, _inverse ? 0.0f : 1.0f, static_cast<float>(seconds))
        .SetEase(engine::Ease::Linear);
    if (_text) {
        _count.Kill();
        _value = seconds;
        ShowCount(seconds);
        engine::Ref<Clock> self(this);
        _count = engine::Tweens::To<int64_t>(
                     *this, [self] { return self ? self->_value : 0; },
                     [self](int64_t value) {
                         if (Clock* alive = self.Get()) {
                             alive->_value = value;
                             alive->ShowCount(value);
                         }
                     },
                     int64_t{0}, static_cast<float>(seconds + 1))
                     .SetEase(engine::Ease::Linear);
    }
}

void Clock::ResetTime() {
    StopTick();
    if (engine::Image* image = _image.Get()) {
        engine::Tweens::Kill(dynamic_cast<const void*>(image));
        engine::Tweens::Fill(*image, StartFill(), RESET_TIME).SetEase(engine::Ease::Linear);
    }
    if (_text) {
        _count.Kill();
    }
}

void Clock::ShowCount(int64_t value) {
    if (engine::Text* text = _text.Get()) {
        // Pads to two digits: 9 shows as "09", 10 as "10".
        text->SetText((value <= 9 ? "0" : "") + NumberFormat::N0(value));
    }
}

engine::Routine Clock::TickRoutine() {
    co_await engine::Wait::Seconds(TICK_AT);
    _ticking = true;
    KRVO_GameSound::Play(KRVL_GameSoundId::Time);
}

void Clock::StopTick() {
    StopRoutine(_tickRoutine);
    _tickRoutine = {};
    // The sound is stopped by its id, not by clock, so a clock that has not played it must leave
    // it alone.
    if (_ticking) {
        _ticking = false;
        KRVO_GameSound::Stop(KRVL_GameSoundId::Time);
    }
}

void Clock::OnDestroy() {
    if (_ticking) {
        KRVO_GameSound::Stop(KRVL_GameSoundId::Time);
    }
    _count.Kill();
    if (engine::Image* image = _image.Get()) {
        engine::Tweens::Kill(dynamic_cast<const void*>(image));
    }
}

}  // namespace krvo
