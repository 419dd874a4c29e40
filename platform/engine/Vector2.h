// A point, size or direction in two dimensions (UI anchors, pivots, sizes, screen points).
// A plain value; any thread.
#pragma once

#include <cmath>

#include "platform/engine/Vector3.h"

namespace engine {

// Pairs two floats for flat geometry, with component-wise arithmetic and conversions to and from
// Vector3; nothing is range-checked or normalised.
struct Vector2 {
    float x = 0;
    float y = 0;

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return a * s; }
    // A zero divisor follows floating-point rules and yields infinities or NaN.
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    // Compares exactly, with no tolerance, so results of different calculations may differ by
    // rounding.
    friend constexpr bool operator==(Vector2 a, Vector2 b) = default;

    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y); }
    // Lets layout-style code handle both directions in one loop; 0 is x and every other index is
    // y.
    [[nodiscard]] constexpr float operator[](int axis) const { return axis == 0 ? x : y; }
    constexpr float& operator[](int axis) { return axis == 0 ? x : y; }

    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // t is not clamped: from 0 to 10, a t of 1.5 gives 15, which overshooting eases need.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Drops z; ToVector3 puts back only the z it is given.
    static constexpr Vector2 From(Vector3 v) { return {v.x, v.y}; }
    [[nodiscard]] constexpr Vector3 ToVector3(float z = 0) const { return {x, y, z}; }
};

}  // namespace engine
