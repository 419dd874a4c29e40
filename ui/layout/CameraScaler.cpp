/*
 * The setters record the wanted extent and raise a flag, and the next frame turns that into a
 * tween of the camera's size. The flag starts raised, so the default width is fitted without any
 * setter call.
 */
#include "ui/layout/CameraScaler.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/tween/Tweens.h"

namespace krvo {

engine::Camera* CameraScaler::TheCamera() const {
    if (engine::Camera* camera = _mainCamera.Get()) {
        return camera;
    }
    return engine::Camera::Main();
}

void CameraScaler::SetWidth(float size) {
    _widthCamera = size;
    _useWidth = true;
    _isUpdate = true;
}

void CameraScaler::SetHeight(float size) {
    _heightCamera = size;
    _useWidth = false;
    _isUpdate = true;
}

void CameraScaler::SetSize(float size) {
    if (_useWidth) {
        _widthCamera = size;
    } else {
        _heightCamera = size;
    }
    _isUpdate = true;
}

CameraBounds CameraScaler::OrthographicBounds(const engine::Camera& camera) {
    const engine::Vector3 position = camera.Object().GetTransform().Position();
    const float height = 2.0f * camera.OrthographicSize();
    const float aspect =
        static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    return {{position.x, position.y, 0.0f}, {aspect * height, height, 0.0f}};
}

void CameraScaler::CalSizeCamera() {
    engine::Camera* camera = TheCamera();
    if (camera == nullptr || !camera->Orthographic()) {
        return;
    }
    const CameraBounds bounds = OrthographicBounds(*camera);
    const float extent = _useWidth ? bounds.size.x : bounds.size.y;
    // Guards the division below, and stops on NaN too.
    if (!(extent > 0)) {
        return;
    }
    // Extent grows in step with orthographic size, so one ratio serves both. At size 5 on a 1200 x
    // 600 screen the width is 20; a wanted width of 6 gives a factor of 0.3 and a size of 1.5.
    const float factor = (_useWidth ? _widthCamera : _heightCamera) / extent;
    const float size = factor * camera->OrthographicSize();
    // An earlier fit still running would keep pulling towards its old target.
    engine::Tweens::Kill(camera);
    engine::Tweens::OrthoSize(*camera, size, FIT_TIME);
}

void CameraScaler::OnFrame() {
    if (_isUpdate) {
        // Several setter calls before this frame cost one tween.
        _isUpdate = false;
        CalSizeCamera();
    }
}

}  // namespace krvo
