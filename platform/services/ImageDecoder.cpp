#include "platform/services/ImageDecoder.h"

#include <climits>
#include <cstring>
#include <memory>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>

namespace platform {

namespace {
std::optional<Texture> Fail(std::string* error, std::string reason) {
    if (error) {
        *error = std::move(reason);
    }
    return std::nullopt;
}
}  // namespace

std::optional<Texture> ImageDecoder::Decode(std::string_view bytes, std::string* error) {
    if (bytes.empty()) {
        return Fail(error, "empty picture");
    }
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        return Fail(error, "picture too large");
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        return Fail(error, std::string("not a picture: ") + stbi_failure_reason());
    }
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE) {
        return Fail(error, "picture of " + std::to_string(width) + "x" + std::to_string(height) +
                               " refused");
    }
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(data, length, &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) {
        return Fail(error, std::string("broken picture: ") + stbi_failure_reason());
    }
    Texture texture;
    texture.width = width;
    texture.height = height;
    texture.rgba.assign(pixels.get(), pixels.get() + static_cast<size_t>(width) * height * 4);
    return texture;
}

}  // namespace platform
