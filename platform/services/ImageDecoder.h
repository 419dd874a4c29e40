// Decodes pictures that come from outside (bundles, downloaded avatars and promotion pictures)
// into RGBA textures: PNG through libpng and JPEG through libjpeg-turbo, nothing else. The size
// is read from the header and checked against the limits and the caller's pixel budget before
// any pixel is decoded. Any thread may call it; the caller owns the texture.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/ScreenCapture.h"

namespace platform {

class ImageDecoder {
public:
    // Larger pictures are refused before their pixels are decoded.
    static constexpr int32_t MAX_SIDE = 4096;
    static constexpr uint64_t MAX_PIXELS = uint64_t{MAX_SIDE} * MAX_SIDE;
    // Progressive JPEGs with more scans than this are refused: each scan costs a whole pass.
    static constexpr int32_t MAX_JPEG_SCANS = 256;

    struct Size {
        int32_t width = 0;
        int32_t height = 0;
        [[nodiscard]] uint64_t Pixels() const { return uint64_t(width) * uint64_t(height); }
    };

    // The width and height in the header, or nothing with the reason (not PNG or JPEG, no
    // whole header).
    [[nodiscard]] static std::optional<Size> ReadSize(std::string_view bytes,
                                                      std::string* error = nullptr);
    // The picture, or nothing with the reason in error (when given). A picture of more than
    // maxPixels pixels (or beyond the limits above) is refused before it is decoded.
    [[nodiscard]] static std::optional<Texture> Decode(std::string_view bytes,
                                                       std::string* error = nullptr,
                                                       uint64_t maxPixels = MAX_PIXELS);
};

}  // namespace platform
