// The base of every tween: a timeline of `delay` seconds followed by `loops` cycles of
// `Duration()` seconds, moved by the tween manager (frame step 8) or by the sequence that
// holds it. Options are set by chaining right after creation; the start value of a property
// tween is read when its delay ends. Main thread only. The manager (or the owning sequence)
// owns every tween; callers keep a TweenHandle.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/tween/Ease.h"
#include "platform/engine/tween/TweenTarget.h"

namespace engine {

class Sequence;
class TweenManager;

enum class LoopType {
    Restart,      // every cycle runs from the start value to the end value
    Yoyo,         // odd cycles run backwards
    Incremental,  // every cycle moves on by (end - start); a sequence treats it as Restart
};

class Tween {
public:
    static constexpr int ENDLESS = -1;

    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Options. Negative delays count as 0; loops 0 counts as 1 and below -1 as endless.
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    Tween& SetEase(EaseFunction ease);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUnscaledTime(bool unscaled);
    Tween& SetId(std::string id);
    Tween& SetTarget(TweenTarget target);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    [[nodiscard]] uint64_t Serial() const { return _serial; }
    // One cycle, without the delay.
    [[nodiscard]] virtual float Duration() const { return _duration; }
    [[nodiscard]] float Delay() const { return _delay; }
    [[nodiscard]] int Loops() const { return _loops; }
    [[nodiscard]] LoopType GetLoopType() const { return _loopType; }
    [[nodiscard]] EaseFunction GetEase() const { return _ease; }
    [[nodiscard]] bool IsUnscaledTime() const { return _unscaled; }
    [[nodiscard]] const std::string& Id() const { return _id; }
    [[nodiscard]] const TweenTarget& Target() const { return _target; }
    // Delay plus every cycle; infinity for endless loops.
    [[nodiscard]] double TotalLength() const;
    // Seconds of its own timeline played so far, delay included.
    [[nodiscard]] double Elapsed() const { return _time; }
    [[nodiscard]] bool IsStarted() const { return _started; }
    [[nodiscard]] bool IsComplete() const { return _complete; }
    [[nodiscard]] bool IsKilled() const { return _killed; }
    [[nodiscard]] bool IsNested() const { return _parent != nullptr; }
    [[nodiscard]] int CompletedLoops() const;

    // Stops the tween. With `complete` it first jumps to its end (an endless tween to the end
    // of its current cycle) and runs OnComplete. Killing a tween inside a sequence is refused:
    // kill the sequence.
    void Kill(bool complete = false);
    // Plays again from the beginning (or from the end of the delay); the start value is read
    // again when the delay ends, OnStart does not run twice.
    void Restart(bool includeDelay = true);

    // Moves the playhead forward by `seconds`; returns what is left once the tween ended, so
    // that the next tween of a chain can use it.
    double Step(double seconds);
    // Puts the playhead at `time` (delay included), clamped to the timeline.
    void Goto(double time);

    // The live tween with this serial, or null.
    [[nodiscard]] static Tween* Find(uint64_t serial);
    // Number of tweens that are neither killed nor destroyed (for leak checks in tests).
    [[nodiscard]] static size_t LiveCount();

protected:
    explicit Tween(float duration);

    void SetDuration(float duration) { _duration = duration; }
    // Reads the start values (property tweens); called once when the delay first ends and
    // again after Restart.
    virtual void Startup() {}
    // Shows cycle `cycle` at `position` seconds into it (0..Duration()).
    virtual void Apply(int64_t cycle, double position) = 0;
    // Back to the state before the first cycle, for a restarting sequence.
    virtual void Rewind();
    // What Restart must undo besides the playhead (a sequence rewinds its children).
    virtual void ResetPlayback() {}
    virtual void MarkKilled();

private:
    friend class Sequence;
    friend class TweenManager;

    void Run(const std::function<void()>& callback);

    uint64_t _serial;
    float _duration;
    float _delay = 0.0f;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    EaseFunction _ease;
    bool _unscaled = false;
    std::string _id;
    TweenTarget _target;
    std::function<void()> _onStart;
    std::function<void()> _onUpdate;
    std::function<void()> _onComplete;

    double _time = 0.0;
    int64_t _cycle = 0;
    bool _started = false;
    bool _startCalled = false;
    bool _complete = false;
    bool _killed = false;
    Sequence* _parent = nullptr;
};

}  // namespace engine
