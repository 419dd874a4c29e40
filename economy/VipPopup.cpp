#include "economy/VipPopup.h"

#include <string>

#include "ui/popups/PopupController.h"

namespace krvo {

void VipPopup::ShowPopup() {
    if (PopupController* controller = PopupController::Instance()) {
        controller->ShowPopup(std::string(VIP_POPUP), {}, PopupController::DEFAULT_DELAY);
    }
}

void VipPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* accept = _acceptButton.Get()) {
        _acceptSubscription = accept->OnClick.Add([this] { HidePopupSelf(); });
    }
}

void VipPopup::OnRemoveEvent() {
    BasePopup::OnRemoveEvent();
    if (engine::Button* accept = _acceptButton.Get()) {
        accept->OnClick.Remove(_acceptSubscription);
    }
    _acceptSubscription = 0;
}

}  // namespace krvo
