// Delayed work of the card tables on the realtime server's thread, against a clock that the
// owner gives (the steady clock in the server, a stepped clock in tests). Nothing runs by itself:
// the owner calls RunDue, which runs every task whose time has come, in time order (tasks of the
// same time in the order scheduled), including tasks they schedule for a time already due.
// Server thread only; the scheduler owns its tasks.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace devserver {

class TableScheduler {
public:
    using Clock = std::function<int64_t()>;  // milliseconds, never going back
    using TaskId = uint64_t;

    explicit TableScheduler(Clock clock) : _clock(std::move(clock)) {}

    [[nodiscard]] int64_t NowMs() const { return _clock(); }
    // Runs work after delayMs (0 or less: at the next RunDue).
    TaskId After(int64_t delayMs, std::function<void()> work);
    // Forgets the task; an id already run or cancelled is ignored.
    void Cancel(TaskId id);
    void RunDue();
    [[nodiscard]] size_t Pending() const { return _tasks.size(); }

private:
    Clock _clock;
    // By (due time, id): the id keeps the scheduling order among equal times.
    std::map<std::pair<int64_t, TaskId>, std::function<void()>> _tasks;
    std::map<TaskId, int64_t> _dueOf;
    TaskId _nextId = 1;
};

// A manual clock for tests and benchmarks.
class SteppedClock {
public:
    [[nodiscard]] int64_t NowMs() const { return _now; }
    void Advance(int64_t ms) { _now += ms; }

private:
    int64_t _now = 0;
};

}  // namespace devserver
