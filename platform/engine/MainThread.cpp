#include "platform/engine/MainThread.h"

#include <atomic>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "platform/engine/Log.h"

namespace engine {
namespace {

std::mutex& InboxLock() {
    static std::mutex lock;
    return lock;
}

std::deque<std::function<void()>>& Inbox() {
    static std::deque<std::function<void()>> inbox;
    return inbox;
}

std::atomic<std::thread::id>& Owner() {
    static std::atomic<std::thread::id> owner{std::this_thread::get_id()};
    return owner;
}

// Touch the owner during static initialisation, which runs on the thread that starts main().
[[maybe_unused]] const bool ownerBound = (Owner(), true);

}  // namespace

void MainThread::Post(std::function<void()> action) {
    if (!action) {
        return;
    }
    std::lock_guard guard(InboxLock());
    Inbox().push_back(std::move(action));
}

size_t MainThread::Drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard guard(InboxLock());
        batch.swap(Inbox());
    }
    size_t ran = 0;
    for (auto& action : batch) {
        ++ran;
        try {
            action();
        } catch (const std::exception& e) {
            Log::Error(std::string("Posted action failed: ") + e.what());
        } catch (...) {
            Log::Error("Posted action failed: unknown exception");
        }
    }
    return ran;
}

bool MainThread::IsMainThread() {
    return Owner().load() == std::this_thread::get_id();
}

void MainThread::BindToCurrentThread() {
    Owner().store(std::this_thread::get_id());
}

}  // namespace engine
