/*
 * Applies the sorting layer and order to the mesh renderer on the first frame.
 */
#include "ui/text/TextSprite.h"

namespace krvo {

void TextSprite::OnFirstFrame() {
    if (engine::MeshRenderer* renderer = MeshRenderer.Get()) {
        renderer->SetSortingLayerName(_sortingLayerNames);
        renderer->SetSortingOrder(_orderLayer);
    }
}

}  // namespace krvo
