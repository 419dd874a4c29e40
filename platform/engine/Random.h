// The one source of random draws (shuffles, bots, effects), so that tests can seed it.
// Main thread only. Seeded from std::random_device at start unless Seed is called; the same
// seed gives the same draws on every platform (no standard distributions are used).
#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

namespace engine {

class Random {
public:
    static void Seed(uint64_t seed);

    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    [[nodiscard]] static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // A number between min and max, both included.
    [[nodiscard]] static float Range(float min, float max);
    // A number in [0, 1], both included.
    [[nodiscard]] static float Value();
    [[nodiscard]] static uint64_t Next64();

    // Fisher-Yates: every order equally likely.
    template <class It>
    static void Shuffle(It first, It last) {
        const auto count = std::distance(first, last);
        for (auto i = count - 1; i > 0; --i) {
            const auto j = Below(static_cast<uint64_t>(i) + 1);
            if (static_cast<decltype(i)>(j) != i) {
                using std::swap;
                swap(*std::next(first, i), *std::next(first, static_cast<decltype(i)>(j)));
            }
        }
    }

private:
    // Uniform in [0, bound) without modulo bias; 0 when bound is 0.
    static uint64_t Below(uint64_t bound);
};

}  // namespace engine
