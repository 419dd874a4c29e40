// One reward row of a GiftItemBox: the reward's picture (a copy of "Items/" + type) in its
// container and the amount with group separators. Main thread only; the row's object owns it
// and the picture under its container.
#pragma once

#include <cstdint>
#include <string>

#include "backend/PackageData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class Item : public engine::Component {
public:
    static constexpr const char* ITEMS_FOLDER = "Items/";

    void SetData(const PackageData& package);

    [[nodiscard]] const std::string& Type() const { return _package.type; }
    [[nodiscard]] int64_t Value() const { return _package.value; }
    [[nodiscard]] const PackageData& Package() const { return _package; }

    // What the template sets.
    void SetParts(engine::Transform* container, engine::Text* count) {
        this->container = container;
        _countText = count;
    }

    engine::Ref<engine::Transform> container;

private:
    engine::Ref<engine::Text> _countText;
    PackageData _package;
};

}  // namespace krvo
