/*
 * All draws come from one generator state, built on first use from the system's random device or
 * reset by Seed. Each public draw goes through Next64, and rejection in Below may take more than
 * one, so adding, removing or reordering calls changes what later calls return for the same seed.
 */
#include "platform/engine/Random.h"

#include <random>

namespace engine {
namespace {

// xoshiro256** seeded through splitmix64: small state, fast, well distributed.
struct Generator {
    uint64_t s[4];

    // Advances `x` in place, which is why four calls in a row give Seed four different words.
    static uint64_t SplitMix(uint64_t& x) {
        uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // `k` must be 1 to 63; with 0 the right shift would be by 64, which is undefined.
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    // Even seed 0 works: the mixing never leaves all four words zero, a state Next could not
    // escape.
    void Seed(uint64_t seed) {
        for (uint64_t& word : s) {
            word = SplitMix(seed);
        }
    }

    uint64_t Next() {
        const uint64_t result = Rotl(s[1] * 5, 7) * 9;
        const uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

Generator& State() {
    static Generator generator = [] {
        std::random_device device;
        Generator g{};
        g.Seed((static_cast<uint64_t>(device()) << 32) ^ device());
        return g;
    }();
    return generator;
}

}  // namespace

void Random::Seed(uint64_t seed) {
    State().Seed(seed);
}

uint64_t Random::Next64() {
    return State().Next();
}

uint64_t Random::Below(uint64_t bound) {
    if (bound == 0) {
        return 0;
    }
    // Reject the top partial block so every remainder is equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    uint64_t draw = Next64();
    // For bound 10 the limit is 18446744073709551610, a multiple of 10, so only the six highest
    // values are drawn again.
    while (draw >= limit) {
        draw = Next64();
    }
    return draw % bound;
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
    // An empty range uses no draw, so it leaves the seeded sequence where it was.
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Widened first because the span can exceed int32_t: the full range gives 4294967295.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) -
                                                static_cast<int64_t>(minInclusive));
    return static_cast<int32_t>(static_cast<int64_t>(minInclusive) +
                                static_cast<int64_t>(Below(span)));
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1 itself.
    constexpr uint64_t top = (uint64_t{1} << 24) - 1;
    // The shift keeps the top 24 bits, so results run from 0/16777215 to 16777215/16777215.
    return static_cast<float>(Next64() >> 40) / static_cast<float>(top);
}

float Random::Range(float min, float max) {
    // Reversed ends work too: Range(5, 2) runs from 5 at t = 0 to 2 at t = 1.
    const float t = Value();
    const float value = min + (max - min) * t;
    // Rounding can step just past an end; keep the result between the two.
    const float low = min < max ? min : max;
    const float high = min < max ? max : min;
    return value < low ? low : (value > high ? high : value);
}

}  // namespace engine
