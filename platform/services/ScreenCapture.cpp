/*
 * Produces single-colour frames as RGBA bytes and reads single pixels back from a texture with
 * bounds checking. The configured size and clear colour are read at each Capture, so later changes
 * affect later captures and leave textures already returned as they were.
 */
#include "platform/services/ScreenCapture.h"

#include <string>

#include "platform/engine/Error.h"

namespace platform {

Rgba Texture::PixelAt(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        throw engine::Error("Texture: pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                            ") outside " + std::to_string(width) + "x" + std::to_string(height));
    }
    // Widened before multiplying, so a large image does not overflow int32_t. With width 1280,
    // pixel (2, 1) starts at (1280 + 2) * 4 = 5128.
    const size_t at =
        (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return Rgba{rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

HeadlessScreenCapture::HeadlessScreenCapture(int32_t width, int32_t height, Rgba clearColor)
    : _clearColor(clearColor) {
    SetFrameSize(width, height);
}

void HeadlessScreenCapture::SetFrameSize(int32_t width, int32_t height) {
    // Both sides are checked before either is stored, so a refused size keeps the previous one.
    // Zero is accepted and gives a texture without bytes.
    if (width < 0 || height < 0) {
        throw engine::Error("ScreenCapture: frame size " + std::to_string(width) + "x" +
                            std::to_string(height) + " is negative");
    }
    _width = width;
    _height = height;
}

Texture HeadlessScreenCapture::Capture() {
    Texture texture;
    texture.width = _width;
    texture.height = _height;
    const size_t pixels = static_cast<size_t>(_width) * static_cast<size_t>(_height);
    texture.rgba.reserve(pixels * 4);
    for (size_t i = 0; i < pixels; ++i) {
        texture.rgba.insert(texture.rgba.end(),
                            {_clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a});
    }
    return texture;
}

}  // namespace platform
