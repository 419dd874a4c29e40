// Random choices for game code (shuffles and percentage checks) and the box of a UI rectangle.
// Main thread only.
// Every draw goes through engine::Random, the one generator of the app, so tests seed it there.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/engine/Bounds.h"
#include "platform/engine/Random.h"
#include "platform/engine/ui/RectTransform.h"

namespace krvo {

class GameUtils {
public:
    GameUtils() = delete;

    // Fisher-Yates from the end: for n = size down to 2, swap item n-1 with a random item below
    // n. Fewer than two items draw nothing.
    template <class T>
    static void Shuffle(std::span<T> items) {
        for (size_t n = items.size(); n > 1; --n) {
            const auto k = static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(n)));
            using std::swap;
            swap(items[k], items[n - 1]);
        }
    }

    template <class T>
    static void Shuffle(std::vector<T>& list) {
        Shuffle(std::span<T>(list));
    }

    template <class T, size_t N>
    static void Shuffle(std::array<T, N>& array) {
        Shuffle(std::span<T>(array));
    }

    // True when a whole number drawn from 0 to 99 is at most percent: 0 passes one time in a
    // hundred, 100 and more always, a negative percent never.
    [[nodiscard]] static bool CheckByPercent(int32_t percent);

    // A box centred on the rectangle's local position, with its width and height and no depth.
    [[nodiscard]] static engine::Bounds GetBoundsByRecttransform(
        const engine::RectTransform& rectTransform);
};

}  // namespace krvo
