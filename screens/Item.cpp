#include "screens/Item.h"

#include "foundation/EngineUtils.h"
#include "foundation/NumberFormat.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

void Item::SetData(const PackageData& package) {
    _package = package;
    if (engine::Transform* holder = container.Get()) {
        EngineUtils::ClearChildTransform(*holder);
        // SpawnResources looks the name up in the registry only, so a type from the server
        // cannot reach outside "Items/".
        if (engine::SceneObject* picture =
                EngineUtils::SpawnResources(ITEMS_FOLDER + package.type)) {
            picture->SetParent(&holder->Object(), false);
            EngineUtils::ResetTransform(picture->GetTransform());
        }
    }
    if (engine::Text* count = _countText.Get()) {
        count->SetText(NumberFormat::N0(package.value));
    }
}

}  // namespace krvo
