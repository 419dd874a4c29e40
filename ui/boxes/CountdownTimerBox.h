// A seconds counter: shows N, N - 1, ..., 0 a second apart and keeps 0. One countdown at a
// time; it belongs to the component. Main thread only.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class CountdownTimerBox : public engine::Component {
public:
    void StartTime(int32_t seconds);

    // What the template sets.
    void SetLabel(engine::Text* label) { _timeText = label; }

private:
    engine::Routine Countdown();

    engine::Ref<engine::Text> _timeText;
    int32_t _seconds = 0;
    engine::RoutineHandle _timeCoroutine;
};

}  // namespace krvo
