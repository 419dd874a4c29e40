// Durations of the UI effects, in seconds. Compile-time constants; any thread.
#pragma once

namespace krvo {

struct EffectConfig {
    static constexpr float FAST_TIME = 0.25f;
    static constexpr float NORMAL_TIME = 0.35f;
    static constexpr float SLOW_TIME = 0.45f;
};

}  // namespace krvo
