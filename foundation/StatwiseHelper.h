// Starts the analytics service one second (game time) after its scene begins.
// A scene component; main thread only. The start-up goes to platform::Services::Analytics().
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace krvo {

class StatwiseHelper : public engine::Component {
public:
    static constexpr double START_DELAY_SECONDS = 1.0;

protected:
    void OnFirstFrame() override;

private:
    // Owned by this component: destroying it or deactivating its object before the delay ends
    // means the analytics service is not started from here.
    engine::Routine StartAnalytics();
};

}  // namespace krvo
