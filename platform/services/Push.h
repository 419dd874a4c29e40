// The push-notification SDK as the app sees it: a check of its dependencies that completes on
// a worker thread, then the device's registration token and the messages received, both raised
// on the main thread. Check may be called from the main thread only; its answer runs on a
// thread of the SDK's, so it must only hand the status on.
//
// LocalPush stands in for the SDK: the check answers on a thread of its own with the status set
// on it (available unless told otherwise); after an available check it gives a token of its
// own on the main thread. Tests hand it tokens and messages to deliver.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Event.h"

namespace platform {

enum class PushDependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableMissing,
    UnavailableOther
};

[[nodiscard]] const char* PushDependencyStatusName(PushDependencyStatus status);

struct PushMessage {
    std::string from;
    std::string messageId;
    std::vector<std::pair<std::string, std::string>> data;
};

class IPush {
public:
    virtual ~IPush() = default;
    // done runs once, on a worker thread.
    virtual void CheckAndFixDependencies(std::function<void(PushDependencyStatus)> done) = 0;

    // Raised on the main thread.
    engine::Event<const std::string&> TokenReceivedHandler;
    engine::Event<const PushMessage&> MessageReceivedHandler;
};

class LocalPush final : public IPush {
public:
    LocalPush() = default;
    // Waits for a check still answering, so that no answer outlives the stand-in.
    ~LocalPush() override;
    LocalPush(const LocalPush&) = delete;
    LocalPush& operator=(const LocalPush&) = delete;

    void CheckAndFixDependencies(std::function<void(PushDependencyStatus)> done) override;

    // Test controls. The next checks answer with this status.
    void SetStatus(PushDependencyStatus status) { _status = status; }
    // Delivered on the main thread, a frame later, as the SDK would.
    void DeliverToken(std::string token);
    void DeliverMessage(PushMessage message);
    // Joins the checks started so far.
    void WaitForChecks();
    // The id of the thread the last check answered on.
    [[nodiscard]] std::thread::id LastAnswerThread();

private:
    PushDependencyStatus _status = PushDependencyStatus::Available;
    std::mutex _mutex;
    std::vector<std::thread> _checks;  // under _mutex
    std::thread::id _answerThread;     // under _mutex
    // Read by posted deliveries, which may run after this stand-in was replaced.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace platform
