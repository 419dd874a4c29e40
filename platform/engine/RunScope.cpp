/*
 * Keeps two process-wide lists of reset callbacks and runs them when an engine run ends. Once-only
 * resets are consumed in rounds, latest first, and those registered during a round run in the next
 * one. The every-run resets follow in registration order and stay listed.
 */
#include "platform/engine/RunScope.h"

#include <string>
#include <vector>

#include "platform/engine/GuardedCall.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"

namespace engine {
namespace {

// A function-local static is built on first use, so registering works during static initialisation
// in whatever order files are initialised.
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

// Guarded by nothing: registered during static initialisation, run on the main thread.
std::vector<std::function<void()>>& EveryEndResets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

// A reset that keeps registering new state would never let the run end.
constexpr int kMaxEndRounds = 16;

}  // namespace

void RunScope::AtEnd(std::function<void()> reset) {
    AssertMainThread();
    Resets().push_back(std::move(reset));
}

void RunScope::AtEveryEnd(std::function<void()> reset) {
    EveryEndResets().push_back(std::move(reset));
}

void RunScope::End() {
    AssertMainThread();
    for (int round = 0; round < kMaxEndRounds && !Resets().empty(); ++round) {
        std::vector<std::function<void()>> ending = std::move(Resets());
        // A moved-from vector has unspecified contents, so it is cleared before resets register
        // into it again. With A then B registered, B runs first; if A registers C, C runs in round
        // two.
        Resets().clear();
        while (!ending.empty()) {
            std::function<void()> reset = std::move(ending.back());
            ending.pop_back();
            GuardedCall("A run's reset failed", reset);
        }
    }
    for (const std::function<void()>& reset : EveryEndResets()) {
        GuardedCall("A run's reset failed", reset);
    }
    if (!Resets().empty()) {
        Log::Error("[RunScope] resets kept registering new state; " +
                   std::to_string(Resets().size()) + " left for the next run");
    }
}

size_t RunScope::PendingCount() {
    return Resets().size();
}

}  // namespace engine
