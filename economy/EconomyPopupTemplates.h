// Registers the templates of the economy's popups under "Popups/" + class name: VipPopup,
// BuyCompletePopup (its reward list under "Packages") and ShopPopup (tabs "ChipTab", "GemTab",
// "FreeTab" with their content panels), the agency's popups, then the shop's and the border
// store's own templates. Each popup has a stretched dimmed root and a "PopupView" panel that
// scales in and out. Main thread only; call once per engine run, before the first of these
// popups opens.
#pragma once

namespace krvo {

void RegisterEconomyPopupTemplates();

}  // namespace krvo
