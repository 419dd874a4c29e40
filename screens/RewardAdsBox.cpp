/*
 * Shows or hides the badge and sets its count from RewardManager, once at init and again at each
 * reward event; the shop button works apart from that.
 */
#include "screens/RewardAdsBox.h"

#include "backend/RewardManager.h"
#include "economy/ShopPopup.h"

namespace krvo {

void RewardAdsBox::OnInit() {
    BaseView::OnInit();
    Refresh();
}

void RewardAdsBox::OnAddEvent() {
    BaseView::OnAddEvent();
    if (engine::Button* shop = _shopButton.Get()) {
        _subscriptions.Add(
            shop->OnClick.Subscribe([] { ShopPopup::ShowPopup(ShopPopup::FREE_INDEX); }));
    }
    if (RewardManager* rewards = RewardManager::Instance()) {
        _subscriptions.Add(rewards->HasRewardHander.Subscribe([this] { Refresh(); }));
    }
}

void RewardAdsBox::Refresh() {
    const RewardManager* rewards = RewardManager::Instance();
    // With no manager the box keeps the look it had, and OnAddEvent makes no subscription either.
    if (rewards == nullptr) {
        return;
    }
    if (engine::SceneObject* shown = root.Get()) {
        shown->SetActive(rewards->HasReward());
    }
    if (SmallNotificationBox* badge = _rewardNotiBox.Get()) {
        badge->UpdateData(rewards->NumberReward);
    }
}

}  // namespace krvo
