// The countdown text of timed offers: from one day on the localised "FORMAT_DAY" with the days
// rounded, below it hours, minutes and seconds as "HH:MM:SS"; it counts down once a second.
// One countdown at a time; it belongs to the component. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class TimeBox : public engine::Component {
public:
    static constexpr int64_t SECONDS_PER_DAY = 86'400;

    void UpdateDataSeconds(int64_t seconds);
    void UpdateDataMilliseconds(int64_t milliseconds);
    [[nodiscard]] int64_t Duration() const { return _duration; }
    [[nodiscard]] bool IsCounting() const { return _timeCoroutine.IsRunning(); }
    // The text for that many seconds (negative counts as 0).
    [[nodiscard]] static std::string FormatTime(int64_t seconds);

    // What the template sets.
    void SetLabels(engine::Text* timeText, engine::RichText* timeTextMesh) {
        _timeText = timeText;
        _timeTextMesh = timeTextMesh;
    }

private:
    void Draw();
    engine::Routine Countdown();

    engine::Ref<engine::Text> _timeText;
    engine::Ref<engine::RichText> _timeTextMesh;
    int64_t _duration = 0;
    engine::RoutineHandle _timeCoroutine;
};

}  // namespace krvo
