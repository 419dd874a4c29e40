/*
 * SetData replaces the whole list: it destroys the old boxes, then clones the template for each
 * listed reward. The other methods work on the references kept from that, skipping boxes that no
 * longer live.
 */
#include "ui/boxes/ListPackageBox.h"

#include "foundation/EngineUtils.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

namespace {

bool Listed(const std::string& type) {
    return type == PackageData::CHIP || type == PackageData::GEM || type == PackageBox::BORDER;
}

}  // namespace

void ListPackageBox::OnCreate() {
    if (PackageBox* base = _basePackageBox.Get()) {
        base->Object().SetActive(false);
    }
}

void ListPackageBox::SetData(const std::vector<PackageData>& packages) {
    // Cleared before the template check, so old rewards disappear even when no new ones can be
    // made.
    Clear();
    const PackageBox* base = _basePackageBox.Get();
    if (base == nullptr) {
        return;
    }
    for (const PackageData& package : packages) {
        if (!Listed(package.type)) {
            continue;
        }
        PackageBox* box = EngineUtils::Clone(*base);
        if (box == nullptr) {
            continue;
        }
        // Each copy gets a zero local rotation, whatever the template's was.
        box->Object().GetTransform().SetLocalEulerAngles({0, 0, 0});
        box->SetData(package);
        _packages.emplace_back(*box);
    }
}

void ListPackageBox::Clear() {
    for (const auto& box : _packages) {
        // A box may have been destroyed elsewhere, so only living ones are destroyed here.
        if (EngineUtils::MonoAlive(box)) {
            engine::Destroy(box->Object());
        }
    }
    _packages.clear();
}

void ListPackageBox::EffectClaim() {
    for (const auto& box : _packages) {
        if (EngineUtils::MonoAlive(box)) {
            box->EffectClaim();
        }
    }
}

// The pointers are borrowed: the next SetData or Clear destroys their boxes.
std::vector<PackageBox*> ListPackageBox::Packages() const {
    std::vector<PackageBox*> boxes;
    for (const auto& box : _packages) {
        if (EngineUtils::MonoAlive(box)) {
            boxes.push_back(box.Get());
        }
    }
    return boxes;
}

}  // namespace krvo
