/*
 * Replaces whatever hangs under the border place with a newly spawned border for the given id.
 */
#include "ui/BorderBox.h"

#include "foundation/BorderHelper.h"
#include "foundation/EngineUtils.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

// Fills in an id only when none is set yet, so an earlier UpdateData keeps its own; nothing is
// spawned here.
void BorderBox::OnInit() {
    BaseView::OnInit();
    if (_borderId.empty()) {
        _borderId = "border_0";
    }
}

void BorderBox::UpdateData(const std::string& borderId) {
    _borderId = borderId;
    engine::Transform* place = _borderPlace.Get();
    if (place == nullptr) {
        return;  // nowhere to show it
    }
    EngineUtils::ClearChildTransform(*place);
    engine::SceneObject* border = BorderHelper::SpawnBorder(_borderId);
    if (border == nullptr) {
        border = BorderHelper::SpawnBorder(BorderHelper::BORDER_DEFAULT);
    }
    // The old border is already cleared, so the place stays empty when the default fails too.
    if (border == nullptr) {
        return;
    }
    border->SetParent(&place->Object(), false);
    border->GetTransform().SetLocalScale({1, 1, 1});
    border->GetTransform().SetLocalPosition({0, 0, 0});
}

}  // namespace krvo
