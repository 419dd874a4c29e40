// Captures what a camera shows into a new texture at the end of the current frame and hands it
// to a callback. Headless a camera draws nothing but its background, so that is what the
// texture holds. Found or made on first use (Singleton). Main thread only; the callback owns
// the texture it receives.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/Singleton.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/services/ScreenCapture.h"

namespace krvo {

class CameraCapture : public Singleton<CameraCapture> {
public:
    using CaptureCallback = std::function<void(platform::Texture)>;

    // Throws krvo::Error for a negative width or height. Nothing is handed over when the camera
    // is gone by the end of the frame (logged).
    void TakeCapture(engine::Camera& camera, int32_t width, int32_t height,
                     CaptureCallback callback);
    // The screen's width and height.
    void TakeCapture(engine::Camera& camera, CaptureCallback callback);

private:
    engine::Routine Capture(engine::Ref<engine::Camera> camera, int32_t width, int32_t height,
                            CaptureCallback callback);
    [[nodiscard]] static platform::Texture Render(const engine::Camera& camera, int32_t width,
                                                  int32_t height);
};

}  // namespace krvo
