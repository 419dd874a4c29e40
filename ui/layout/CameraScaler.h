// Fits an orthographic camera so that it shows exactly a wanted width (or height) in world
// units: whenever a fit is pending, the orthographic size is tweened there over 0.5 s. Does
// nothing for a missing or perspective camera. Main thread only.
#pragma once

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

namespace krvo {

struct CameraBounds {
    engine::Vector3 center;
    engine::Vector3 size;
};

class CameraScaler : public engine::Component {
public:
    static constexpr float FIT_TIME = 0.5f;

    [[nodiscard]] float SizeCamera() const { return _useWidth ? _widthCamera : _heightCamera; }
    [[nodiscard]] float Width() const { return _widthCamera; }
    [[nodiscard]] float Height() const { return _heightCamera; }
    [[nodiscard]] bool UseWidth() const { return _useWidth; }
    [[nodiscard]] bool IsUpdatePending() const { return _isUpdate; }

    void SetWidth(float size);
    void SetHeight(float size);
    void SetSize(float size);
    void CalSizeCamera();
    [[nodiscard]] static CameraBounds OrthographicBounds(const engine::Camera& camera);

    void SetCamera(engine::Camera* camera) { _mainCamera = camera; }

protected:
    void OnFrame() override;

private:
    [[nodiscard]] engine::Camera* TheCamera() const;

    engine::Ref<engine::Camera> _mainCamera;
    bool _useWidth = true;
    float _widthCamera = 6.0f;
    float _heightCamera = 6.0f;
    bool _isUpdate = true;
};

}  // namespace krvo
