/*
 * Runs the playback shared by all tweens. Step adds elapsed seconds and Goto turns the resulting
 * time into a cycle and a position, which the subclass shows in Apply; a sequence calls Goto on
 * its children directly. User callbacks may kill or restart the tween they belong to, so state is
 * checked again after they run. Live tweens are registered by serial number, and a TweenHandle
 * stores only that number, so it can outlive its tween.
 */
#include "platform/engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "platform/engine/Error.h"
#include "platform/engine/Log.h"
#include "platform/engine/tween/TweenHandle.h"

namespace engine {
namespace {

// Seconds of rounding error forgiven when time is compared with the delay or the end.
constexpr double SNAP = 1e-6;
// Keeps the cycle count well inside int64_t before the cast in Goto.
constexpr double MAX_CYCLES = 1e15;

// Starts at 1 because 0 marks an empty handle.
uint64_t g_nextSerial = 1;

// Serial -> live tween. Killed tweens leave it at once, so handles read empty at once, even
// while their owner keeps the object until it is safe to free.
std::unordered_map<uint64_t, Tween*>& Registry() {
    // Built on first use, so it exists even for a tween made during static initialisation.
    static std::unordered_map<uint64_t, Tween*> registry;
    return registry;
}

}  // namespace

Tween::Tween(float duration)
    : _serial(g_nextSerial++),
      _duration(std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f),
      _ease(Eases::Function(DEFAULT_EASE)) {
    Registry().emplace(_serial, this);
}

Tween::~Tween() {
    Registry().erase(_serial);
}

Tween* Tween::Find(uint64_t serial) {
    if (serial == 0) {
        return nullptr;
    }
    auto it = Registry().find(serial);
    return it != Registry().end() ? it->second : nullptr;
}

size_t Tween::LiveCount() {
    return Registry().size();
}

Tween& Tween::SetDelay(float seconds) {
    _delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    _ease = Eases::Function(ease);
    return *this;
}

Tween& Tween::SetEase(EaseFunction ease) {
    _ease = ease != nullptr ? ease : Eases::Function(DEFAULT_EASE);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (loops < 0 && _parent != nullptr) {
        throw Error("Tween: a tween inside a sequence cannot loop endlessly");
    }
    // Zero loops means one play, and anything below ENDLESS is raised to it.
    _loops = loops == 0 ? 1 : std::max(loops, ENDLESS);
    _loopType = type;
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    _unscaled = unscaled;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    _id = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(TweenTarget target) {
    _target = std::move(target);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    _onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    _onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    _onComplete = std::move(callback);
    return *this;
}

double Tween::TotalLength() const {
    if (_loops == ENDLESS) {
        return std::numeric_limits<double>::infinity();
    }
    // The delay counts once, not per loop: 0.5 s of delay and three loops of 2 s make 6.5.
    // Duration() is virtual, so a sequence supplies its own length.
    return static_cast<double>(_delay) + static_cast<double>(Duration()) * _loops;
}

int Tween::CompletedLoops() const {
    if (!_started) {
        return 0;
    }
    if (_complete) {
        return _loops;
    }
    const double duration = Duration();
    if (duration <= 0.0) {
        return 0;
    }
    // With a delay of 1, a duration of 2 and a time of 6, this gives 2. The cap comes before the
    // cast because an int cannot hold every possible count.
    return static_cast<int>(
        std::min<double>(std::floor((_time - _delay) / duration), std::numeric_limits<int>::max()));
}

void Tween::Run(const std::function<void()>& callback) {
    if (callback) {
        callback();
    }
}

// Returns the seconds left over after the end: a step of 0.5 with 0.2 to go returns 0.3.
double Tween::Step(double seconds) {
    // Written as a negated comparison so that NaN is refused along with negative values.
    if (_killed || !(seconds >= 0.0)) {
        return 0.0;
    }
    const double total = TotalLength();
    if (std::isinf(total)) {
        Goto(_time + seconds);
        return 0.0;
    }
    // Frame deltas summed in floating point miss the end by a rounding error; a tween that is
    // within a microsecond of its end ends in this step.
    const double left = std::max(0.0, total - _time);
    if (seconds + SNAP >= left) {
        // Goes to the exact total, not the summed time, so that Goto sees the end as reached.
        Goto(total);
        return std::max(0.0, seconds - left);
    }
    Goto(_time + seconds);
    return 0.0;
}

void Tween::Goto(double time) {
    if (_killed || !_target.IsAlive()) {
        return;
    }
    const double total = TotalLength();
    const double previous = _time;
    // clamp would let NaN through, so it is replaced by 0 first.
    _time = std::clamp(std::isnan(time) ? 0.0 : time, 0.0, total);
    if (_time + SNAP < _delay) {
        // Only a sequence playing backwards comes here after the start: show the start state.
        if (_started && previous + SNAP >= _delay) {
            _cycle = 0;
            Apply(0, 0.0);
        }
        _complete = false;
        return;
    }
    if (!_started) {
        _started = true;
        // Runs only once the delay is over, so the start value is the one current at that moment.
        Startup();
        if (!_startCalled) {
            // Restart does not clear this flag, so OnStart is not repeated on a replay. It is set
            // before the call in case the callback leads back here.
            _startCalled = true;
            Run(_onStart);
            if (_killed) {
                return;
            }
            if (!_started) {  // restarted by its own OnStart
                _started = true;
                Startup();
            }
            if (_time + SNAP < _delay) {
                return;
            }
        }
    }

    const double duration = Duration();
    const double played = std::max(0.0, _time - _delay);
    int64_t cycle = 0;
    double position = 0.0;
    if (duration <= 0.0) {
        // A tween without length goes straight to its last cycle, which decides the side a Yoyo
        // ends on.
        cycle = _loops == ENDLESS ? 0 : _loops - 1;
    } else {
        const double cycles = std::floor(played / duration);
        // The end belongs to the last cycle, not to one after it: three loops of 2 s at 6 s give
        // cycle 2, position 2. Testing the time as well covers a quotient rounded to just under
        // the loop count.
        if (_loops != ENDLESS && (cycles >= _loops || _time >= total)) {
            cycle = _loops - 1;
            position = duration;
        } else {
            cycle = static_cast<int64_t>(std::min(cycles, MAX_CYCLES));
            position = std::clamp(played - cycles * duration, 0.0, duration);
        }
    }
    _cycle = cycle;
    Apply(cycle, position);
    if (_killed) {
        return;
    }
    Run(_onUpdate);
    if (_killed) {
        return;
    }
    if (_time >= total) {
        // Completion is reported once per arrival; moving back before the end clears the flag and
        // allows it again.
        if (!_complete) {
            _complete = true;
            Run(_onComplete);
        }
    } else {
        _complete = false;
    }
}

void Tween::Kill(bool complete) {
    if (_killed) {
        return;
    }
    if (_parent != nullptr) {
        Log::Warning("Tween: a tween inside a sequence stops with its sequence; kill the sequence");
        return;
    }
    if (complete && _target.IsAlive()) {
        if (_loops != ENDLESS) {
            Goto(TotalLength());
        } else {
            Goto(static_cast<double>(_delay) +
                 static_cast<double>(CompletedLoops() + 1) * static_cast<double>(Duration()));
            // Goto cannot complete an endless tween, whose total is infinite, so OnComplete is run
            // here.
            if (!_killed && !_complete) {
                _complete = true;
                Run(_onComplete);
            }
        }
    }
    // Virtual, so a sequence passes the kill on to its children.
    MarkKilled();
}

void Tween::Restart(bool includeDelay) {
    if (_killed) {
        return;
    }
    if (_parent != nullptr) {
        Log::Warning("Tween: a tween inside a sequence restarts with its sequence");
        return;
    }
    ResetPlayback();
    // Without the delay, time starts right at its end, so the next step already plays.
    _time = includeDelay ? 0.0 : static_cast<double>(_delay);
    _cycle = 0;
    // Makes the next Goto call Startup again and read a fresh start value.
    _started = false;
    _complete = false;
}

// Unlike Restart, this keeps _started, so the next pass runs from the start value already read.
void Tween::Rewind() {
    if (_started) {
        _cycle = 0;
        Apply(0, 0.0);
    }
    _time = 0.0;
    _cycle = 0;
    _complete = false;
}

void Tween::MarkKilled() {
    _killed = true;
    Registry().erase(_serial);
}

// A killed tween gives serial 0, for which Find returns null.
TweenHandle::TweenHandle(Tween& tween) : _serial(tween.IsKilled() ? 0 : tween.Serial()) {}

Tween* TweenHandle::Get() const {
    return Tween::Find(_serial);
}

void TweenHandle::Kill(bool complete) const {
    if (Tween* tween = Get()) {
        tween->Kill(complete);
    }
}

}  // namespace engine
