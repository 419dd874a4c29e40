// Captures the drawn frame as an image. Main thread only, after the frame's drawing; the caller
// owns the returned texture. HeadlessScreenCapture stands in while nothing is drawn: its frame
// is the configured size filled with the clear colour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct Rgba {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    bool operator==(const Rgba&) const = default;
};

// How a texture is sampled outside [0, 1]: repeated (tiled) or clamped to its edge pixels.
enum class TextureWrapMode { Repeat, Clamp };

// An image: width * height pixels, row by row from the top, 4 bytes (R, G, B, A) each.
struct Texture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    // Bumped by an owner that changed the pixels of a texture already shown.
    uint64_t revision = 0;

    [[nodiscard]] Rgba PixelAt(int32_t x, int32_t y) const;
};

class IScreenCapture {
public:
    virtual ~IScreenCapture() = default;
    [[nodiscard]] virtual Texture Capture() = 0;
};

class HeadlessScreenCapture final : public IScreenCapture {
public:
    static constexpr int32_t DEFAULT_WIDTH = 1280;
    static constexpr int32_t DEFAULT_HEIGHT = 720;

    HeadlessScreenCapture() = default;
    // Throws engine::Error when a side is negative.
    HeadlessScreenCapture(int32_t width, int32_t height, Rgba clearColor);

    void SetFrameSize(int32_t width, int32_t height);
    void SetClearColor(Rgba color) { _clearColor = color; }

    [[nodiscard]] Texture Capture() override;

private:
    int32_t _width = DEFAULT_WIDTH;
    int32_t _height = DEFAULT_HEIGHT;
    Rgba _clearColor{0, 0, 0, 255};
};

}  // namespace platform
