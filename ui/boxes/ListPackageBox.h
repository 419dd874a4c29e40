// A reward list: one PackageBox per chip, gem or border reward, copied from a hidden template
// beside it; other reward types are left out. Main thread only; the object owns it, and the
// boxes it makes are siblings of the template that it destroys on Clear.
#pragma once

#include <vector>

#include "backend/PackageData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/boxes/PackageBox.h"

namespace krvo {

class ListPackageBox : public engine::Component {
public:
    void SetData(const std::vector<PackageData>& packages);
    void Clear();
    void EffectClaim();

    // The boxes made, in the order of their packages.
    [[nodiscard]] std::vector<PackageBox*> Packages() const;

    // What the template sets.
    void SetBasePackageBox(PackageBox* box) { _basePackageBox = box; }

protected:
    void OnCreate() override;

private:
    engine::Ref<PackageBox> _basePackageBox;
    std::vector<engine::Ref<PackageBox>> _packages;
};

}  // namespace krvo
