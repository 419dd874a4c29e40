/*
 * Post puts actions from any thread into a locked inbox, and Drain takes them out in one batch and
 * runs them on the owner thread. The owner is a single atomic thread id, set during static
 * initialisation and replaced by BindToCurrentThread; the main-thread check compares against it
 * and ends in FailOffMainThread on a mismatch.
 */
#include "platform/engine/MainThread.h"

#include <execinfo.h>
#include <unistd.h>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/common_interface_defs.h>
#endif

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "platform/engine/GuardedCall.h"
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

// The first call decides the owner, so it has to come from the main thread.
std::atomic<std::thread::id>& Owner() {
    static std::atomic<std::thread::id> owner{std::this_thread::get_id()};
    return owner;
}

// Touch the owner during static initialisation, which runs on the thread that starts main().
[[maybe_unused]] const bool ownerBound = (Owner(), true);

}  // namespace

void MainThread::Post(std::function<void()> action) {
    // An empty function is dropped here; running it in Drain would throw std::bad_function_call.
    if (!action) {
        return;
    }
    std::lock_guard guard(InboxLock());
    Inbox().push_back(std::move(action));
}

size_t MainThread::PendingCount() {
    std::lock_guard guard(InboxLock());
    return Inbox().size();
}

size_t MainThread::Drain() {
    AssertMainThread();
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard guard(InboxLock());
        // The swap empties the inbox and frees the lock before any action runs, so an action may
        // call Post without deadlock and its new work waits for the next drain.
        batch.swap(Inbox());
    }
    size_t ran = 0;
    for (auto& action : batch) {
        // Counted before the call, so an action that throws still counts: three actions with one
        // failure return 3.
        ++ran;
        GuardedCall("Posted action failed", action);
    }
    return ran;
}

bool MainThread::IsMainThread() {
    return Owner().load() == std::this_thread::get_id();
}

void MainThread::BindToCurrentThread() {
    Owner().store(std::this_thread::get_id());
}

namespace detail {

void FailOffMainThread(std::source_location where) {
    std::ostringstream text;
    text << "Main-thread operation called from thread " << std::this_thread::get_id()
         << " (main thread " << Owner().load() << ") at " << where.file_name() << ":"
         << where.line() << " in " << where.function_name();
    Log::Error(text.str());
    // With the echo off, the error line reaches captures only, so it is printed here before the
    // abort.
    if (!Log::Echo()) {
        std::fprintf(stderr, "[E] %s\n", text.str().c_str());
    }
    // The caller's caller is often the real culprit (a Ref's operator-> names Ref.h).
#ifdef __SANITIZE_ADDRESS__
    __sanitizer_print_stack_trace();
#else
    void* frames[32];
    const int count = backtrace(frames, 32);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
#endif
    std::abort();
}

}  // namespace detail
}  // namespace engine
