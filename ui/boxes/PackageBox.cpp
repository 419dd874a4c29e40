/*
 * Fills one reward box: SetData empties the icon container, stores the package, spawns the icon
 * for its type and then sets the amount or the border. EffectClaim reads the stored package later,
 * so SetData has to come first.
 */
#include "ui/boxes/PackageBox.h"

#include "foundation/EngineUtils.h"
#include "ui/boxes/ItemBorderBox.h"
#include "ui/effects/GameEffect.h"

namespace krvo {

void PackageBox::SetData(const PackageData& package) {
    // Clearing comes before the new icon is spawned; otherwise a box filled twice would show the
    // old icon beside the new one.
    if (engine::Transform* container = _packageContainer.Get()) {
        EngineUtils::ClearChildTransform(*container);
    }
    _packageData = package;
    engine::SceneObject* icon = CreatePackage(_packageData.type);
    // Without a template for the type, the amount label and the border are left untouched.
    if (icon == nullptr) {
        return;
    }
    if (_packageData.type == PackageData::CHIP || _packageData.type == PackageData::GEM) {
        if (ValueBox* valueBox = _valueBox.Get()) {
            valueBox->UpdateValue(_packageData.value, 0.5f);
        }
    } else if (_packageData.type == BORDER) {
        if (ValueBox* valueBox = _valueBox.Get()) {
            valueBox->Object().SetActive(false);
        }
        if (auto* border = icon->GetComponent<ItemBorderBox>()) {
            border->SetData(_packageData.id);
        }
    }
}

engine::SceneObject* PackageBox::CreatePackage(const std::string& type) {
    engine::SceneObject* icon = EngineUtils::SpawnResources(ITEMS_FOLDER + type);
    if (icon == nullptr) {
        return nullptr;
    }
    engine::Transform* container = _packageContainer.Get();
    // Without a container the icon hangs directly under the box.
    icon->SetParent(container != nullptr ? &container->Object() : &Object(), false);
    engine::Transform& transform = icon->GetTransform();
    EngineUtils::ResetTransform(transform);
    transform.SetLocalEulerAngles({0, 0, 0});
    return icon;
}

void PackageBox::EffectClaim() {
    EngineUtils::RunDelay(
        *this,
        [this] {
            // Package and position are read when the delay ends, so the reward flies from where
            // the box is by then.
            const engine::Vector3 position = Object().GetTransform().Position();
            GameEffect::AddPackage(_packageData, engine::Vector2{position.x, position.y}, 0.0f);
        },
        0.2f);
}

}  // namespace krvo
