// Decodes pictures (PNG, JPEG, and the other formats stb_image reads) from bytes that come from
// outside, into RGBA textures. Any thread may call it; the caller owns the texture.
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

    // The picture, or nothing with the reason in error (when given).
    [[nodiscard]] static std::optional<Texture> Decode(std::string_view bytes,
                                                       std::string* error = nullptr);
};

}  // namespace platform
