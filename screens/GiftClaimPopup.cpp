/*
 * ShowPopup passes the packages as popup data to OnShow, which fills the row and schedules its
 * claim. The button only closes the popup and does not start the flight.
 */
#include "screens/GiftClaimPopup.h"

#include "foundation/EngineUtils.h"
#include "screens/AccountPopupSupport.h"

namespace krvo {

BasePopup* GiftClaimPopup::ShowPopup(const std::vector<PackageData>& packages) {
    return account_popup::Open(GIFT_CLAIM_POPUP, PopupData(packages));
}

void GiftClaimPopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    GiftItemBox* box = _giftItemBox.Get();
    if (box == nullptr) {
        return;
    }
    // any_cast matches the exact type, so the data must hold a std::vector<PackageData>, as
    // ShowPopup wraps it.
    if (const auto* packages = std::any_cast<std::vector<PackageData>>(&data)) {
        box->SetData(*packages);
    }
    // The row can be destroyed during the delay, so the callback holds a Ref and tests it.
    engine::Ref<GiftItemBox> target(box);
    EngineUtils::RunDelay(
        *this,
        [target] {
            if (GiftItemBox* rows = target.Get()) {
                rows->Claim();
            }
        },
        CLAIM_DELAY);
}

void GiftClaimPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* claim = _claimButton.Get()) {
        _subscriptions.Add(claim->OnClick.Subscribe([this] { HidePopupSelf(); }));
    }
}

}  // namespace krvo
