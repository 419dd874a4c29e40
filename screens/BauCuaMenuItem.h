// The dice game's entry of the home carousel: loading until the lock time is known, then
// locked with a countdown while the server's opening time lies ahead (never for an app-review
// account), open once it has come, also while home stays open. Main thread only; the scene
// owns it.
#pragma once

#include <cstdint>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "screens/CenterItem.h"
#include "ui/boxes/TimeBox.h"

namespace krvo {

class BauCuaMenuItem : public CenterItem {
public:
    [[nodiscard]] bool IsLocked() const { return _lockGame; }
    void OnSelect() override;

    // What the scene sets.
    void SetParts(engine::SceneObject* loading, engine::SceneObject* lock, TimeBox* timeBox) {
        _loadingObject = loading;
        lockObject = lock;
        _timeBox = timeBox;
    }

protected:
    void OnCreate() override;
    void OnInit() override;

private:
    void CheckLock();
    engine::Routine UnlockWhenOpen(int64_t remainMs);

    engine::Ref<engine::SceneObject> _loadingObject;
    engine::Ref<engine::SceneObject> lockObject;
    engine::Ref<TimeBox> _timeBox;
    engine::RoutineHandle _unlock;
    bool _lockGame = true;
};

}  // namespace krvo
