// Registers the templates of the economy's popups under "Popups/" + class name: VipPopup,
// BuyCompletePopup (its reward list under "Packages") and ShopPopup (tabs "ChipTab", "GemTab",
// "FreeTab" with their content panels), and the agency's popups. Each has a stretched dimmed root
// and a "PopupView" panel that scales in and out. Main thread only; call once per engine run,
// before the first of these popups opens.
#pragma once

namespace krvo {

void RegisterEconomyPopupTemplates();

}  // namespace krvo
