// The standard easing curves. An ease maps the linear progress t in [0, 1] of a tween to the
// eased progress; 0 maps to 0 and 1 to 1, overshooting curves (Back, Elastic) leave [0, 1]
// in between. Pure functions: any thread may call them.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Every tween without an ease of its own uses this one.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

using EaseFunction = float (*)(float t);

class Eases {
public:
    // The curve of a standard ease; never null.
    [[nodiscard]] static EaseFunction Function(Ease ease);
    [[nodiscard]] static float Evaluate(Ease ease, float t) { return Function(ease)(t); }
    // "OutQuad" for Ease::OutQuad; "" for a value outside the enum.
    [[nodiscard]] static const char* Name(Ease ease);
};

}  // namespace engine
