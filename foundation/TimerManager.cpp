/*
 * StartTimer enters the timer in the manager's list and starts Run as a routine on the manager;
 * Run then alternates callback and wait until the count is reached or the timer is stopped. Each
 * run has its own shared flag, which StopTimer clears, so a callback can stop, restart or destroy
 * the timer it was called for. RunThread and RunDelay put one-off routines on the same manager.
 */
#include "foundation/TimerManager.h"

#include <algorithm>
#include <string>

namespace krvo {

TimerManager::Timer::Timer(float duration, int64_t repeat, Callback callback)
    : _duration(duration), _repeat(repeat), _callback(std::move(callback)) {}

TimerManager::Timer::~Timer() {
    StopTimer();
}

void TimerManager::Timer::Config(float duration, int64_t repeat) {
    _duration = duration;
    _repeat = repeat;
}

void TimerManager::Timer::StartTimer() {
    StopTimer();
    TimerManager* manager = TimerManager::Instance();
    if (!manager) {
        return;
    }
    manager->_timers.insert(manager->_timers.begin(), this);
    _host = manager;
    // The local copy keeps the flag readable after StartRoutine returns, even when the callback
    // has destroyed this timer and its members.
    const auto runToken = std::make_shared<bool>(true);
    _runToken = runToken;
    const engine::RoutineHandle handle = manager->StartRoutine(Run(*this, runToken));
    // The first callback ran inside that call and may have stopped, restarted or destroyed
    // this timer.
    if (*runToken) {
        _timerCoroutine = handle;
    }
}

void TimerManager::Timer::StopTimer() {
    if (_runToken) {
        *_runToken = false;
        _runToken.reset();
    }
    if (TimerManager* manager = _host.Get()) {
        if (_timerCoroutine) {
            manager->StopRoutine(_timerCoroutine);
        }
        std::erase(manager->_timers, this);
    }
    _host.Reset();
    _currentRepeat = 0;
}

engine::Routine TimerManager::Timer::Run(Timer& timer, std::shared_ptr<bool> runToken) {
    for (;;) {
        if (timer._callback) {
            // A copy: the callback may destroy the timer, and with it the stored function.
            const Callback callback = timer._callback;
            callback(timer);
            // Only the flag may be read before this test passes, since timer can refer to a
            // destroyed object here.
            if (!*runToken) {
                co_return;
            }
        }
        // With repeat 2 the callback sees CurrentRepeat 0, 1 and 2, and this test ends the routine
        // after the third call. The timer stays in the manager's list until StopTimer.
        if (timer._repeat > 0 && timer._currentRepeat >= timer._repeat) {
            co_return;
        }
        co_await engine::Wait::Seconds(timer._duration);
        ++timer._currentRepeat;
    }
}

std::unique_ptr<TimerManager::Timer> TimerManager::CreateTimer(Timer::Callback callback,
                                                               float duration, int64_t repeat) {
    return std::make_unique<Timer>(duration, repeat, std::move(callback));
}

engine::RoutineHandle TimerManager::RunThread(engine::Routine routine) {
    TimerManager* manager = Instance();
    return manager ? manager->StartRoutine(std::move(routine)) : engine::RoutineHandle{};
}

engine::RoutineHandle TimerManager::RunDelay(float delay, std::function<void()> action) {
    return RunThread(DelayRoutine(delay, std::move(action)));
}

// Both parameters are taken by value so that they live in the coroutine across the wait; a
// reference would dangle once RunDelay had returned.
engine::Routine TimerManager::DelayRoutine(float delay, std::function<void()> action) {
    co_await engine::Wait::Seconds(delay);
    if (action) {
        action();
    }
}

void TimerManager::StopAll() {
    TimerManager* manager = Instance();
    if (!manager) {
        return;
    }
    // Each StopTimer erases from _timers, so the loop walks a copy.
    const std::vector<Timer*> timers = manager->_timers;
    for (Timer* timer : timers) {
        timer->StopTimer();
    }
}

void TimerManager::OnFrame() {
    Object().SetName(std::string(NAME) + "[" + std::to_string(_timers.size()) + "]");
}

}  // namespace krvo
