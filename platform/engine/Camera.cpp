/*
 * Looks up the main camera by a fresh scan on each call, so changed flags count at once, and
 * derives the aspect from the screen.
 */
#include "platform/engine/Camera.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"

namespace engine {

Camera* Camera::Main() {
    for (Camera* camera : FindObjectsOfType<Camera>()) {
        if (camera->IsMain() && camera->Enabled()) {
            return camera;
        }
    }
    return nullptr;
}

float Camera::Aspect() {
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

}  // namespace engine
