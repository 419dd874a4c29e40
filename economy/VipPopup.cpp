/*
 * Opens the VIP notice through the popup controller, fills its avatar from the signed-in account
 * at initialisation and lets the accept button close it.
 */
#include "economy/VipPopup.h"

#include <string>

#include "backend/AccountManager.h"
#include "ui/popups/PopupController.h"

namespace krvo {

void VipPopup::ShowPopup() {
    // Without a popup controller the request is dropped, not queued.
    if (PopupController* controller = PopupController::Instance()) {
        controller->ShowPopup(std::string(VIP_POPUP), {}, PopupController::DEFAULT_DELAY);
    }
}

void VipPopup::OnInit() {
    BasePopup::OnInit();
    if (AvatarBox* avatar = _avatar.Get()) {
        avatar->UpdateData(AccountManager::Instance().MyAccount);
    }
}

void VipPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* accept = _acceptButton.Get()) {
        _subscriptions.Add(accept->OnClick.Subscribe([this] { HidePopupSelf(); }));
    }
}

}  // namespace krvo
