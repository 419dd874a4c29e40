/*
 * Asks the live PopupController to open the world-chat popup by name, without arguments; with no
 * controller nothing happens.
 */
#include "ui/popups/WorldChatPopup.h"

#include <string>

#include "ui/popups/PopupController.h"

namespace krvo {

void WorldChatPopup::ShowPopup() {
    if (PopupController* controller = PopupController::Instance()) {
        controller->ShowPopup(std::string(WORLD_CHAT_POPUP), {}, 0.3f);
    }
}

}  // namespace krvo
