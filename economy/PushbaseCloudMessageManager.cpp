/*
 * Hooks the SDK's token and message events once the push controller is ready; with no controller
 * placed, nothing is hooked.
 */
#include "economy/PushbaseCloudMessageManager.h"

#include "economy/PushbaseController.h"
#include "platform/engine/Log.h"
#include "platform/services/Services.h"

namespace krvo {

void PushbaseCloudMessageManager::OnFirstFrame() {
    PushbaseController* controller = PushbaseController::Instance();
    if (controller == nullptr) {
        engine::Log::Warning("[Pushbase] no push controller is placed; push messages stay off");
        return;
    }
    // The ready event may already have been raised before this ran, so the flag is read first and
    // the event is used only when it is still unset.
    if (controller->IsReadyToUse()) {
        Subscribe();
        return;
    }
    _ready = controller->PushbaseReadyToUseHandler.Subscribe([this] { Subscribe(); });
}

void PushbaseCloudMessageManager::Subscribe() {
    if (_subscribed) {
        return;
    }
    // Set before subscribing: a repeated ready event would otherwise add second handlers and log
    // each message twice.
    _subscribed = true;
    platform::IPush& push = platform::Services::Push();
    _sdk.Add(push.TokenReceivedHandler.Subscribe([this](const std::string& token) {
        _token = token;
        engine::Log::Info("[Pushbase] received a registration token");
    }));
    _sdk.Add(push.MessageReceivedHandler.Subscribe([](const platform::PushMessage& message) {
        engine::Log::Info("Received a new message from: " + message.from);
    }));
}

}  // namespace krvo
