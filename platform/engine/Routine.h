// Timed routines: C++20 coroutines that a component runs across frames.
//
// A function returning Routine may `co_await` a Wait (Frame, Frames, Seconds, RealSeconds,
// EndOfFrame, FixedStep, Until) or another Routine, which then runs nested and resumes its caller
// when it ends. Component::StartRoutine runs it at once up to its first wait; the frame loop
// resumes it later. The component owns its routines: a routine ends when it finishes, when it is
// stopped, when its component is destroyed or when its object becomes inactive in the hierarchy.
// An exception escaping a routine is logged and ends only that routine. Main thread only.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

namespace detail {
struct RoutineState;
class RoutineScheduler;
}  // namespace detail

enum class WaitKind { Frames, Seconds, RealSeconds, EndOfFrame, FixedStep, Until };

// What a routine waits for; made by the Wait functions below.
struct WaitRequest {
    WaitKind kind = WaitKind::Frames;
    int64_t frames = 1;
    double seconds = 0;
    std::function<bool()> until;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        promise_type() { ++_liveFrames; }
        ~promise_type() { --_liveFrames; }
        promise_type(const promise_type&) = delete;
        promise_type& operator=(const promise_type&) = delete;

        detail::RoutineState* state = nullptr;
        std::coroutine_handle<> caller;  // set while running nested inside another routine
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    // Awaiting a routine runs it nested; its exception, if any, rethrows in the caller.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle caller) noexcept;
        void await_resume() const;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    NestedAwaiter operator co_await() && noexcept { return {_handle}; }
    [[nodiscard]] bool Valid() const { return static_cast<bool>(_handle); }
    // Coroutine frames alive in the process, for tests that check nothing leaks.
    [[nodiscard]] static size_t LiveFrames() { return _liveFrames; }

private:
    friend class detail::RoutineScheduler;
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle Release() { return std::exchange(_handle, {}); }

    Handle _handle;
    static inline size_t _liveFrames = 0;
};

// The awaitable that every Wait function returns.
struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine);
    void await_resume() const noexcept {}
};

struct Wait {
    // Resumes in the next frame, after the per-frame updates.
    static WaitAwaiter Frame() { return {{WaitKind::Frames, 1, 0, {}}}; }
    // Resumes n frames later (n < 1 counts as 1).
    static WaitAwaiter Frames(int64_t n) { return {{WaitKind::Frames, n < 1 ? 1 : n, 0, {}}}; }
    // Game time (scaled); the first frame at or after the time. s <= 0 waits one frame.
    static WaitAwaiter Seconds(double s) {
        return s <= 0 ? Frame() : WaitAwaiter{{WaitKind::Seconds, 1, s, {}}};
    }
    // Unscaled time; s <= 0 waits one frame.
    static WaitAwaiter RealSeconds(double s) {
        return s <= 0 ? Frame() : WaitAwaiter{{WaitKind::RealSeconds, 1, s, {}}};
    }
    // Resumes at the end of the current frame (of the next one when already past that point).
    static WaitAwaiter EndOfFrame() { return {{WaitKind::EndOfFrame, 1, 0, {}}}; }
    // Resumes after the next fixed step's updates.
    static WaitAwaiter FixedStep() { return {{WaitKind::FixedStep, 1, 0, {}}}; }
    // Tests the predicate once per frame, from the next frame on, until it holds.
    static WaitAwaiter Until(std::function<bool()> predicate) {
        return {{WaitKind::Until, 1, 0, std::move(predicate)}};
    }
};

// Names one started routine. Empty when the routine finished inside StartRoutine or could not
// start. Holding a handle keeps nothing alive.
class RoutineHandle {
public:
    RoutineHandle() = default;

    // True while the routine has neither finished nor been stopped.
    [[nodiscard]] bool IsRunning() const;
    explicit operator bool() const { return _id != 0; }
    [[nodiscard]] uint64_t Id() const { return _id; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;

private:
    friend class detail::RoutineScheduler;
    explicit RoutineHandle(uint64_t id) : _id(id) {}

    uint64_t _id = 0;
};

}  // namespace engine
