/*
 * The packages travel from the static opener to the shown popup in an argument table, so both ends
 * must use PACKAGE_KEY and the same vector type, or the lookup yields null.
 */
#include "economy/BuyCompletePopup.h"

#include <string>

#include "foundation/EngineUtils.h"
#include "platform/engine/Args.h"
#include "ui/popups/PopupController.h"

namespace krvo {

void BuyCompletePopup::ShowPopup(const std::vector<PackageData>& packages) {
    if (PopupController* controller = PopupController::Instance()) {
        controller->ShowPopup(std::string(BUY_COMPLETE_POPUP),
                              engine::Args().Set(PACKAGE_KEY, packages),
                              PopupController::DEFAULT_DELAY);
    }
}

void BuyCompletePopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    const engine::Args* table = Table(data);
    const auto* packages =
        table != nullptr ? table->TryGet<std::vector<PackageData>>(PACKAGE_KEY) : nullptr;
    ListPackageBox* box = _receiveItemBox.Get();
    // Without packages or a list box the popup still opens and can be closed; only the rewards and
    // their effect are left out.
    if (packages == nullptr || box == nullptr) {
        return;
    }
    box->SetData(*packages);
    // The delayed call holds a Ref, not the raw pointer, so a box gone before FLY_DELAY ends is
    // skipped.
    engine::Ref<ListPackageBox> boxRef(box);
    EngineUtils::RunDelay(
        *this,
        [boxRef] {
            if (ListPackageBox* alive = boxRef.Get()) {
                alive->EffectClaim();
            }
        },
        FLY_DELAY);
}

void BuyCompletePopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* oke = _okeButton.Get()) {
        _subscriptions.Add(oke->OnClick.Subscribe([this] { HidePopupSelf(); }));
    }
}

}  // namespace krvo
