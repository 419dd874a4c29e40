// The push messages of the device: it listens to the SDK's token and message events once the
// push controller is ready (at once when it is, else on its ready event), keeps the token and
// logs that messages came. The token is a secret: it is kept, never logged. A component placed
// by the app's start (first copy wins, kept across scenes); main thread only.
#pragma once

#include <string>

#include "foundation/SingletonTemplate.h"
#include "platform/engine/Event.h"

namespace krvo {

class PushbaseCloudMessageManager : public SingletonTemplate<PushbaseCloudMessageManager> {
public:
    // Empty until the SDK gives one.
    [[nodiscard]] const std::string& Token() const { return _token; }

protected:
    void OnFirstFrame() override;

private:
    void Subscribe();

    std::string _token;
    bool _subscribed = false;
    engine::ScopedSubscription _ready;
    engine::Subscriptions _sdk;
};

}  // namespace krvo
