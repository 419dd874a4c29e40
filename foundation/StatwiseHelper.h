// A scene component that starts the analytics service one second of game time after its
// first frame. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace krvo {

class StatwiseHelper : public engine::Component {
public:
    static constexpr float START_DELAY = 1.0f;

protected:
    void OnFirstFrame() override;

private:
    engine::Routine StartAnalytics();
};

}  // namespace krvo
