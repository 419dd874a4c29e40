/*
 * Makes the first controller persistent before loading the login scene, so that it outlives the
 * scene change; later copies destroy themselves.
 */
#include "admin/BO_AppController.h"

#include "foundation/SceneLoader.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

void BO_AppController::OnCreate() {
    if (_instance) {
        engine::Destroy(Object());
        return;
    }
    _instance = this;
    Object().SetPersistent(true);
    SceneLoader::LoadInstantly(LOGIN_SCENE);
}

}  // namespace krvo
