/*
 * Forwards each accessor to the static Instance() of the class it returns and stores nothing
 * itself; the table manager comes as a reference, the others as pointers.
 */
#include "shell/GlobalManager.h"

#include "backend/WebserviceManager.h"
#include "shell/KRVO_Controller.h"
#include "table/RealtimeManager.h"
#include "table/TableManager.h"
#include "ui/popups/PopupController.h"

namespace krvo {

KRVO_Controller* GlobalManager::Controller() {
    return KRVO_Controller::Instance();
}

PopupController* GlobalManager::PopupManager() {
    return PopupController::Instance();
}

WebserviceManager* GlobalManager::WSmanager() {
    return WebserviceManager::Instance();
}

::krvo::RealtimeManager* GlobalManager::RealtimeManager() {
    // The leading ::krvo:: is needed because the member function's name hides the class.
    return ::krvo::RealtimeManager::Instance();
}

::krvo::TableManager& GlobalManager::TableManager() {
    return ::krvo::TableManager::Instance();
}

}  // namespace krvo
