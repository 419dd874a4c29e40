/*
 * Counts the open rewards and redraws the badge from that count, at init and whenever the bonus
 * service reports a change.
 */
#include "screens/DailyBonusMessageBox.h"

#include <string>

#include "backend/BonusManager.h"

namespace krvo {

int32_t DailyBonusMessageBox::OpenCount() {
    const BonusManager& bonus = BonusManager::Instance();
    // Gives 0 to 2: with the plain reward taken and the video still open, 1 + 0 = 1.
    return (bonus.DailyCanAds() ? 1 : 0) + (bonus.DailyCanNormal() ? 1 : 0);
}

void DailyBonusMessageBox::OnInit() {
    UpdateView();
}

void DailyBonusMessageBox::OnAddEvent() {
    _subscriptions.Add(BonusManager::Instance().OnUpdateStatusDailyBonusHandler.Subscribe(
        [this] { UpdateView(); }));
}

void DailyBonusMessageBox::UpdateView() {
    const int32_t count = OpenCount();
    if (engine::SceneObject* badge = root.Get()) {
        badge->SetActive(count > 0);
    }
    if (engine::Text* text = _notificationText.Get(); text != nullptr && count > 0) {
        text->SetText(std::to_string(count));
    }
}

}  // namespace krvo
