/*
 * Passes the step's hide handler to the redeem box, fills in the bonus at show, and hides the step
 * on skip.
 */
#include "screens/ReferralSetupView.h"

#include "backend/ConfigManager.h"

namespace krvo {

void ReferralSetupView::OnShow(const std::any& data) {
    BaseSetupView::OnShow(data);
    if (RedeemBox* redeem = _redeemBox.Get()) {
        redeem->SetData(HideViewHandler);
    }
    if (ChipBox* chips = _redeemChipBox.Get()) {
        const auto& bonus = ConfigManager::Instance().BonusConfig();
        // Shows 0 when there is no bonus config at that moment.
        chips->UpdateData(bonus ? bonus->inviteFriendBonusChip : 0);
    }
}

void ReferralSetupView::OnAddEvent() {
    BaseSetupView::OnAddEvent();
    if (engine::Button* skip = _skip.Get()) {
        _subscriptions.Add(skip->OnClick.Subscribe([this] { Hide(); }));
    }
}

}  // namespace krvo
