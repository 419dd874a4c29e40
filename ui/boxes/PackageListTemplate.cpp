/*
 * Builds the reward list in code. BuildPackageBox assembles the box, Register stores that function
 * under PACKAGE_BOX, and AddPackageList loads the template and gives the list a copy as its base
 * box.
 */
#include "ui/boxes/PackageListTemplate.h"

#include "platform/engine/Resources.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/PackageBox.h"
#include "ui/boxes/ValueBox.h"

namespace krvo {
namespace {

// Makes a 100 by 100 box with two children, the amount label and the icon container, and hands
// both to PackageBox, whose SetData fills them.
void BuildPackageBox(engine::SceneObject& root) {
    root.AddComponent<engine::RectTransform>().SetSizeDelta({100, 100});
    engine::RectTransform& value = engine::CreateUiObject("Value", &root);
    auto& label = value.Object().AddComponent<engine::Text>();
    auto& valueBox = value.Object().AddComponent<ValueBox>();
    valueBox.SetLabels(&label, nullptr);
    engine::RectTransform& icons = engine::CreateUiObject("Icons", &root);
    auto& box = root.AddComponent<PackageBox>();
    box.SetValueBox(&valueBox);
    box.SetPackageContainer(&icons);
}

}  // namespace

void PackageListTemplate::Register() {
    engine::Resources::Register(PACKAGE_BOX, BuildPackageBox);
}

ListPackageBox& PackageListTemplate::AddPackageList(engine::SceneObject& parent,
                                                    engine::Vector2 position) {
    // The result of Load is dereferenced below without a test, so the template has to be
    // registered by then; later calls find it and skip this.
    if (!engine::Resources::Exists(PACKAGE_BOX)) {
        Register();
    }
    engine::RectTransform& rect = engine::CreateUiObject("Packages", &parent);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta({500, 120});
    engine::SceneObject& base =
        engine::Instantiate(*engine::Resources::Load(PACKAGE_BOX), &rect.Object(), false);
    base.SetName("BasePackageBox");
    auto& list = rect.Object().AddComponent<ListPackageBox>();
    // The list gets the box of the copy in its own tree, not the registered template.
    list.SetBasePackageBox(base.GetComponent<PackageBox>());
    return list;
}

}  // namespace krvo
