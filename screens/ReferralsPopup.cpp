/*
 * Carries the caller's action from the opening call, through the popup's data, to both the redeem
 * box and the skip button.
 */
#include "screens/ReferralsPopup.h"

#include "backend/ConfigManager.h"
#include "ui/popups/PopupController.h"

namespace krvo {

void ReferralsPopup::ShowPopup(Callback callback) {
    if (PopupController* controller = PopupController::Instance()) {
        controller->ShowPopup(NAME, PopupData(std::move(callback)), PopupController::DEFAULT_DELAY);
    }
}

void ReferralsPopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    // The data must hold exactly a Callback; anything else leaves the action and the redeem box as
    // they were.
    if (const auto* action = std::any_cast<Callback>(&data)) {
        callback = *action;
        if (RedeemBox* redeem = _redeemBox.Get()) {
            redeem->SetData(callback);
        }
    }
    if (ChipBox* chips = _redeemChipBox.Get()) {
        const auto& bonus = ConfigManager::Instance().BonusConfig();
        chips->UpdateData(bonus ? bonus->inviteFriendBonusChip : 0);
    }
}

void ReferralsPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* button = skip.Get()) {
        _subscriptions.Add(button->OnClick.Subscribe([this] {
            // An empty action can be passed, and calling an empty std::function would throw. The
            // action runs before the popup hides.
            if (callback) {
                callback();
            }
            HidePopupSelf();
        }));
    }
}

}  // namespace krvo
