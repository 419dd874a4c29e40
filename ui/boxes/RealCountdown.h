// A label that counts a remaining time down once a second, written as "1d 1h 1m" / "1h 2m" /
// "1m 5s" / "5s" (style Text) or "01:02:05" / "00:59" (style Dot), and stays at zero. Each
// activation restarts the one-second rhythm without changing the time left. Main thread only;
// the object owns it.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/BaseComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

enum class TimeStyle { Text = 0, Dot = 1 };

class RealCountdown : public BaseComponent {
public:
    [[nodiscard]] static std::string Format(int64_t milliseconds, TimeStyle style);

    void SetTimeText(engine::Text* text) { _timeText = text; }
    void SetTimeStyle(TimeStyle style) { _timeStyle = style; }
    [[nodiscard]] int64_t Time() const { return _time; }

    void SetMilliseconds(int64_t time);
    void SetSeconds(int64_t time);
    void OnUpdatePerSenconds();

protected:
    void OnInit() override;
    void OnActive() override;

private:
    void Redraw();
    void RestartTicks();
    engine::Routine UpdatePerSeconds();

    engine::Ref<engine::Text> _timeText;
    TimeStyle _timeStyle = TimeStyle::Text;
    int64_t _time = 0;
    engine::RoutineHandle _updatePerSecondsCoroutine;
};

}  // namespace krvo
