// The turn clock of a seat (and of the waiting popup): a fill that runs over the turn's whole
// seconds and, when a text is set, a count of the seconds left ("14" ... "00") over one second
// more. A seat's clock also plays the tick once, 11 s into the turn, until the player acts. Not
// engine::Clock, which is wall time. Main thread only; the object owns it, and its tweens end with
// it.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class Clock : public engine::Component {
public:
    static constexpr float RESET_TIME = 0.5f;
    static constexpr float TICK_AT = 11.0f;

    void StartTime(int64_t milliseconds);
    void ResetTime();

    // What the template sets.
    void Set(engine::Image* image, engine::Text* text, bool inverse) {
        _image = image;
        _text = text;
        _inverse = inverse;
    }
    [[nodiscard]] engine::Image* GetImage() const { return _image.Get(); }
    [[nodiscard]] engine::Text* GetText() const { return _text.Get(); }
    // Seat clocks tick; the waiting popup's does not.
    void SetTick(bool tick) { _tick = tick; }
    // The tick is playing: from 11 s into the turn until a reset.
    [[nodiscard]] bool IsTicking() const { return _ticking; }

protected:
    void OnDestroy() override;

private:
    void ShowCount(int64_t value);
    engine::Routine TickRoutine();
    void StopTick();
    [[nodiscard]] float StartFill() const { return _inverse ? 1.0f : 0.0f; }

    bool _inverse = false;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Text> _text;
    engine::TweenHandle _count;
    int64_t _value = 0;
    bool _tick = false;
    bool _ticking = false;
    engine::RoutineHandle _tickRoutine;
};

}  // namespace krvo
