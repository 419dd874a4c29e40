/*
 * Polls the back key every frame and asks the popup controller for the options popup, with no
 * argument. If a popup is active or there is no controller, the press does nothing here.
 */
#include "ui/buttons/Common_OpenOptionBackKey.h"

#include <string>

#include "ui/buttons/BackKey.h"
#include "ui/buttons/OpenOptionPopupButton.h"
#include "ui/popups/PopupController.h"

namespace krvo {

void Common_OpenOptionBackKey::OnFrame() {
    if (!BackKey::IsPressBackKey()) {
        return;
    }
    PopupController* controller = PopupController::Instance();
    if (controller != nullptr && !controller->HasActivePopup()) {
        controller->ShowPopup(std::string(OpenOptionPopupButton::OPTION_POPUP), {},
                              PopupController::DEFAULT_DELAY);
    }
}

}  // namespace krvo
