/*
 * Remembers the requested border id and swaps the object under the border place for the one
 * spawned from that id.
 */
#include "ui/boxes/BorderBox.h"

#include "backend/BorderHelper.h"
#include "foundation/EngineUtils.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

// Fills in an id only if none was set earlier; no border is spawned here.
void BorderBox::OnInit() {
    BaseView::OnInit();
    if (_borderId.empty()) {
        _borderId = FIRST_BORDER;
    }
}

void BorderBox::UpdateData(const std::string& borderId) {
    _borderId = borderId;
    engine::Transform* place = _borderPlace.Get();
    if (place == nullptr) {
        return;
    }
    EngineUtils::ClearChildTransform(*place);
    engine::SceneObject* border = BorderHelper::SpawnBorder(borderId);
    // The fallback changes just the object shown: BorderId() still returns the id that was asked
    // for.
    if (border == nullptr) {
        border = BorderHelper::SpawnBorder(DEFAULT_BORDER);
    }
    if (border == nullptr) {
        return;
    }
    border->SetParent(&place->Object(), false);
    // Reset after parenting, so the border lines up with its place.
    EngineUtils::ResetTransform(border->GetTransform());
}

}  // namespace krvo
