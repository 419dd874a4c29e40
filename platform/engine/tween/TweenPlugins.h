// Interpolation of the engine's vector and colour values, component by component, and of
// Euler angles the short way. Pure functions.
#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/tween/TweenPlugin.h"

namespace engine {

// Extends the float interpolation to vectors and colours by running it on each component with the
// same eased fraction, so all components move in step. The exact results at fractions 0 and 1
// carry over from the float version. Euler angles reuse the Vector3 code once Prepare has moved
// the end angles, so Prepare must run before Evaluate or Shift.
template <>
struct TweenPlugin<Vector2> {
    static Vector2 Evaluate(Vector2 a, Vector2 b, float e) {
        return {TweenPlugin<float>::Evaluate(a.x, b.x, e),
                TweenPlugin<float>::Evaluate(a.y, b.y, e)};
    }
    static Vector2 Shift(Vector2 a, Vector2 b, int64_t n) {
        return {TweenPlugin<float>::Shift(a.x, b.x, n), TweenPlugin<float>::Shift(a.y, b.y, n)};
    }
};

template <>
struct TweenPlugin<Vector3> {
    static Vector3 Evaluate(Vector3 a, Vector3 b, float e) {
        return {TweenPlugin<float>::Evaluate(a.x, b.x, e),
                TweenPlugin<float>::Evaluate(a.y, b.y, e),
                TweenPlugin<float>::Evaluate(a.z, b.z, e)};
    }
    static Vector3 Shift(Vector3 a, Vector3 b, int64_t n) {
        return {TweenPlugin<float>::Shift(a.x, b.x, n), TweenPlugin<float>::Shift(a.y, b.y, n),
                TweenPlugin<float>::Shift(a.z, b.z, n)};
    }
};

// Channels are not clamped here: from 0.2 to 1 with an eased fraction of 1.1, a channel becomes
// 1.08.
template <>
struct TweenPlugin<Color> {
    static Color Evaluate(Color a, Color b, float e) {
        return {
            TweenPlugin<float>::Evaluate(a.r, b.r, e), TweenPlugin<float>::Evaluate(a.g, b.g, e),
            TweenPlugin<float>::Evaluate(a.b, b.b, e), TweenPlugin<float>::Evaluate(a.a, b.a, e)};
    }
    static Color Shift(Color a, Color b, int64_t n) {
        return {TweenPlugin<float>::Shift(a.r, b.r, n), TweenPlugin<float>::Shift(a.g, b.g, n),
                TweenPlugin<float>::Shift(a.b, b.b, n), TweenPlugin<float>::Shift(a.a, b.a, n)};
    }
};

// Euler angles in degrees, each turning less than half a turn.
struct ShortEulerPlugin {
    // Each axis is adjusted on its own: from 10 to 350 the end becomes -10, a turn of -20. A goal
    // exactly 180 away on either side turns by +180, and a goal a full turn away does not turn at
    // all.
    static void Prepare(const Vector3& start, Vector3& end) {
        ShortAnglePlugin::Prepare(start.x, end.x);
        ShortAnglePlugin::Prepare(start.y, end.y);
        ShortAnglePlugin::Prepare(start.z, end.z);
    }
    static Vector3 Evaluate(Vector3 a, Vector3 b, float e) {
        return TweenPlugin<Vector3>::Evaluate(a, b, e);
    }
    // Uses the prepared end, so cycles keep turning the same way: 350 to 10 is prepared as 350 to
    // 370, and cycle 2 starts at 390.
    static Vector3 Shift(Vector3 a, Vector3 b, int64_t n) {
        return TweenPlugin<Vector3>::Shift(a, b, n);
    }
};

}  // namespace engine
