/*
 * Hands the stored scene name to SceneLoader, with no completion callback.
 */
#include "foundation/LoadScene.h"

#include "foundation/SceneLoader.h"

namespace krvo {

void LoadScene::OnFirstFrame() {
    SceneLoader::Load(_name, engine::LoadMode::Single);
}

}  // namespace krvo
