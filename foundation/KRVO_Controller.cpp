/*
 * Keeps a single controller across scenes and marks scene changes, from Goto until EndLoadScene.
 */
#include "foundation/KRVO_Controller.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"

namespace krvo {

void KRVO_Controller::OnCreate() {
    BaseView::OnCreate();
    if (_instance) {
        engine::Destroy(Object());
        // Leaving here keeps the duplicate from replacing _instance or becoming persistent.
        return;
    }
    _instance = this;
    Object().SetPersistent(true);
}

void KRVO_Controller::EndLoadScene() {
    _isLoadingScene = false;
}

void KRVO_Controller::GotoHome() {
    Goto(HOME_SCENE);
}

void KRVO_Controller::Logout() {}

void KRVO_Controller::Goto(std::string_view scene) {
    // Checked before the mark is set: with no load started, no new scene's root view would come to
    // clear it.
    if (engine::Scenes::ActiveName() == scene) {
        return;
    }
    _isLoadingScene = true;
    engine::Scenes::Load(scene);
}

}  // namespace krvo
