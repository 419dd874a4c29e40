/*
 * Passes the click to the popup controller with empty arguments; without a controller the click
 * does nothing.
 */
#include "ui/buttons/OpenOptionPopupButton.h"

#include <string>

#include "ui/popups/PopupController.h"

namespace krvo {

void OpenOptionPopupButton::OnClickButtonHandler() {
    if (PopupController* controller = PopupController::Instance()) {
        controller->ShowPopup(std::string(OPTION_POPUP), {}, PopupController::DEFAULT_DELAY);
    }
}

}  // namespace krvo
