/*
 * Turns a capture request into a routine that waits for the frame to end, fills a texture with the
 * camera's background colour and moves it into the callback. The caller gets no return value and
 * no handle to the routine, so the callback is the one way to receive the result.
 */
#include "ui/layout/CameraCapture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/Error.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"

namespace krvo {

void CameraCapture::TakeCapture(engine::Camera& camera, int32_t width, int32_t height,
                                CaptureCallback callback) {
    // Zero passes and yields a texture with no pixels.
    if (width < 0 || height < 0) {
        throw Error("CameraCapture.TakeCapture: size " + std::to_string(width) + " x " +
                    std::to_string(height) + " is negative");
    }
    StartRoutine(Capture(&camera, width, height, std::move(callback)));
}

void CameraCapture::TakeCapture(engine::Camera& camera, CaptureCallback callback) {
    TakeCapture(camera, engine::Screen::Width(), engine::Screen::Height(), std::move(callback));
}

// Arguments are taken by value because the routine outlives the call that started it. The camera
// travels as a Ref, so its destruction during the wait shows up as null.
engine::Routine CameraCapture::Capture(engine::Ref<engine::Camera> camera, int32_t width,
                                       int32_t height, CaptureCallback callback) {
    co_await engine::Wait::EndOfFrame();
    const engine::Camera* shown = camera.Get();
    if (shown == nullptr) {
        engine::Log::Warning("CameraCapture: the camera was destroyed before the capture");
        co_return;
    }
    platform::Texture texture = Render(*shown, width, height);
    if (callback) {
        callback(std::move(texture));
    }
}

platform::Texture CameraCapture::Render(const engine::Camera& camera, int32_t width,
                                        int32_t height) {
    auto channel = [](float v) {
        // Clamping first keeps the result within a byte; 0.5 gives 127.5, which lround takes to
        // 128.
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    const engine::Color background = camera.BackgroundColor();
    const uint8_t pixel[4] = {channel(background.r), channel(background.g), channel(background.b),
                              channel(background.a)};
    platform::Texture texture;
    texture.width = width;
    texture.height = height;
    texture.rgba.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Counted in 64 bits, since 50000 x 50000 pixels would overflow a 32-bit product.
    for (int64_t i = 0; i < static_cast<int64_t>(width) * height; ++i) {
        texture.rgba.insert(texture.rgba.end(), pixel, pixel + 4);
    }
    return texture;
}

}  // namespace krvo
