/*
 * Implements the easing curves as stateless functions and finds them by enum value in one constant
 * table. Callers get a plain function pointer from Eases::Function, so a tween can look its curve
 * up once and then call it directly. In curves start slowly, Out curves are their mirror image,
 * and InOut curves join a half-size copy of each at t = 0.5. Most formulas expect t in [0, 1] and
 * do not clamp it.
 */
#include "platform/engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
// Sets how far the Back curves overshoot: InBack dips to about -0.1 near t = 0.42.
constexpr float BACK = 1.70158f;
// InOutBack halves its height, so the larger constant brings the dip back to about 0.1.
constexpr float BACK_IN_OUT = BACK * 1.525f;

float Linear(float t) {
    return t;
}
float InSine(float t) {
    return 1.0f - std::cos(t * PI / 2.0f);
}
float OutSine(float t) {
    return std::sin(t * PI / 2.0f);
}
float InOutSine(float t) {
    return -(std::cos(PI * t) - 1.0f) / 2.0f;
}
float InQuad(float t) {
    return t * t;
}
float OutQuad(float t) {
    return t * (2.0f - t);
}
float InOutQuad(float t) {
    // The first half is InQuad at double speed and half height, (2t)^2 / 2; the second is its
    // mirror. Both give 0.5 at t = 0.5, and t = 0.75 gives 0.875. The cubic, quartic and quintic
    // versions follow the same pattern, hence their factors 4, 8 and 16.
    return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
}
float InCubic(float t) {
    return t * t * t;
}
float OutCubic(float t) {
    return 1.0f - std::pow(1.0f - t, 3.0f);
}
float InOutCubic(float t) {
    return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
}
float InQuart(float t) {
    return t * t * t * t;
}
float OutQuart(float t) {
    return 1.0f - std::pow(1.0f - t, 4.0f);
}
float InOutQuart(float t) {
    return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
}
float InQuint(float t) {
    return t * t * t * t * t;
}
float OutQuint(float t) {
    return 1.0f - std::pow(1.0f - t, 5.0f);
}
float InOutQuint(float t) {
    return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) / 2.0f;
}
// The exponential curves are pinned at both ends: the formula alone misses 0 and 1 by 2^-10.
float InExpo(float t) {
    return t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : std::pow(2.0f, 10.0f * t - 10.0f));
}
float OutExpo(float t) {
    return t >= 1.0f ? 1.0f : (t <= 0.0f ? 0.0f : 1.0f - std::pow(2.0f, -10.0f * t));
}
float InOutExpo(float t) {
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                    : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
}
float InCirc(float t) {
    // The max keeps a t beyond 1 from reaching sqrt as a negative number and giving NaN.
    return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
}
float OutCirc(float t) {
    return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
}
float InOutCirc(float t) {
    return t < 0.5f
               ? (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t))) / 2.0f
               : (std::sqrt(std::max(0.0f, 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f))) + 1.0f) / 2.0f;
}
float InElastic(float t) {
    // The formula alone gives about -0.0005 at t = 0, so the ends are pinned.
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    // A sine that repeats every 0.3 of the tween, under an envelope that doubles with each 0.1 of
    // t.
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * PI / 3.0f));
}
float OutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * PI / 3.0f)) + 1.0f;
}
float InOutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    // The wave repeats every 0.225 of the tween. At t = 0.5 its angle is -90 degrees, so both
    // branches give 0.5 and the halves join.
    constexpr float c = 2.0f * PI / 4.5f;
    return t < 0.5f
               ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f
               : std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c) / 2.0f +
                     1.0f;
}
float InBack(float t) {
    return (BACK + 1.0f) * t * t * t - BACK * t * t;
}
float OutBack(float t) {
    // u runs from -1 to 0, which turns InBack around to overshoot 1 before settling.
    const float u = t - 1.0f;
    return 1.0f + (BACK + 1.0f) * u * u * u + BACK * u * u;
}
float InOutBack(float t) {
    return t < 0.5f
               ? (std::pow(2.0f * t, 2.0f) * ((BACK_IN_OUT + 1.0f) * 2.0f * t - BACK_IN_OUT)) / 2.0f
               : (std::pow(2.0f * t - 2.0f, 2.0f) *
                      ((BACK_IN_OUT + 1.0f) * (t * 2.0f - 2.0f) + BACK_IN_OUT) +
                  2.0f) /
                     2.0f;
}
// Four parabolas of equal steepness. n is d squared, so the first reaches 1 exactly at t = 1/d.
// Each later piece is centred on its own span and touches 1 at both ends, with low points at 0.75,
// 0.9375 and 0.984375.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t) {
    // Flips OutBounce in both time and value, so the bounces come first.
    return 1.0f - OutBounce(1.0f - t);
}
float InOutBounce(float t) {
    return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                    : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
}

struct Entry {
    Ease ease;
    EaseFunction function;
    const char* name;
};

// Rows are matched by their enum value, not by position, so their order is free. An Ease without a
// row would silently get the default curve and an empty name.
constexpr Entry TABLE[] = {
    {Ease::Linear, Linear, "Linear"},
    {Ease::InSine, InSine, "InSine"},
    {Ease::OutSine, OutSine, "OutSine"},
    {Ease::InOutSine, InOutSine, "InOutSine"},
    {Ease::InQuad, InQuad, "InQuad"},
    {Ease::OutQuad, OutQuad, "OutQuad"},
    {Ease::InOutQuad, InOutQuad, "InOutQuad"},
    {Ease::InCubic, InCubic, "InCubic"},
    {Ease::OutCubic, OutCubic, "OutCubic"},
    {Ease::InOutCubic, InOutCubic, "InOutCubic"},
    {Ease::InQuart, InQuart, "InQuart"},
    {Ease::OutQuart, OutQuart, "OutQuart"},
    {Ease::InOutQuart, InOutQuart, "InOutQuart"},
    {Ease::InQuint, InQuint, "InQuint"},
    {Ease::OutQuint, OutQuint, "OutQuint"},
    {Ease::InOutQuint, InOutQuint, "InOutQuint"},
    {Ease::InExpo, InExpo, "InExpo"},
    {Ease::OutExpo, OutExpo, "OutExpo"},
    {Ease::InOutExpo, InOutExpo, "InOutExpo"},
    {Ease::InCirc, InCirc, "InCirc"},
    {Ease::OutCirc, OutCirc, "OutCirc"},
    {Ease::InOutCirc, InOutCirc, "InOutCirc"},
    {Ease::InElastic, InElastic, "InElastic"},
    {Ease::OutElastic, OutElastic, "OutElastic"},
    {Ease::InOutElastic, InOutElastic, "InOutElastic"},
    {Ease::InBack, InBack, "InBack"},
    {Ease::OutBack, OutBack, "OutBack"},
    {Ease::InOutBack, InOutBack, "InOutBack"},
    {Ease::InBounce, InBounce, "InBounce"},
    {Ease::OutBounce, OutBounce, "OutBounce"},
    {Ease::InOutBounce, InOutBounce, "InOutBounce"},
};

const Entry* Find(Ease ease) {
    for (const Entry& entry : TABLE) {
        if (entry.ease == ease) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

EaseFunction Eases::Function(Ease ease) {
    const Entry* entry = Find(ease);
    // The second lookup is dereferenced unchecked, so DEFAULT_EASE must keep its row in TABLE.
    return entry != nullptr ? entry->function : Find(DEFAULT_EASE)->function;
}

const char* Eases::Name(Ease ease) {
    const Entry* entry = Find(ease);
    return entry != nullptr ? entry->name : "";
}

}  // namespace engine
