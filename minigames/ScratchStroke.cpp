/*
 * Clears a thick line with round ends: Clear cuts the segment's bounding box, widened by the
 * radius, to the texture, then compares each pixel's squared distance to the segment with the
 * squared radius. The result tells the caller whether the stroke reached a pixel at all.
 */
#include "minigames/ScratchStroke.h"

#include <algorithm>

namespace krvo {

bool ScratchStroke::Clear(std::span<uint8_t> pixels, int32_t width, int32_t height, Point from,
                          Point to, int32_t radius) {
    // Widened before subtracting, so points far apart don't overflow 32 bits.
    const int64_t dx = static_cast<int64_t>(to.x) - from.x;
    const int64_t dy = static_cast<int64_t>(to.y) - from.y;
    const int64_t length2 = dx * dx + dy * dy;
    // No segment, nothing to divide by.
    if (length2 == 0 || width <= 0 || height <= 0 ||
        pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        return false;
    }
    const auto clampTo = [](int64_t v, int32_t hi) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, 0, hi));
    };
    // Clamping to 0..width makes the range empty when the stroke lies wholly off the texture.
    const int32_t x0 = clampTo(std::min<int64_t>(to.x, from.x) - radius, width);
    const int32_t x1 = clampTo(std::max<int64_t>(to.x, from.x) + radius, width);
    const int32_t y0 = clampTo(std::min<int64_t>(to.y, from.y) - radius, height);
    const int32_t y1 = clampTo(std::max<int64_t>(to.y, from.y) + radius, height);
    const double radius2 = static_cast<double>(radius) * radius;
    const double inverse = 1.0 / static_cast<double>(length2);
    bool changed = false;
    for (int32_t j = y0; j < y1; ++j) {
        // Flips y to the stored row order: with height 4, j = 0 is row 3.
        uint8_t* row = pixels.data() + static_cast<size_t>(height - 1 - j) * width * 4;
        for (int32_t i = x0; i < x1; ++i) {
            // Projection onto the segment, held to its ends. From (0,0) to (10,0), pixel (13,0)
            // gives 130/100 = 1.3, so t = 1 and the distance is 3.
            const double t = std::clamp(
                static_cast<double>((i - from.x) * dx + (j - from.y) * dy) * inverse, 0.0, 1.0);
            const double nx = from.x + t * static_cast<double>(dx) - i;
            const double ny = from.y + t * static_cast<double>(dy) - j;
            if (nx * nx + ny * ny <= radius2) {
                uint8_t* pixel = row + static_cast<size_t>(i) * 4;
                pixel[0] = pixel[1] = pixel[2] = pixel[3] = 0;
                changed = true;
            }
        }
    }
    return changed;
}

}  // namespace krvo
