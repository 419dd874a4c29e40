/*
 * Init, experience gains and account updates all end in UpdateLevel, which sets the level number
 * and tweens the cover image.
 */
#include "ui/boxes/HomeLevelBox.h"

#include "backend/AccountManager.h"
#include "platform/engine/tween/Tweens.h"
#include "ui/state/ServiceReadiness.h"

namespace krvo {

void HomeLevelBox::OnInit() {
    BaseView::OnInit();
    // Until the services are ready nothing is drawn here; the subscriptions bring the first value.
    if (ServiceReadiness::IsInitService()) {
        UpdateLevel(AccountManager::Instance().MyAccount.experience);
    }
}

void HomeLevelBox::OnAddEvent() {
    BaseView::OnAddEvent();
    AccountManager& accounts = AccountManager::Instance();
    _subscriptions.Add(accounts.ExperienceUpHandler.Subscribe(
        [this](int64_t, const Experience& experience) { UpdateLevel(experience); }));
    _subscriptions.Add(accounts.UpdateMyAccountHandler.Subscribe(
        [this](const Account& account) { UpdateLevel(account.experience); }));
}

void HomeLevelBox::UpdateLevel(const Experience& experience) {
    engine::Image* image = _levelImage.Get();
    if (image != nullptr) {
        // The old fill is stopped before the check below, so it ends even when the new record is
        // rejected.
        engine::Tweens::Kill(engine::TweenTarget::Of(*image).Key());
    }
    // A record without a positive full value is no level yet.
    if (experience.full <= 0) {
        return;
    }
    if (LevelBox* levelBox = _levelBox.Get()) {
        levelBox->UpdateData(AccountManager::Instance().MyAccount.experience.level);
    }
    if (image != nullptr) {
        // The image covers what is missing: 30 of 120 gives 1 - 0.25 = 0.75, and a full level
        // gives 0.
        const float toGo =
            1.0f - static_cast<float>(experience.current) / static_cast<float>(experience.full);
        engine::Tweens::Fill(*image, toGo, FILL_TIME);
    }
}

}  // namespace krvo
