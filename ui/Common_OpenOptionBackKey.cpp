/*
 * Polls the back key each frame and opens the option popup, but only when a controller exists and
 * has no active popup, so a press never stacks it on another.
 */
#include "ui/Common_OpenOptionBackKey.h"

#include <string>

#include "ui/BackKey.h"
#include "ui/OpenOptionPopupButton.h"
#include "ui/PopupController.h"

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
