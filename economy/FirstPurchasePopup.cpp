/*
 * Picks the offered pack once, when the popup is initialised, and fills the chip box and the text
 * from it. The pack is copied into the popup, so DataShop does not depend on the service's list
 * afterwards. The button does not buy that pack itself but leads to the shop's chip tab.
 */
#include "economy/FirstPurchasePopup.h"

#include <string>

#include "economy/ShopPopup.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Text.h"
#include "ui/popups/PopupController.h"

namespace krvo {

FirstPurchasePopup* FirstPurchasePopup::ShowPopup() {
    PopupController* controller = PopupController::Instance();
    if (controller == nullptr)
        return nullptr;
    // Gives null when there is no controller, or when what it shows is not this popup type.
    return dynamic_cast<FirstPurchasePopup*>(controller->ShowPopup(
        std::string(FIRST_PURCHASE_POPUP), {}, PopupController::DEFAULT_DELAY));
}

void FirstPurchasePopup::OnInit() {
    BasePopup::OnInit();
    ShopService& shop = ShopService::Instance();
    float percent = 0.0f;
    auto best = shop.GetBestSaleOff();
    const Shop* pack = best ? shop.FindShop(best->id) : nullptr;
    // The percent is taken over only if the pack of the sale-off is found; otherwise it stays 0
    // and the search below chooses the pack.
    if (pack != nullptr) {
        percent = best->percent;
    } else {
        // No chip sale-off runs: the first pack on sale at all, without a bonus.
        for (const Shop& candidate : shop.Shops)
            if (candidate.available && pack == nullptr)
                pack = &candidate;
    }
    // With no pack at all DataShop stays empty, so callers must check it, and the box and text
    // keep their template content.
    if (pack == nullptr) {
        engine::Log::Warning("[Shop] no chip pack for the first-purchase offer");
        return;
    }
    _dataShop = *pack;
    if (ChipBox* chips = _chipBox.Get())
        chips->UpdateData(ShopService::WithSale(pack->current_chip, percent));
    if (engine::Text* content = _content.Get()) {
        // The percent is a fraction and the cast drops decimals: 0.5 shows as 50 and 0.255 as 25.
        auto bonus = static_cast<long long>(percent * 100.0f);
        content->SetText(
            engine::text::ReplaceAll(LanguageManager::Get("first_purchase_popup_content"),
                                     "[BONUS]", std::to_string(bonus)));
    }
}

void FirstPurchasePopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* purchase = _purchaseButton.Get())
        _subscriptions.Add(purchase->OnClick.Subscribe([this] {
            ShopPopup::ShowPopup(ShopPopup::CHIP_INDEX);
            HidePopupSelf();
        }));
}

}  // namespace krvo
