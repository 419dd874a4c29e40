// The inbox through which other threads hand work to the main thread.
// Post from any thread; Drain only on the main thread (the frame loop calls it once a frame).
#pragma once

#include <cstddef>
#include <functional>

namespace engine {

class MainThread {
public:
    // Queues an action; actions run in post order.
    static void Post(std::function<void()> action);
    // Runs every action posted before the call; those posted meanwhile wait for the next
    // drain. An action that throws is logged and the others still run. Returns the count run.
    static size_t Drain();
    [[nodiscard]] static bool IsMainThread();
    // The main thread is the one that started the process unless this rebinds it.
    static void BindToCurrentThread();
};

}  // namespace engine
