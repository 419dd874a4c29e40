// A stand-in for an animation controller: named states, each a clip of some length that loops
// or ends (then optionally moves on to a next state), triggers that move between states along
// transitions, and clip events that raise OnClipEvent with their name when the clip passes
// their time. Clips animate nothing themselves headless; their events and state are what the
// screens use. Advances with game time in the per-frame hook while enabled. Main thread only;
// the object owns it.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace engine {

struct AnimationEvent {
    float time = 0;  // seconds into the clip
    std::string name;
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds; 0 ends at once
    bool loop = false;
    std::vector<AnimationEvent> events;
    std::string next;  // entered when a clip that does not loop ends; empty: stay at its end
};

class Animator : public Component {
public:
    Event<std::string> OnClipEvent;

    // The first state added is the default one, entered at once.
    void AddState(AnimatorState state);
    // From `from` (empty: any state) to `to` when `trigger` is set.
    void AddTransition(std::string from, std::string trigger, std::string to);

    // Unknown states are logged and ignored.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    [[nodiscard]] bool HasState(std::string_view state) const;

    [[nodiscard]] const std::string& CurrentState() const { return _current; }
    // 0 at the clip's start, 1 at its end; loops keep counting up (1.5 = half the second pass).
    [[nodiscard]] float NormalizedTime() const;
    [[nodiscard]] float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    // Advances the clip by `seconds` (the per-frame hook does it with the frame's delta).
    void Advance(float seconds);

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    struct Transition {
        std::string from, trigger, to;
    };
    [[nodiscard]] const AnimatorState* Find(std::string_view name) const;
    void Enter(const AnimatorState& state, float time);
    void ApplyTriggers();
    void FireEvents(const AnimatorState& state, float from, float to);

    std::vector<AnimatorState> _states;
    std::vector<Transition> _transitions;
    std::set<std::string, std::less<>> _triggers;
    std::string _current;
    float _time = 0;  // seconds into the current state, loops included
    float _speed = 1.0f;
    bool _fresh = false;  // entered and not yet advanced
};

}  // namespace engine
