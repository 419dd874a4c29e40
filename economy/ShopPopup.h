// The shop: a tab group of the chip packs (0), the gem packs (1) and the free rewards (2),
// opened on the tab given to ShowPopup; an index outside the tabs leaves the default tab.
// Main thread only; the popup controller owns it.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/Ref.h"
#include "ui/buttons/TabGroup.h"
#include "ui/popups/KRVO_BasePopup.h"

namespace krvo {

class ShopPopup : public KRVO_BasePopup {
public:
    static constexpr std::string_view SHOP_POPUP = "ShopPopup";
    static constexpr int32_t CHIP_INDEX = 0;
    static constexpr int32_t GEM_INDEX = 1;
    static constexpr int32_t FREE_INDEX = 2;

    // Opens "Popups/ShopPopup" with the tab index itself as its data.
    static void ShowPopup(int32_t tabIndex);
    static void HidePopup();

    [[nodiscard]] TabGroup* Tabs() const { return _tabGroup.Get(); }

    // What the template sets.
    void SetTabGroup(TabGroup* tabGroup) { _tabGroup = tabGroup; }

protected:
    void OnShow(const PopupData& data) override;

private:
    engine::Ref<TabGroup> _tabGroup;
};

}  // namespace krvo
