/*
 * Drives coroutines across frames by keeping a RoutineState for each started one and resuming its
 * innermost waiting coroutine. Start takes over the frame, links promise and state, and resumes at
 * once; a Wait reaches Suspend through that link, which records when the routine is due. The frame
 * points scan the states in start order through ResumeWhere and resume those that are due. Ending
 * has two stages: End marks the state and frees frames that are not executing, and Compact drops
 * the state once no scan or routine is on the stack.
 */
#include "platform/engine/Routine.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace engine {
// ---- Routine ----

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) {
            _handle.destroy();
        }
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) {
        _handle.destroy();
    }
}

// A nested routine that ends hands control straight to its caller, without passing through the
// scheduler. A root has no caller, so the no-op handle returns control to Resume. The finished
// frame stays suspended, which lets await_resume read its error and Resume test done().
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    if (auto caller = finished.promise().caller) {
        return caller;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle caller) noexcept {
    detail::RoutineState* state = caller.promise().state;
    if (!state || state->ended) {
        return std::noop_coroutine();  // stopped: stay suspended until the frame is destroyed
    }
    // The child shares the root's state, so a wait at any depth is recorded in one place, with
    // leaf naming the coroutine to resume.
    child.promise().state = state;
    child.promise().caller = caller;
    state->leaf = child;
    return child;
}

// An exception climbs one level per await: if the caller does not catch it, it lands in the
// caller's own promise, and Resume logs what reaches the root.
void Routine::NestedAwaiter::await_resume() const {
    if (child && child.promise().error) {
        std::rethrow_exception(child.promise().error);
    }
}

void WaitAwaiter::await_suspend(Routine::Handle routine) {
    if (detail::RoutineState* state = routine.promise().state) {
        state->scheduler->Suspend(*state, routine, std::move(request));
    }
}

bool RoutineHandle::IsRunning() const {
    const Engine* engine = Engine::Current();
    return _id != 0 && engine && engine->_routines.IsRunning(*this);
}

// ---- Scheduler ----

namespace detail {

RoutineScheduler::~RoutineScheduler() {
    EndAll();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) {
        return {};
    }
    // The body has not begun here, since a Routine starts suspended; on this return the
    // parameter's destructor frees the frame without running any of it.
    if (owner._destroyed || !owner._object->ActiveInHierarchy()) {
        Log::Error("StartRoutine: " + owner.TypeName() + " on '" + owner._object->Name() + "' is " +
                   (owner._destroyed ? "destroyed" : "inactive"));
        return {};
    }
    auto created = std::make_unique<RoutineState>();
    RoutineState& state = *created;
    state.id = _nextId++;
    state.scheduler = this;
    state.owner = &owner;
    state.root = routine.Release();
    state.leaf = state.root;
    // Must precede Resume, because the first co_await looks for the state in the promise.
    state.root.promise().state = &state;
    _states.push_back(std::move(created));
    owner._routines.push_back(&state);
    Resume(state);
    return state.ended ? RoutineHandle{} : RoutineHandle{state.id};
}

// Binary search works because ids only grow, states are appended and Compact keeps their order. Id
// 0, the empty handle, is not found, as ids start at 1.
RoutineState* RoutineScheduler::Find(uint64_t id) const {
    auto it = std::lower_bound(
        _states.begin(), _states.end(), id,
        [](const std::unique_ptr<RoutineState>& s, uint64_t v) { return s->id < v; });
    return it != _states.end() && (*it)->id == id ? it->get() : nullptr;
}

void RoutineScheduler::Stop(Component& owner, RoutineHandle handle) {
    RoutineState* state = Find(handle.Id());
    if (state && !state->ended && state->owner == &owner) {
        End(*state);
    }
}

