/*
 * Steps a clip clock through named states and reports the events it passes. Each step first lets
 * one pending trigger change the state, then moves the clock, fires the events in the span
 * covered, and for an ended clip enters the next state. Every change of state goes through Enter,
 * which sets name, time and fresh mark together. Listeners may change the state while events fire,
 * so the name is compared again before the time is written.
 */
#include "platform/engine/ui/Animator.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {

// More passes of a looping clip than this in one step fire their events only once.
constexpr int MAX_PASSES = 64;

}  // namespace

void Animator::AddState(AnimatorState state) {
    if (!std::isfinite(state.length) || state.length < 0) {
        state.length = 0;
    }
    _states.push_back(std::move(state));
    if (_current.empty()) {
        Enter(_states.front(), 0);
    }
}

void Animator::AddTransition(std::string from, std::string trigger, std::string to) {
    _transitions.push_back(Transition{std::move(from), std::move(trigger), std::move(to)});
}

const AnimatorState* Animator::Find(std::string_view name) const {
    for (const AnimatorState& state : _states) {
        if (state.name == name) {
            return &state;
        }
    }
    return nullptr;
}

bool Animator::HasState(std::string_view state) const {
    return Find(state) != nullptr;
}

void Animator::Play(std::string_view name, float normalizedTime) {
    const AnimatorState* state = Find(name);
    if (state == nullptr) {
        Log::Warning("Animator: no state '" + std::string(name) + "' on " + Object().Name());
        return;
    }
    // A normalized 0.25 in a 2 second clip starts at 0.5 seconds; a non-finite value starts at 0.
    Enter(*state, state->length * (std::isfinite(normalizedTime) ? normalizedTime : 0.0f));
}

void Animator::SetTrigger(std::string_view trigger) {
    _triggers.emplace(trigger);
}

void Animator::ResetTrigger(std::string_view trigger) {
    if (auto it = _triggers.find(trigger); it != _triggers.end()) {
        _triggers.erase(it);
    }
}

float Animator::NormalizedTime() const {
    const AnimatorState* state = Find(_current);
    if (state == nullptr) {
        return 0;
    }
    return state->length > 0 ? _time / state->length : 1.0f;
}

void Animator::Enter(const AnimatorState& state, float time) {
    _current = state.name;
    _time = std::max(0.0f, time);
    _fresh = true;
}

// Takes at most one transition per step, the earliest added that matches. Its trigger is used up
// only when the target state exists; otherwise it stays set and the search goes on.
void Animator::ApplyTriggers() {
    for (const Transition& t : _transitions) {
        if ((t.from.empty() || t.from == _current) && _triggers.count(t.trigger) != 0) {
            if (const AnimatorState* to = Find(t.to)) {
                _triggers.erase(_triggers.find(t.trigger));
                Enter(*to, 0);
                return;
            }
        }
    }
}

// The span is open at from and closed at to, so an event on the border of two steps fires once.
// Events fire in list order, not by time.
void Animator::FireEvents(const AnimatorState& state, float from, float to) {
    const std::string current = _current;
    for (const AnimationEvent& e : state.events) {
        if (e.time > from && e.time <= to) {
            OnClipEvent.Raise(e.name);
            if (_current != current) {
                return;  // a listener moved the animator on
            }
        }
    }
}

void Animator::OnEnable() {
    if (_current.empty() && !_states.empty()) {
        Enter(_states.front(), 0);
    }
}

void Animator::OnFrame() {
    Advance(Time::DeltaTime() * _speed);
}

void Animator::Advance(float seconds) {
    // Runs before the time check, so a step of zero, negative or NaN seconds can still change
    // state.
    ApplyTriggers();
    const AnimatorState* state = Find(_current);
    if (state == nullptr || !(seconds >= 0)) {
        return;
    }
    const float length = state->length;
    const float before = _time;
    // Events at the very time the state was entered fire with its first step.
    const float from = _fresh ? before - 1e-6f - (before == 0 ? 1.0f : 0.0f) : before;
    // Cleared before any event fires, so a state entered by a listener keeps its own mark.
    _fresh = false;
    float after = before + seconds;
    if (!state->loop) {
        // A clip that ends: events up to its end, then its next state (or stay at the end).
        after = std::min(after, length);
        FireEvents(*state, from, after);
        if (_current == state->name && after >= length && !state->next.empty()) {
            if (const AnimatorState* next = Find(state->next)) {
                Enter(*next, 0);
                return;
            }
        }
        if (_current == state->name) {
            _time = after;
        }
        return;
    }
    if (length <= 0) {
        return;
    }
    // Each pass of a looping clip fires its events; a huge step fires them once.
    const auto firstPass = static_cast<int64_t>(std::floor(before / length));
    const auto lastPass = static_cast<int64_t>(std::floor(after / length));
    // With length 2, a step from 1.5 to 4.5 covers passes 0 to 2 with spans 1.5 to 2, -1 to 2 and
    // -1 to 0.5. The -1 lets an event at time 0 fire in each later pass. Passes beyond the cap are
    // skipped, but _time still takes the whole step.
    for (int64_t pass = firstPass; pass <= lastPass && pass - firstPass < MAX_PASSES; ++pass) {
        const float start = static_cast<float>(pass) * length;
        const float passFrom = pass == firstPass ? from - start : -1.0f;
        const float to = pass == lastPass ? after - start : length;
        FireEvents(*state, passFrom, to);
        if (_current != state->name) {
            return;
        }
    }
    _time = after;
}

}  // namespace engine
