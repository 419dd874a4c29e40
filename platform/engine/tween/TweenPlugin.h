// How a tween interpolates values of one type: Evaluate(start, end, eased) and, for
// incremental loops, Shift(start, end, cycles) = start + cycles * (end - start). A plugin may
// also have Prepare(start, end) to adjust the end once the start is known (short-way
// rotation). Integers interpolate in integer arithmetic, so a 64-bit count never loses
// precision and passes only through whole numbers. Pure functions.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace engine {

template <class T, class Enable = void>
struct TweenPlugin;

template <class T>
struct TweenPlugin<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static T Evaluate(T start, T end, float eased) {
        if (eased == 0.0f) {
            return start;
        }
        if (eased == 1.0f) {
            return end;
        }
        return start + (end - start) * static_cast<T>(eased);
    }
    static T Shift(T start, T end, int64_t cycles) {
        return start + (end - start) * static_cast<T>(cycles);
    }
};

template <class T>
struct TweenPlugin<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    // The eased fraction becomes a fixed-point number with 52 fraction bits; the product with
    // a 64-bit distance fits in 128 bits for any ease that stays within +-2048.
    static constexpr int FRACTION_BITS = 52;

    static T Evaluate(T start, T end, float eased) {
        if (eased == 0.0f || !std::isfinite(eased)) {
            return start;
        }
        if (eased == 1.0f) {
            return end;
        }
        const double clamped = std::clamp(static_cast<double>(eased), -2048.0, 2048.0);
        const auto fraction =
            static_cast<__int128>(std::llround(std::ldexp(clamped, FRACTION_BITS)));
        const __int128 distance = static_cast<__int128>(end) - static_cast<__int128>(start);
        const __int128 product = distance * fraction;
        const __int128 half = static_cast<__int128>(1) << (FRACTION_BITS - 1);
        // Rounds half away from zero, the same way for counts up and down.
        const __int128 offset = product >= 0 ? (product + half) >> FRACTION_BITS
                                             : -((-product + half) >> FRACTION_BITS);
        return Saturate(static_cast<__int128>(start) + offset);
    }
    static T Shift(T start, T end, int64_t cycles) {
        const __int128 distance = static_cast<__int128>(end) - static_cast<__int128>(start);
        // |distance| < 2^65 and cycles are capped below 2^50 by the tween: no overflow.
        return Saturate(static_cast<__int128>(start) + distance * static_cast<__int128>(cycles));
    }

private:
    static T Saturate(__int128 value) {
        constexpr auto lo = static_cast<__int128>(std::numeric_limits<T>::min());
        constexpr auto hi = static_cast<__int128>(std::numeric_limits<T>::max());
        return static_cast<T>(value < lo ? lo : (value > hi ? hi : value));
    }
};

// Angles in degrees that turn the short way: the end is moved by whole turns to within
// 180 degrees of the start.
struct ShortAnglePlugin {
    static float Wrap(float degrees) {
        float d = std::fmod(degrees, 360.0f);
        if (d > 180.0f) {
            d -= 360.0f;
        } else if (d <= -180.0f) {
            d += 360.0f;
        }
        return d;
    }
    static void Prepare(const float& start, float& end) { end = start + Wrap(end - start); }
    static float Evaluate(float start, float end, float eased) {
        return TweenPlugin<float>::Evaluate(start, end, eased);
    }
    static float Shift(float start, float end, int64_t cycles) {
        return TweenPlugin<float>::Shift(start, end, cycles);
    }
};

}  // namespace engine
