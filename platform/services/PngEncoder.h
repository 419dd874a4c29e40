// Encodes RGBA textures as PNG bytes through libpng, the library that decodes our pictures:
// window screenshots and the pictures benchmarks and tests feed the decoder. Any thread may call
// it; the caller owns the bytes.
#pragma once
#include <optional>
#include <string>

#include "platform/services/ScreenCapture.h"

namespace platform {

class PngEncoder {
public:
    // The picture as PNG bytes, or nothing with the reason in error (when given): an empty
    // texture, or one whose pixels are fewer than its size says.
    [[nodiscard]] static std::optional<std::string> Encode(const Texture& picture,
                                                           std::string* error = nullptr);
};

}  // namespace platform
