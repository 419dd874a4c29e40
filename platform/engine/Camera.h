// A camera component: orthographic or perspective, its orthographic size (half the visible
// height in world units) and its background colour. Headless nothing is drawn; the values are
// what a renderer would use. Camera::Main() is the first active, enabled camera marked main,
// in creation order. Main thread only; the object owns the camera.
#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace engine {

class Camera : public Component {
public:
    [[nodiscard]] static Camera* Main();

    [[nodiscard]] bool IsMain() const { return _main; }
    void SetMain(bool main) { _main = main; }
    [[nodiscard]] bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    [[nodiscard]] float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    [[nodiscard]] Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color color) { _backgroundColor = color; }
    // Screen width / height.
    [[nodiscard]] static float Aspect();

private:
    bool _main = false;
    bool _orthographic = true;
    float _orthographicSize = 5.0f;
    Color _backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
};

}  // namespace engine
