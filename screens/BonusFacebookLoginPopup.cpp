/*
 * Fills in the Facebook login bonus from the configuration and closes the notice on the button's
 * tap.
 */
#include "screens/BonusFacebookLoginPopup.h"

#include "backend/ConfigManager.h"

namespace krvo {

void BonusFacebookLoginPopup::OnShow(const PopupData& data) {
    KRVO_BasePopup::OnShow(data);
    if (ChipBox* chips = _chipBox.Get()) {
        const auto& app = ConfigManager::Instance().App();
        // Shows 0 while the configuration or its bonus part is missing.
        chips->UpdateData(app && app->bonus ? app->bonus->login_facebook : 0);
    }
}

void BonusFacebookLoginPopup::OnAddEvent() {
    KRVO_BasePopup::OnAddEvent();
    if (engine::Button* login = _loginFacebookButton.Get()) {
        _subscriptions.Add(login->OnClick.Subscribe([this] {
            if (engine::Button* button = _loginFacebookButton.Get()) {
                // Switched off first, so a second tap does not reach HidePopupSelf again.
                button->SetInteractable(false);
            }
            HidePopupSelf();
        }));
    }
}

}  // namespace krvo
