// The readiness of the push SDK: when it starts it asks the SDK to check and fix its
// dependencies; an available answer makes it ready and raises PushbaseReadyToUseHandler, any
// other clears it and logs the status. The check answers on a worker thread, which only sets
// the atomic ready flag and posts the rest to the main thread, so the ready event and its
// handlers run on the main thread. A component placed by the app's start (first copy wins,
// kept across scenes); IsReadyToUse may be read from any thread, the rest is main thread only.
#pragma once

#include <atomic>
#include <memory>

#include "foundation/SingletonTemplate.h"
#include "platform/engine/Event.h"

namespace krvo {

class PushbaseController : public SingletonTemplate<PushbaseController> {
public:
    [[nodiscard]] bool IsReadyToUse() const { return _isReadyToUse->load(); }

    engine::Event<> PushbaseReadyToUseHandler;

protected:
    void OnFirstFrame() override;

private:
    // Shared with the check's thread, which may answer after this component is gone.
    std::shared_ptr<std::atomic<bool>> _isReadyToUse = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace krvo
