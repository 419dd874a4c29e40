/*
 * SetData clones one row per package from the base item, and Claim and Clear work on the rows that
 * are still alive. Claim leaves the rows in place, so calling it twice flies the rewards twice,
 * and rows of an earlier SetData fly again unless Clear ran between.
 */
#include "screens/GiftItemBox.h"

#include "foundation/EngineUtils.h"
#include "platform/engine/SceneObject.h"
#include "ui/effects/GameEffect.h"

namespace krvo {

void GiftItemBox::OnCreate() {
    BaseView::OnCreate();
    if (Item* base = _baseItem.Get()) {
        base->Object().SetActive(false);
    }
}

void GiftItemBox::SetData(const std::vector<PackageData>& packages) {
    Item* base = _baseItem.Get();
    if (base == nullptr) {
        return;
    }
    for (const PackageData& package : packages) {
        // Three packages, one of them with an empty type, give two rows.
        if (package.type.empty()) {
            continue;
        }
        Item* row = EngineUtils::Clone(*base);
        row->SetData(package);
        _items.emplace_back(row);
    }
}

void GiftItemBox::Claim() {
    for (Item* row : Items()) {
        const engine::Vector3 position = row->Object().GetTransform().Position();
        GameEffect::AddPackage(row->Package(), engine::Vector2{position.x, position.y}, 0.0f);
    }
}

void GiftItemBox::Clear() {
    // Items() returns its own list, so destroying rows does not disturb the loop; the refs are
    // dropped afterwards.
    for (Item* row : Items()) {
        engine::Destroy(row->Object());
    }
    _items.clear();
}

std::vector<Item*> GiftItemBox::Items() const {
    std::vector<Item*> rows;
    for (const auto& ref : _items) {
        if (Item* row = ref.Get()) {
            rows.push_back(row);
        }
    }
    return rows;
}

}  // namespace krvo
