/*
 * Builds the object trees of the economy popups in code and registers each builder under the path
 * made from its popup's name constant. A builder makes the frame, adds the popup component to the
 * root and hands it the parts it will use, so the popup never searches for its children by name.
 * The shop's builder goes further: it creates three tabs with their content panels, then fills
 * them from templates registered elsewhere. The builders rely on matching indexes between the tab,
 * content and badge lists.
 */
#include "economy/EconomyPopupTemplates.h"

#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "economy/AgencyTemplates.h"
#include "economy/BuyCompletePopup.h"
#include "economy/ShopPopup.h"
#include "economy/ShopTemplates.h"
#include "economy/VipPopup.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/BoxTemplates.h"
#include "ui/boxes/PackageListTemplate.h"
#include "ui/buttons/TabGroup.h"
#include "ui/buttons/TabItem.h"
#include "ui/effects/ShowEffects.h"
#include "ui/popups/PopupController.h"
#include "ui/popups/PopupTemplateParts.h"

namespace krvo {
namespace {

using namespace popup_template;

// The popup component sits on the root, while its button and avatar go under the view panel that
// BuildFrame returns.
void BuildVip(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {600, 400});
    auto& popup = root.AddComponent<VipPopup>();
    popup.SetAcceptButton(&AddButton(view, "AcceptButton", {0, -140}));
    popup.SetAvatar(&box_template::AddAvatar(view, "AvatarBox", {0, 40}, {160, 160}));
}

void BuildBuyComplete(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {700, 450});
    auto& popup = root.AddComponent<BuyCompletePopup>();
    popup.SetReceiveItemBox(&PackageListTemplate::AddPackageList(view, {0, 40}));
    popup.SetOkeButton(&AddButton(view, "OkeButton", {0, -160}));
}

void BuildShop(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {1000, 650});
    auto& popup = root.AddComponent<ShopPopup>();
    popup.SetCloseButton(&AddButton(view, "CloseButton", {460, 290}));
    engine::RectTransform& strip = engine::CreateUiObject("Tabs", &view);
    std::vector<TabItem*> tabs;
    std::vector<engine::SceneObject*> contents;
    // The order of these names fixes the indexes used further down: 0 is chip, 1 is gem and 2 is
    // free, for both tabs and contents. A new name must go at the end, or the fills and badges
    // below land on the wrong tab.
    for (const char* name : {"Chip", "Gem", "Free"}) {
        engine::RectTransform& content =
            engine::CreateUiObject(std::string(name) + "Content", &strip.Object());
        content.SetSizeDelta({900, 500});
        contents.push_back(&content.Object());
        // The tab count so far gives the horizontal place, so the push to the list must come after
        // this: 0, 1 and 2 tabs give x = -250, 0 and 250.
        engine::Button& button =
            AddButton(strip.Object(), std::string(name) + "Tab",
                      {-250.0f + 250.0f * static_cast<float>(tabs.size()), 280});
        auto& tab = button.Object().AddComponent<TabItem>();
        tab.SetParts(&button, &content.Object());
        tabs.push_back(&tab);
    }
    // The group gets its items only after the loop, once each tab already has its button and its
    // content panel.
    auto& group = strip.Object().AddComponent<TabGroup>();
    group.SetTabItems(tabs);
    popup.SetTabGroup(&group);
    ShopTemplates::FillShopTabs(*contents[0], *contents[1]);
    // The free tab's boxes belong to the player screens, a higher layer: they are placed by
    // name, and a run without them (tests of this layer alone) keeps the tab empty.
    const char* freeBoxes[] = {"Boxes/RewardBox", "Boxes/HelperBox", "Boxes/ShareBox",
                               "Boxes/ReferralShopBox"};
    for (size_t i = 0; i < std::size(freeBoxes); ++i) {
        const std::optional<engine::Template> box = engine::Resources::Load(freeBoxes[i]);
        if (!box) {
            continue;
        }
        // The place depends on the index in the list, not on how many boxes loaded: x runs -345,
        // -115, 115, 345, and a missing box leaves its gap instead of shifting the others.
        engine::SceneObject& placed = engine::Instantiate(*box, contents[2]);
        // Cuts the folder off the path, so "Boxes/RewardBox" becomes an object named "RewardBox".
        placed.SetName(std::string(freeBoxes[i]).substr(std::string("Boxes/").size()));
        dynamic_cast<engine::RectTransform&>(placed.GetTransform())
            .SetAnchoredPosition({-345.0f + 230.0f * static_cast<float>(i), -20});
    }
    // Each pack tab carries the badge of its best running sale-off.
    const char* badges[] = {ShopTemplates::SALE_BOX_CHIP, ShopTemplates::SALE_BOX_GEM};
    for (size_t i = 0; i < 2; ++i) {
        // Unlike the free boxes, the badges are required: the loaded template is used without a
        // check, so both must be registered before a shop is built. Badge 0 goes on the chip tab
        // and badge 1 on the gem tab.
        engine::SceneObject& badge =
            engine::Instantiate(*engine::Resources::Load(badges[i]), &tabs[i]->Object());
        badge.SetName("SaleBox");
        dynamic_cast<engine::RectTransform&>(badge.GetTransform()).SetAnchoredPosition({90, 30});
    }
}

}  // namespace

void RegisterEconomyPopupTemplates() {
    // The path comes from the same constant that the popup passes to the controller when it opens,
    // so renaming the constant keeps both sides in step.
    engine::Resources::Register(PathOf(VipPopup::VIP_POPUP), BuildVip);
    engine::Resources::Register(PathOf(BuyCompletePopup::BUY_COMPLETE_POPUP), BuildBuyComplete);
    engine::Resources::Register(PathOf(ShopPopup::SHOP_POPUP), BuildShop);
    ShopTemplates::Register();
    AgencyTemplates::Register();
}

}  // namespace krvo
