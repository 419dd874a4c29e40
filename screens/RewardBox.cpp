/*
 * Redraws the whole box from RewardManager and the app config, at init and at each reward event,
 * so no count is kept here.
 */
#include "screens/RewardBox.h"

#include "backend/ConfigManager.h"
#include "backend/RewardManager.h"
#include "platform/engine/SceneObject.h"
#include "screens/GiftAdsPopup.h"

namespace krvo {

void RewardBox::OnInit() {
    BaseView::OnInit();
    Refresh();
}

void RewardBox::OnAddEvent() {
    BaseView::OnAddEvent();
    if (engine::Button* button = _rewardButton.Get()) {
        _subscriptions.Add(button->OnClick.Subscribe([] { GiftAdsPopup::ShowPopup(); }));
    }
    if (RewardManager* rewards = RewardManager::Instance()) {
        _subscriptions.Add(rewards->HasRewardHander.Subscribe([this] { Refresh(); }));
    }
}

void RewardBox::Refresh() {
    const RewardManager* rewards = RewardManager::Instance();
    if (rewards == nullptr) {
        return;
    }
    if (ChipBox* chips = _chipBox.Get()) {
        const auto& app = ConfigManager::Instance().App();
        // Without a loaded config or its bonus part the amount shown is 0.
        chips->UpdateData(app && app->bonus ? app->bonus->free_ads : 0);
    }
    if (TimeBox* time = _timeBox.Get()) {
        time->UpdateDataSeconds(rewards->GetRemainTimeSeconds());
        time->Object().SetActive(!rewards->HasReward());
    }
    if (SmallNotificationBox* badge = _rewardNotiBox.Get()) {
        badge->UpdateData(rewards->NumberReward);
    }
    // Marks fill from the first: with 5 marks and 2 rewards left, taken is 3 and marks 0 to 2
    // show. The size is made signed because more rewards than marks gives a negative number, which
    // shows none.
    const int32_t taken = static_cast<int32_t>(_checkers.size()) - rewards->NumberReward;
    for (size_t i = 0; i < _checkers.size(); ++i) {
        if (RewardCheckerBox* checker = _checkers[i].Get()) {
            checker->SetData(static_cast<int32_t>(i) < taken);
        }
    }
}

}  // namespace krvo
