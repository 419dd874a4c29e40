// The daily wheel's entry of the home carousel: the wheel picture while a free spin waits,
// else the countdown to the next one. Main thread only; the scene owns it.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "screens/CenterItem.h"
#include "ui/boxes/TimeBox.h"

namespace krvo {

class DailyWheelItem : public CenterItem {
public:
    void OnSelect() override;
    void UpdateView();

    // What the scene sets.
    void SetParts(TimeBox* countdownTime, engine::SceneObject* wheelBox) {
        _countdownTime = countdownTime;
        _wheelBox = wheelBox;
    }

protected:
    void OnActive() override;
    void OnAddEvent() override;

private:
    engine::Ref<TimeBox> _countdownTime;
    engine::Ref<engine::SceneObject> _wheelBox;
};

}  // namespace krvo
