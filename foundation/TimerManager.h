// The app-wide host of timed work that must outlive any one screen: repeating count-down timers,
// delayed actions and routines started from code that has no component to run them on. Made on
// first use (Singleton), its object is kept across scene loads, and so is everything it runs.
// Each frame its object is named "TimerManager[n]", n the number of registered timers.
// Main thread only. After the manager is gone (app exit) starting or stopping timers and
// running routines do nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace krvo {

class TimerManager : public Singleton<TimerManager> {
public:
    static constexpr std::string_view NAME = "TimerManager";

    // A repeating count-down, owned by whoever made it; the manager only refers to it from its
    // start until it is stopped or restarted (or destroyed, which stops it). Its callback runs
    // at once when started, then after every period: with repeat N > 0 it runs N + 1 times
    // (CountDown N down to 0) and ends by itself; with repeat 0 or less until stopped.
    class Timer {
    public:
        using Callback = std::function<void(Timer&)>;

        explicit Timer(float duration = 0, int64_t repeat = 0, Callback callback = {});
        ~Timer();
        Timer(const Timer&) = delete;
        Timer& operator=(const Timer&) = delete;

        // Free for the owner's use.
        int32_t Id = 0;

        // Takes effect while running: the period from the next wait, the count from the next
        // end test.
        void Config(float duration, int64_t repeat);
        // Stops, registers the timer first in the manager's list and runs the callback once
        // before returning.
        void StartTimer();
        // Ends the run and unregisters the timer; in every case the current repeat becomes 0.
        void StopTimer();

        [[nodiscard]] int64_t CurrentRepeat() const { return _currentRepeat; }
        [[nodiscard]] int64_t Repeat() const { return _repeat; }
        [[nodiscard]] int64_t CountDown() const { return _repeat - _currentRepeat; }
        [[nodiscard]] bool IsAlive() const { return _repeat <= 0 || _currentRepeat < _repeat; }
        [[nodiscard]] float Duration() const { return _duration; }

    private:
        friend class TimerManager;
        // runToken is cleared when this run is stopped, restarted or the timer destroyed, so
        // the routine never touches the timer after its callback ended the run.
        static engine::Routine Run(Timer& timer, std::shared_ptr<bool> runToken);

        float _duration;
        int64_t _currentRepeat = 0;
        int64_t _repeat;
        Callback _callback;
        engine::RoutineHandle _timerCoroutine;
        engine::Ref<TimerManager> _host;  // set while registered
        std::shared_ptr<bool> _runToken;
    };

    [[nodiscard]] static std::unique_ptr<Timer> CreateTimer(Timer::Callback callback,
                                                            float duration = 1.0f,
                                                            int64_t repeat = 1);
    // Runs the routine on the manager; an empty handle when the manager is gone or the routine
    // ended within the call.
    static engine::RoutineHandle RunThread(engine::Routine routine);
    // Waits delay seconds of game time (0 or less: the next frame), then runs action once.
    static engine::RoutineHandle RunDelay(float delay, std::function<void()> action);
    static void StopAll();

    // Registered timers, newest first.
    [[nodiscard]] const std::vector<Timer*>& Timers() const { return _timers; }

protected:
    void OnFrame() override;

private:
    static engine::Routine DelayRoutine(float delay, std::function<void()> action);

    std::vector<Timer*> _timers;
};

}  // namespace krvo
