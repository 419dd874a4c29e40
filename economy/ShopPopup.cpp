/*
 * Opens and closes the shop popup through the popup controller, and does nothing when there is no
 * controller.
 */
#include "economy/ShopPopup.h"

#include <any>
#include <string>

#include "ui/popups/PopupController.h"

namespace krvo {

void ShopPopup::ShowPopup(int32_t tabIndex) {
    if (PopupController* controller = PopupController::Instance()) {
        controller->ShowPopup(std::string(SHOP_POPUP), tabIndex, PopupController::DEFAULT_DELAY);
    }
}

void ShopPopup::HidePopup() {
    if (PopupController* controller = PopupController::Instance()) {
        controller->HidePopup(SHOP_POPUP);
    }
}

void ShopPopup::OnShow(const PopupData& data) {
    KRVO_BasePopup::OnShow(data);
    // The pointer form of any_cast gives null instead of throwing when the data is empty or not
    // exactly an int32_t, and the tab is then left alone.
    const auto* index = std::any_cast<int32_t>(&data);
    if (TabGroup* tabs = _tabGroup.Get(); tabs != nullptr && index != nullptr) {
        tabs->ActiveTab(*index);
    }
}

}  // namespace krvo
