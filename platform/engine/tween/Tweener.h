// A tween of one property read and written through a getter and a setter. The start value is
// read from the getter when the delay ends (and again after Restart); every step writes the
// interpolated value through the setter. Main thread only; owned like every tween.
#pragma once

#include <functional>
#include <utility>

#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/TweenPlugin.h"

namespace engine {

template <class T, class Plugin = TweenPlugin<T>>
class Tweener final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    Tweener(Getter getter, Setter setter, T end, float duration)
        : Tween(duration),
          _getter(std::move(getter)),
          _setter(std::move(setter)),
          _goal(end),
          _start(end),
          _end(end) {}

    // Meaningful once started.
    [[nodiscard]] const T& StartValue() const { return _start; }
    [[nodiscard]] const T& EndValue() const { return _end; }

protected:
    void Startup() override {
        _start = _getter ? _getter() : _goal;
        _end = _goal;
        if constexpr (requires { Plugin::Prepare(_start, _end); }) {
            Plugin::Prepare(_start, _end);
        }
    }

    void Apply(int64_t cycle, double position) override {
        if (!_setter) {
            return;
        }
        const double duration = Duration();
        float fraction = duration > 0.0 ? static_cast<float>(position / duration) : 1.0f;
        if (GetLoopType() == LoopType::Yoyo && cycle % 2 == 1) {
            fraction = 1.0f - fraction;
        }
        const float eased = GetEase()(fraction);
        if (GetLoopType() == LoopType::Incremental && cycle > 0) {
            _setter(Plugin::Evaluate(Plugin::Shift(_start, _end, cycle),
                                     Plugin::Shift(_start, _end, cycle + 1), eased));
        } else {
            _setter(Plugin::Evaluate(_start, _end, eased));
        }
    }

private:
    Getter _getter;
    Setter _setter;
    T _goal;
    T _start;
    T _end;
};

}  // namespace engine
