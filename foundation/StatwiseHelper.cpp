/*
 * Starts a routine on the first frame that waits out START_DELAY_SECONDS and then initializes the
 * analytics service.
 */
#include "foundation/StatwiseHelper.h"

#include "platform/services/Services.h"

namespace krvo {

void StatwiseHelper::OnFirstFrame() {
    StartRoutine(StartAnalytics());
}

engine::Routine StatwiseHelper::StartAnalytics() {
    co_await engine::Wait::Seconds(START_DELAY_SECONDS);
    platform::Services::Analytics().Initialize();
}

}  // namespace krvo
