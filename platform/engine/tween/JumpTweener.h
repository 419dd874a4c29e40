// A move to an end position along `jumps` arcs of height `power` (negative bends downwards):
// the ease drives the whole path, arc included. Start read when the delay ends. Main thread
// only; owned like every tween.
#pragma once

#include <cmath>
#include <functional>

#include "platform/engine/Vector3.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/TweenPlugins.h"

namespace engine {

class JumpTweener final : public Tween {
public:
    JumpTweener(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                float power, int jumps, float duration)
        : Tween(duration),
          _getter(std::move(getter)),
          _setter(std::move(setter)),
          _end(end),
          _power(power),
          _jumps(jumps < 1 ? 1 : jumps) {}

protected:
    void Startup() override { _start = _getter ? _getter() : _end; }
    void Apply(int64_t cycle, double position) override {
        const double duration = Duration();
        float fraction = duration > 0 ? static_cast<float>(position / duration) : 1.0f;
        if (GetLoopType() == LoopType::Yoyo && cycle % 2 == 1) {
            fraction = 1.0f - fraction;
        }
        const float eased = GetEase()(fraction);
        Vector3 value = TweenPlugin<Vector3>::Evaluate(_start, _end, eased);
        const float arc = eased * static_cast<float>(_jumps);
        const float u = arc - std::floor(arc);
        if (eased > 0.0f && eased < 1.0f) {
            value.y += _power * 4.0f * u * (1.0f - u);
        }
        if (_setter) {
            _setter(value);
        }
    }

private:
    std::function<Vector3()> _getter;
    std::function<void(Vector3)> _setter;
    Vector3 _start;
    Vector3 _end;
    float _power;
    int _jumps;
};

}  // namespace engine