void RoutineScheduler::StopAll(Component& owner) {
    // A copy, because End erases from the owner's list. The states themselves stay in _states
    // after End.
    const std::vector<RoutineState*> routines = owner._routines;
    for (RoutineState* state : routines) {
        End(*state);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const RoutineState* state = Find(handle.Id());
    return state && !state->ended;
}

size_t RoutineScheduler::RunningCount() const {
    return _states.size() - _endedCount;
}

void RoutineScheduler::Suspend(RoutineState& state, std::coroutine_handle<> leaf,
                               WaitRequest request) {
    const Engine* engine = Engine::Current();
    const int64_t frame = Time::FrameCount();
    state.leaf = leaf;
    state.wait = std::move(request);
    // In frame 10, Frames(3) gives 13 and the other kinds give 11, so a routine that waits again
    // during ResumeAfterFrame is not due again in that frame.
    state.minFrame = frame + (state.wait.kind == WaitKind::Frames ? state.wait.frames : 1);
    switch (state.wait.kind) {
        case WaitKind::Seconds:
            state.dueTime = Time::DueTime(Time::GameTime(), state.wait.seconds);
            break;
        case WaitKind::RealSeconds:
            state.dueTime = Time::DueTime(Time::UnscaledTime(), state.wait.seconds);
            break;
        case WaitKind::EndOfFrame: {
            const int step = engine ? engine->CurrentStep() : 0;
            // Steps 1 to 10 still have this frame's end ahead of them; otherwise the wait moves
            // on. In frame 10 it is due at 10 when made in step 7, but at 11 when made in step 11.
            state.dueEndOfFrame = (step >= 1 && step < 11) ? frame : frame + 1;
            break;
        }
        case WaitKind::FixedStep:
            state.dueFixedStep = (engine ? engine->_time.fixedStepCount : 0) + 1;
            break;
        case WaitKind::Frames:
        case WaitKind::Until:
            break;
    }
}

bool RoutineScheduler::OwnerGone(const RoutineState& state) const {
    return state.owner->_destroyed || !state.owner->_object->ActiveInHierarchy();
}

void RoutineScheduler::Resume(RoutineState& state) {
    state.running = true;
    ++_runningDepth;
    // Returns when a coroutine suspends with nothing to hand control to. The state is a separate
    // heap object, so the reference holds even if the body starts routines and _states
    // reallocates. Meanwhile the running flag tells End to leave the frames alone.
    state.leaf.resume();
    --_runningDepth;
    state.running = false;
    if (state.ended) {
        // Stopped from inside while it ran; its frames can go now that it is suspended.
        if (auto root = std::exchange(state.root, {})) {
            root.destroy();
        }
        return;
    }
    // done() and the stored error are read from the root's frame, so End, which frees it, comes
    // last.
    if (state.root.done()) {
        if (const std::exception_ptr error = state.root.promise().error) {
            std::string what = "unknown exception";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            Log::Error("Routine of " + state.owner->TypeName() + " on '" +
                       state.owner->_object->Name() + "' failed: " + what);
        }
        End(state);
    } else if (OwnerGone(state)) {
        // The body may have switched off or destroyed its own owner before it waited.
        End(state);
    }
}

void RoutineScheduler::End(RoutineState& state) {
    if (state.ended) {
        return;
    }
    // Set before the frames are destroyed, so that a destructor in them which ends this routine
    // again returns at the top.
    state.ended = true;
    ++_endedCount;
    // The wait (a condition may be running right now) goes with the state when it is compacted.
    std::erase(state.owner->_routines, &state);
    // A coroutine must not be destroyed while it executes, so for a running one Resume does it
    // after control comes back.
    if (!state.running) {
        if (auto root = std::exchange(state.root, {})) {
            root.destroy();
        }
    }
}

void RoutineScheduler::Compact() {
    std::erase_if(_states,
                  [](const std::unique_ptr<RoutineState>& s) { return s->ended && !s->running; });
    _endedCount = 0;
    for (const auto& s : _states) {
        if (s->ended) {
            ++_endedCount;
        }
    }
}

// Makes one pass, resuming the states that ready accepts and ending those whose owner is gone. It
// goes by index because a resumed routine may start others and reallocate _states.
template <class Ready>
void RoutineScheduler::ResumeWhere(Ready ready) {
    ++_iterating;
    const size_t count = _states.size();  // routines started meanwhile wait for the next point
    for (size_t i = 0; i < count; ++i) {
        RoutineState& state = *_states[i];
        if (state.ended || state.running) {
            continue;
        }
        if (OwnerGone(state)) {
            End(state);
            continue;
        }
        if (ready(state)) {
            Resume(state);
        }
    }
    --_iterating;
    // Removing states would shift the indices of an outer pass or free a state that Resume still
    // uses, so compaction waits for the outermost level.
    if (_iterating == 0 && _runningDepth == 0 && _endedCount > 0) {
        Compact();
    }
}

void RoutineScheduler::ResumeAfterFixedStep(int64_t fixedStepCount) {
    ResumeWhere([&](const RoutineState& s) {
        return s.wait.kind == WaitKind::FixedStep && fixedStepCount >= s.dueFixedStep;
    });
}

void RoutineScheduler::ResumeAfterFrame() {
    // Read once, so that the whole pass judges by the same frame and times.
    const int64_t frame = Time::FrameCount();
    const double gameTime = Time::GameTime();
    const double unscaledTime = Time::UnscaledTime();
    ResumeWhere([&](RoutineState& s) {
        if (frame < s.minFrame) {
            return false;
        }
        switch (s.wait.kind) {
            case WaitKind::Frames:
                return true;
            case WaitKind::Seconds:
                return gameTime >= s.dueTime;
            case WaitKind::RealSeconds:
                return unscaledTime >= s.dueTime;
            case WaitKind::Until:
                try {
                    // An empty predicate counts as true.
                    return !s.wait.until || s.wait.until();
                } catch (const std::exception& e) {
                    Log::Error("Routine of " + s.owner->TypeName() + " on '" +
                               s.owner->_object->Name() + "' failed: " + e.what());
                    // End has destroyed the frames, so the false below is needed to keep
                    // ResumeWhere from resuming them.
                    End(s);
                    return false;
                }
            case WaitKind::EndOfFrame:
            case WaitKind::FixedStep:
                return false;
        }
        return false;
    });
}

void RoutineScheduler::ResumeAtEndOfFrame(int64_t frame) {
    ResumeWhere([&](const RoutineState& s) {
        return s.wait.kind == WaitKind::EndOfFrame && frame >= s.dueEndOfFrame;
    });
}

void RoutineScheduler::EndAll() {
    for (const auto& state : _states) {
        if (!state->ended) {
            End(*state);
        }
    }
    // When this is called from inside a routine, Resume further up the stack still uses its state,
    // so the list stays and Resume frees the running frame.
    if (_runningDepth == 0) {
        _states.clear();
        _endedCount = 0;
    }
}

}  // namespace detail
}  // namespace engine
