/*
 * Opens and closes the news popup by name through the popup controller, passing no arguments and
 * the default 0.3 s delay.
 */
#include "ui/popups/NewsPopup.h"

#include "platform/engine/Args.h"
#include "ui/popups/PopupController.h"

namespace krvo {

NewsPopup* NewsPopup::ShowPopup() {
    PopupController* controller = PopupController::Instance();
    if (!controller)
        return nullptr;
    BasePopup* popup = controller->ShowPopup(std::string(NAME_POPUP), engine::Args{},
                                             PopupController::DEFAULT_DELAY);
    // If the template holds another popup class, the caller gets null although that popup is open.
    return dynamic_cast<NewsPopup*>(popup);
}

void NewsPopup::HidePopup() {
    if (PopupController* controller = PopupController::Instance())
        controller->HidePopup(NAME_POPUP);
}

}  // namespace krvo
