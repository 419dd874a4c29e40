/*
 * Checks the easing curves as plain functions of a time from 0 to 1, without an engine or a tween
 * manager. The tests call Eases::Evaluate directly and compare end points, half-way points,
 * hand-computed values and the symmetry between In and Out variants. The loops put the curve's
 * name in a SCOPED_TRACE, because a bare number in a failure would not say which curve broke.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/tween/Ease.h"

namespace engine {
namespace {

// Kept by hand: a curve added to Ease gets its end points checked once it is listed here too.
constexpr Ease ALL[] = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,  Ease::InQuad,
    Ease::OutQuad,     Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,   Ease::InOutCubic,
    Ease::InQuart,     Ease::OutQuart,  Ease::InOutQuart, Ease::InQuint,    Ease::OutQuint,
    Ease::InOutQuint,  Ease::InExpo,    Ease::OutExpo,    Ease::InOutExpo,  Ease::InCirc,
    Ease::OutCirc,     Ease::InOutCirc, Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic,
    Ease::InBack,      Ease::OutBack,   Ease::InOutBack,  Ease::InBounce,   Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(TweenEase, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (Ease ease : ALL) {
        SCOPED_TRACE(Eases::Name(ease));
        // Exact equality, not a tolerance: a formula that gives 0.9999999 at time 1 fails, since a
        // finished tween has to land on its end value.
        EXPECT_EQ(Eases::Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Eases::Evaluate(ease, 1.0f), 1.0f);
    }
}

TEST(TweenEase, InOutCurvesPassTheMiddleAtHalfTime) {
    for (Ease ease :
         {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
          Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutBounce}) {
        SCOPED_TRACE(Eases::Name(ease));
        EXPECT_NEAR(Eases::Evaluate(ease, 0.5f), 0.5f, 1e-5f);
    }
}

struct Point {
    Ease ease;
    float t;
    float expected;
};

TEST(TweenEase, KnownValues) {
    // Worked by hand: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and OutCubic at 0.5 is 1 -
    // 0.125 = 0.875.
    const Point points[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(3.14159265f / 4.0f)},
        {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(Eases::Name(p.ease));
        EXPECT_NEAR(Eases::Evaluate(p.ease, p.t), p.expected, 1e-6f);
    }
}

TEST(TweenEase, InAndOutCurvesMirrorEachOther) {
    const std::pair<Ease, Ease> pairs[] = {
        {Ease::InQuad, Ease::OutQuad},   {Ease::InCubic, Ease::OutCubic},
        {Ease::InSine, Ease::OutSine},   {Ease::InCirc, Ease::OutCirc},
        {Ease::InBack, Ease::OutBack},   {Ease::InBounce, Ease::OutBounce},
        {Ease::InQuart, Ease::OutQuart}, {Ease::InQuint, Ease::OutQuint},
    };
    for (auto [in, out] : pairs) {
        SCOPED_TRACE(Eases::Name(in));
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            // For InQuad at 0.25: 0.0625 on the left, and 1 - OutQuad(0.75) = 1 - 0.9375 on the
            // right.
            EXPECT_NEAR(Eases::Evaluate(in, t), 1.0f - Eases::Evaluate(out, 1.0f - t), 1e-5f);
        }
    }
}

TEST(TweenEase, BackOvershootsAndDefaultIsOutQuad) {
    // Back curves leave the 0..1 range, so the result of Evaluate must not be clamped.
    EXPECT_GT(Eases::Evaluate(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(Eases::Evaluate(Ease::InBack, 0.3f), 0.0f);
    EXPECT_EQ(DEFAULT_EASE, Ease::OutQuad);
    // 999 names no curve; the lookup then gives the same function as OutQuad.
    EXPECT_EQ(Eases::Function(static_cast<Ease>(999)), Eases::Function(Ease::OutQuad));
}

}  // namespace
}  // namespace engine
