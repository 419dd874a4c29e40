// The templates of the shop, the first-purchase offer, the piggy bank and the VIP widgets,
// laid out for 1280x720: the pack items, the small boxes other screens place ("Boxes/...")
// and the popups' contents, and the builder of the VIP scene's root. Main thread only.
#pragma once

#include "platform/engine/SceneObject.h"

namespace krvo {

class ShopTemplates {
public:
    static constexpr const char* SHOP_ITEM = "Templates/ShopPopupItem";
    static constexpr const char* GEM_SHOP_ITEM = "Templates/GemShopPopupItem";
    static constexpr const char* SALE_BOX_CHIP = "Boxes/SaleBoxChip";
    static constexpr const char* SALE_BOX_GEM = "Boxes/SaleBoxGem";
    static constexpr const char* SALE_OFF_BOX = "Boxes/SaleOffBox";
    static constexpr const char* FIRST_BOX = "Boxes/FirstBox";
    static constexpr const char* SMALL_SAVE_MONEY_BOX = "Boxes/SmallSaveMoneyBox";
    static constexpr const char* VIP_BOX = "Boxes/VipBox";

    // Every template above and the popups "FirstPurchasePopup" and "SaveMoneyPopup".
    static void Register();
    // The chip and gem tabs of the shop popup.
    static void FillShopTabs(engine::SceneObject& chipContent, engine::SceneObject& gemContent);
    // The scene "VIP" under its full-screen root.
    static void BuildVipScene(engine::SceneObject& root);
};

}  // namespace krvo
