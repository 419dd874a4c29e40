// The reward list that popup templates place: a ListPackageBox whose hidden box template (an
// amount label and an icon container) is a copy of "Templates/PackageBox", so that the list
// can copy it again per reward. Main thread only; the list belongs to the popup's tree.
#pragma once

#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector2.h"
#include "ui/boxes/ListPackageBox.h"

namespace krvo {

class PackageListTemplate {
public:
    static constexpr const char* PACKAGE_BOX = "Templates/PackageBox";

    // Registers PACKAGE_BOX; AddPackageList registers it when it is missing.
    static void Register();
    // A "Packages" child of parent holding the list and its hidden "BasePackageBox".
    static ListPackageBox& AddPackageList(engine::SceneObject& parent, engine::Vector2 position);
};

}  // namespace krvo
