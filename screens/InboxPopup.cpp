#include "screens/InboxPopup.h"

#include <string>

#include "ui/popups/PopupController.h"

namespace krvo {

BasePopup* InboxPopup::ShowPopup() {
    PopupController* controller = PopupController::Instance();
    return controller ? controller->ShowPopup(std::string(INBOX_POPUP), {}, 0.3f) : nullptr;
}

void InboxPopup::HidePopup() {
    if (PopupController* controller = PopupController::Instance()) {
        controller->HidePopup(INBOX_POPUP);
    }
}

}  // namespace krvo
