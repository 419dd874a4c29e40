// One reward of a reward list: the reward's icon from "Items/<type>", its amount for chips and
// gems, the border for a border, and the fly of chips or gems when it is claimed. Main thread
// only; the object owns it and the icon under its container.
#pragma once

#include <string>

#include "backend/PackageData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "ui/boxes/ValueBox.h"

namespace krvo {

class PackageBox : public engine::Component {
public:
    static constexpr const char* ITEMS_FOLDER = "Items/";
    static constexpr const char* BORDER = "BORDER";

    void SetData(const PackageData& package);
    // A copy of the template "Items/" + type under the icon container; none without a template.
    engine::SceneObject* CreatePackage(const std::string& type);
    // 0.2 s later the chips or gems fly from the box; a border flies nothing.
    void EffectClaim();

    [[nodiscard]] const PackageData& Package() const { return _packageData; }

    // What the template sets.
    void SetValueBox(ValueBox* valueBox) { _valueBox = valueBox; }
    void SetPackageContainer(engine::Transform* container) { _packageContainer = container; }

private:
    engine::Ref<ValueBox> _valueBox;
    engine::Ref<engine::Transform> _packageContainer;
    PackageData _packageData;
};

}  // namespace krvo
