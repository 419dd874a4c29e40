/*
 * Counts every start-up call but logs only the first of each object.
 */
#include "platform/services/Analytics.h"

#include "platform/engine/Log.h"

namespace platform {

void LocalAnalytics::Initialize() {
    ++_initializeCount;
    if (_initializeCount == 1) {
        engine::Log::Info("Analytics started");
    }
}

}  // namespace platform
