/*
 * Decides at creation whether the player's level allows the entry, then fills in the bonus and
 * wires the button that leaves the shop for the friends' scene.
 */
#include "screens/ReferralShopBox.h"

#include "backend/AccountManager.h"
#include "backend/ConfigManager.h"
#include "economy/ShopPopup.h"
#include "platform/engine/SceneObject.h"
#include "screens/RewardLinks.h"

namespace krvo {

void ReferralShopBox::OnCreate() {
    BaseView::OnCreate();
    const auto& app = ConfigManager::Instance().App();
    const int32_t open = app ? app->levelOpenGiftCode : 0;
    // With an opening level of 5, level 4 hides the entry and level 5 keeps it. Without an app
    // config the limit is 0.
    if (AccountManager::Instance().MyAccount.experience.level < open) {
        Object().SetActive(false);
    }
}

void ReferralShopBox::OnInit() {
    BaseView::OnInit();
    if (ChipBox* chips = _chipBox.Get()) {
        const auto& bonus = ConfigManager::Instance().BonusConfig();
        chips->UpdateData(bonus ? bonus->inviteFriendBonusChip : 0);
    }
}

void ReferralShopBox::OnAddEvent() {
    BaseView::OnAddEvent();
    if (engine::Button* button = _referralButton.Get()) {
        _subscriptions.Add(button->OnClick.Subscribe([] {
            RewardLinks::GotoFriend(FRIEND_REFERRAL_TAB);
            ShopPopup::HidePopup();
        }));
    }
}

}  // namespace krvo
