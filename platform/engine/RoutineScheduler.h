// The engine's list of running routines, in start order, and the points of the frame where they
// resume. Owned by Engine; components reach it through Engine::Current(). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Routine.h"

namespace engine {

class Component;

namespace detail {

struct RoutineState {
    uint64_t id = 0;
    class RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> leaf;  // the innermost nested routine, the one that is waiting
    WaitRequest wait;
    int64_t minFrame = 0;       // never resumes before this frame (all waits but the two below)
    double dueTime = 0;         // game or unscaled time, for the two kinds of seconds
    int64_t dueEndOfFrame = 0;  // frame whose end-of-frame point resumes it
    int64_t dueFixedStep = 0;   // fixed step count that resumes it
    bool running = false;
    bool stopped = false;
    bool ended = false;
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    // Stops one routine of the owner; a routine of another component is left alone.
    void Stop(Component& owner, RoutineHandle handle);
    void StopAll(Component& owner);
    [[nodiscard]] bool IsRunning(RoutineHandle handle) const;
    [[nodiscard]] size_t RunningCount() const;
    [[nodiscard]] bool InsideRoutine() const { return _runningDepth > 0; }

    // Called by a Wait awaiter when the routine suspends.
    void Suspend(RoutineState& state, std::coroutine_handle<> leaf, WaitRequest request);

    // Frame points (steps 4, 7 and 11 of the frame).
    void ResumeAfterFixedStep(int64_t fixedStepCount);
    void ResumeAfterFrame();
    void ResumeAtEndOfFrame(int64_t frame);

    // Ends every routine and destroys its frames; used when the engine shuts down.
    void EndAll();

private:
    void Resume(RoutineState& state);
    void End(RoutineState& state);
    bool OwnerGone(const RoutineState& state) const;
    RoutineState* Find(uint64_t id) const;
    void Compact();
    template <class Ready>
    void ResumeWhere(Ready ready);

    std::vector<std::unique_ptr<RoutineState>> _states;  // start order, ids ascending
    // Process-wide, so that a handle kept from an earlier Engine never names a later routine.
    static inline uint64_t _nextId = 1;
    int _iterating = 0;
    int _runningDepth = 0;
    size_t _endedCount = 0;
};

}  // namespace detail
}  // namespace engine
