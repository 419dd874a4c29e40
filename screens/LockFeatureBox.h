// Locks a feature until a time: the overlay shows and the button refuses taps, with a
// countdown, until the time has come. Main thread only; the object owns it.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/boxes/TimeBox.h"

namespace krvo {

class LockFeatureBox : public engine::Component {
public:
    // time: milliseconds since the Unix epoch.
    void SetData(int64_t time);
    [[nodiscard]] int64_t RemainTime() const { return remainTime; }
    [[nodiscard]] bool IsLocked() const;

    // What the scene sets.
    void SetParts(engine::SceneObject* root, engine::Button* lockButton, TimeBox* timeBox) {
        _root = root;
        _lockButton = lockButton;
        _timeBox = timeBox;
    }

private:
    void Unlock();
    engine::Routine CountDown();

    engine::Ref<engine::SceneObject> _root;
    engine::Ref<engine::Button> _lockButton;
    engine::Ref<TimeBox> _timeBox;
    engine::RoutineHandle _countdown;
    int64_t remainTime = 0;
};

}  // namespace krvo
