#include "screens/OptionPopup.h"

#include "foundation/AppControl.h"
#include "foundation/KRVO_Model.h"
#include "ui/popups/PopupController.h"

namespace krvo {

void OptionPopup::ShowPopup() {
    if (PopupController* controller = PopupController::Instance()) {
        controller->ShowPopup(OPTION_POPUP, {}, PopupController::DEFAULT_DELAY);
    }
}

void OptionPopup::OnShow(const PopupData& data) {
    KRVO_BasePopup::OnShow(data);
    if (engine::Text* version = _versionNumberText.Get()) {
        version->SetText(KRVO_Model::Instance().Version());
    }
}

void OptionPopup::OnAddEvent() {
    KRVO_BasePopup::OnAddEvent();
    if (engine::Button* logout = _logoutButton.Get()) {
        _subscriptions.Add(logout->OnClick.Subscribe([] {
            if (AppControl* controller = AppControl::Current()) {
                controller->Logout();
            }
        }));
    }
}

}  // namespace krvo
