// The inbox through which other threads hand work to the main thread, and the debug-build
// check that an operation promised to the main thread runs there.
// Post from any thread; Drain only on the main thread (the frame loop calls it once a frame).
#pragma once

#include <cstddef>
#include <functional>
#include <source_location>

namespace engine {

class MainThread {
public:
    // Queues an action; actions run in post order.
    static void Post(std::function<void()> action);
    // Runs every action posted before the call; those posted meanwhile wait for the next
    // drain. An action that throws is logged and the others still run. Returns the count run.
    static size_t Drain();
    // Actions posted and not yet drained; any thread.
    [[nodiscard]] static size_t PendingCount();
    [[nodiscard]] static bool IsMainThread();
    // The main thread is the one that started the process unless this rebinds it (the Engine
    // rebinds it to the thread that constructs it).
    static void BindToCurrentThread();
};

namespace detail {
[[noreturn]] void FailOffMainThread(std::source_location where);
}  // namespace detail

// Debug builds: off the main thread, logs the caller's file and line, the thread and a stack,
// then aborts. Release builds: nothing.
#ifdef NDEBUG
inline void AssertMainThread(std::source_location = std::source_location::current()) {}
#else
inline void AssertMainThread(std::source_location where = std::source_location::current()) {
    if (!MainThread::IsMainThread()) {
        detail::FailOffMainThread(where);
    }
}
#endif

}  // namespace engine
