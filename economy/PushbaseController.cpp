/*
 * Starts the SDK's dependency check on the first frame and carries its answer over to the main
 * thread, where the ready event is raised.
 */
#include "economy/PushbaseController.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Ref.h"
#include "platform/services/Services.h"

namespace krvo {

void PushbaseController::OnFirstFrame() {
    platform::Services::Push().CheckAndFixDependencies(
        [ready = _isReadyToUse,
         self = engine::Ref<PushbaseController>(this)](platform::PushDependencyStatus status) {
            // On the SDK's thread: the flag and a post, nothing of the engine.
            const bool available = status == platform::PushDependencyStatus::Available;
            // Stored before the post, so a handler of the ready event that asks IsReadyToUse
            // already gets true.
            ready->store(available);
            engine::MainThread::Post([self, available, status] {
                if (!available) {
                    engine::Log::Error(
                        std::string("Could not resolve all Pushbase dependencies: ") +
                        platform::PushDependencyStatusName(status));
                    return;
                }
                // The component can be gone by the time the post runs; the Ref then yields null
                // and no event is raised.
                if (PushbaseController* controller = self.Get()) {
                    controller->PushbaseReadyToUseHandler.Raise();
                }
            });
        });
}

}  // namespace krvo
