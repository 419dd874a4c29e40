#include "screens/NewDailyBonusPopup.h"

#include <string>

#include "backend/BonusManager.h"
#include "platform/engine/SceneObject.h"
#include "ui/popups/PopupController.h"

namespace krvo {

void NewDailyBonusPopup::ShowPopup() {
    if (PopupController* controller = PopupController::Instance()) {
        controller->ShowPopup(NAME, {}, PopupController::DEFAULT_DELAY);
    }
}

void NewDailyBonusPopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    Redraw();
    // The service's status event redraws once the state arrives.
    if (!BonusManager::Instance().DailyBonusData) {
        BonusManager::Instance().GetDailyBonus({}, {});
    }
}

void NewDailyBonusPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* claim = _claimButton.Get()) {
        _subscriptions.Add(claim->OnClick.Subscribe([this] { OnClickClaimButtonHandler(); }));
    }
    _subscriptions.Add(
        BonusManager::Instance().OnUpdateStatusDailyBonusHandler.Subscribe([this] { Redraw(); }));
}

void NewDailyBonusPopup::Redraw() {
    const BonusManager& bonus = BonusManager::Instance();
    if (ListPackageBox* rewards = _normalRewards.Get()) {
        const auto today = bonus.GetCurrentDailyItemData();
        rewards->SetData(today ? today->normal.packages : std::vector<PackageData>{});
    }
    if (engine::Button* claim = _claimButton.Get()) {
        claim->Object().SetActive(bonus.DailyCanNormal());
    }
}

void NewDailyBonusPopup::OnClickClaimButtonHandler() {
    if (!BonusManager::Instance().DailyCanNormal()) {
        return;
    }
    engine::Ref<NewDailyBonusPopup> self(this);
    BonusManager::Instance().ClaimDaily(
        false,
        [self] {
            // The status event has already redrawn the list.
            if (ListPackageBox* rewards = self ? self->_normalRewards.Get() : nullptr) {
                rewards->EffectClaim();
            }
        },
        {});
}

}  // namespace krvo
