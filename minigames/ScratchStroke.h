// The scratch brush's stroke rule, shared by the scratch cover and the sprite brush: every pixel
// within the radius of the segment from one point to the next becomes transparent black. A
// segment of zero length (a stroke's first frame, a pointer that stayed on its pixel) clears
// nothing. Points are texture pixels, x from the left and y from the bottom; the pixels are
// stored with their rows from the top. Pure; any thread.
#pragma once

#include <cstdint>
#include <span>

namespace krvo {

class ScratchStroke {
public:
    struct Point {
        int32_t x = 0;
        int32_t y = 0;
    };

    // pixels: width x height, 4 bytes each. True when a pixel changed.
    static bool Clear(std::span<uint8_t> pixels, int32_t width, int32_t height, Point from,
                      Point to, int32_t radius);
};

}  // namespace krvo
