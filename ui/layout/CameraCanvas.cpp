/*
 * Small components that set up the view as a scene starts: the canvas's camera, the background
 * colour, one lasting backdrop and the allowed orientations. CameraCanvas keeps checking each
 * frame, while the others do their work at creation, on the first frame or both. They share no
 * state across types; the copies of Background meet through g_background.
 */
#include "ui/layout/CameraCanvas.h"

#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"

namespace krvo {
namespace {

// Reads empty once the kept background is destroyed, and the next one created then takes its
// place.
engine::Ref<Background> g_background;

}  // namespace

void CameraCanvas::OnFirstFrame() {
    if (!_canvas) {
        _canvas = Object().GetComponent<engine::Canvas>();
    }
}

void CameraCanvas::OnFrame() {
    engine::Canvas* canvas = _canvas.Get();
    // A camera already assigned is left alone. Checking each frame covers a main camera that
    // appears later than the canvas.
    if (canvas == nullptr || canvas->WorldCamera() != nullptr) {
        return;
    }
    if (engine::Camera* main = engine::Camera::Main()) {
        canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(main);
    }
}

void CameraColor::OnFirstFrame() {
    engine::Camera* main = engine::Camera::Main();
    // With an empty list there is no valid index to pick.
    if (main == nullptr || _colors.empty()) {
        return;
    }
    const int index = engine::Random::Range(0, static_cast<int32_t>(_colors.size()));
    main->SetBackgroundColor(_colors[static_cast<size_t>(index)]);
}

Background* Background::Instance() {
    return g_background.Get();
}

void Background::OnCreate() {
    Background* kept = g_background.Get();
    if (kept == nullptr) {
        g_background = this;
        Object().SetPersistent(true);
        return;
    }
    if (kept == this) {
        return;
    }
    // The kept canvas takes the newcomer's camera, even a null one, before the newcomer is
    // destroyed. If either canvas is unset, no camera changes hands.
    engine::Canvas* keptCanvas = kept->GetCanvas();
    engine::Canvas* mine = _canvas.Get();
    if (keptCanvas != nullptr && mine != nullptr) {
        keptCanvas->SetWorldCamera(mine->WorldCamera());
    }
    engine::Destroy(Object());
}

void OrientationDevice::OnCreate() {
    using engine::Screen;
    using engine::ScreenOrientation;
    // Setting the orientation puts the screen in an allowed pose at once; the flags then bound the
    // rotation that OnFirstFrame turns on.
    if (_isPortrait) {
        if (Screen::Orientation() != ScreenOrientation::Portrait) {
            Screen::SetOrientation(ScreenOrientation::Portrait);
        }
        Screen::SetAutorotateTo(ScreenOrientation::Portrait, true);
        Screen::SetAutorotateTo(ScreenOrientation::PortraitUpsideDown, true);
        Screen::SetAutorotateTo(ScreenOrientation::LandscapeLeft, false);
        Screen::SetAutorotateTo(ScreenOrientation::LandscapeRight, false);
    } else {
        if (Screen::Orientation() != ScreenOrientation::LandscapeLeft) {
            Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
        }
        Screen::SetAutorotateTo(ScreenOrientation::Portrait, false);
        Screen::SetAutorotateTo(ScreenOrientation::PortraitUpsideDown, false);
        Screen::SetAutorotateTo(ScreenOrientation::LandscapeLeft, true);
        Screen::SetAutorotateTo(ScreenOrientation::LandscapeRight, true);
    }
}

void OrientationDevice::OnFirstFrame() {
    engine::Screen::SetOrientation(engine::ScreenOrientation::AutoRotation);
}

}  // namespace krvo
