/*
 * Writes a texture as PNG bytes in memory with libpng's simplified interface, in two calls with
 * the same picture: one to learn the size, one to write.
 */
#include "platform/services/PngEncoder.h"

#include <png.h>

namespace platform {

std::optional<std::string> PngEncoder::Encode(const Texture& picture, std::string* error) {
    const auto fail = [&](const char* why) -> std::optional<std::string> {
        if (error) {
            *error = why;
        }
        return std::nullopt;
    };
    // A 2x2 picture needs 16 bytes of pixels; surplus bytes are accepted and ignored. Checking
    // first keeps libpng from reading past the vector.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() < static_cast<size_t>(picture.width) * picture.height * 4) {
        return fail("empty picture");
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    // The first call only measures; libpng's bound is exact enough to write into once.
    png_alloc_size_t size = 0;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, picture.rgba.data(), 0, nullptr) ==
        0) {
        png_image_free(&image);
        return fail("the picture does not encode");
    }
    std::string bytes(size, '\0');
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.rgba.data(), 0,
                                  nullptr) == 0) {
        png_image_free(&image);
        return fail("the picture does not encode");
    }
    // The second call sets size to the bytes really written, so the unused tail is cut off.
    bytes.resize(size);
    return bytes;
}

}  // namespace platform
