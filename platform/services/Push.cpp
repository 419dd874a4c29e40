/*
 * Simulates a push SDK: a dependency check runs on a worker thread, while tokens and messages
 * travel through the main-thread queue. CheckAndFixDependencies starts the worker, which records
 * its thread id, calls done and then posts a token if the status was Available. Posted deliveries
 * share the _alive flag, so one that runs after destruction raises no event. _mutex guards the
 * thread list and the last answering thread's id.
 */
#include "platform/services/Push.h"

#include "platform/engine/MainThread.h"
#include "platform/engine/Random.h"

namespace platform {

const char* PushDependencyStatusName(PushDependencyStatus status) {
    switch (status) {
        case PushDependencyStatus::Available:
            return "Available";
        case PushDependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case PushDependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case PushDependencyStatus::UnavailableOther:
            break;
    }
    return "UnavailableOther";
}

LocalPush::~LocalPush() {
    *_alive = false;
    WaitForChecks();
}

void LocalPush::CheckAndFixDependencies(std::function<void(PushDependencyStatus)> done) {
    // Status and token are settled on the calling thread, so a later SetStatus does not alter a
    // check already started.
    const PushDependencyStatus status = _status;
    // The SDK registers once its dependencies are there; the token follows the answer.
    std::string token = status == PushDependencyStatus::Available
                            ? "local-push-" + std::to_string(engine::Random::Next64())
                            : std::string();
    // Held while the thread is stored; the worker needs the same mutex before it can call done.
    std::lock_guard lock(_mutex);
    _checks.emplace_back([this, status, token = std::move(token), done = std::move(done)] {
        {
            std::lock_guard answered(_mutex);
            _answerThread = std::this_thread::get_id();
        }
        if (done)
            done(status);
        if (!token.empty())
            DeliverToken(token);
    });
}

void LocalPush::DeliverToken(std::string token) {
    engine::MainThread::Post([this, alive = _alive, token = std::move(token)] {
        if (*alive)
            TokenReceivedHandler.Raise(token);
    });
}

void LocalPush::DeliverMessage(PushMessage message) {
    engine::MainThread::Post([this, alive = _alive, message = std::move(message)] {
        if (*alive)
            MessageReceivedHandler.Raise(message);
    });
}

void LocalPush::WaitForChecks() {
    std::vector<std::thread> checks;
    {
        std::lock_guard lock(_mutex);
        // The threads are moved out and joined without the lock: a worker takes _mutex to record
        // its id, so joining under it would deadlock.
        checks = std::move(_checks);
        _checks.clear();
    }
    for (std::thread& check : checks)
        check.join();
}

std::thread::id LocalPush::LastAnswerThread() {
    std::lock_guard lock(_mutex);
    return _answerThread;
}

}  // namespace platform
