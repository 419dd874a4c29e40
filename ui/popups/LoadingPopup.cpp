/*
 * Opens and closes a single overlay by name through the popup controller. The autoClose flag
 * travels in the argument table to OnShow, which decides whether to start the timed close.
 */
#include "ui/popups/LoadingPopup.h"

#include <string>

#include "platform/engine/Args.h"
#include "ui/popups/PopupController.h"

namespace krvo {

LoadingPopup* LoadingPopup::ShowPopup(bool autoClose) {
    PopupController* controller = PopupController::Instance();
    if (controller == nullptr || controller->IsActive(LOADING_POPUP)) {
        return nullptr;
    }
    engine::Args data;
    data.Set("autoClose", autoClose);
    // A null result from the cast does not undo the opening: the popup is already on the
    // controller's stack.
    return dynamic_cast<LoadingPopup*>(
        controller->ShowPopup(std::string(LOADING_POPUP), std::move(data), 0.3f));
}

void LoadingPopup::HidePopup() {
    if (PopupController* controller = PopupController::Instance()) {
        controller->HidePopup(LOADING_POPUP);
    }
}

void LoadingPopup::OnShow(const PopupData& data) {
    KRVO_BasePopup::OnShow(data);
    const engine::Args* table = Table(data);
    // A missing table or key counts as true, so the overlay stays without a time limit only on an
    // explicit false.
    if (table == nullptr || table->GetOr("autoClose", true)) {
        StartRoutine(AutoClose());
    }
}

engine::Routine LoadingPopup::AutoClose() {
    co_await engine::Wait::Seconds(AUTO_CLOSE_SECONDS);
    HidePopupSelf();
}

}  // namespace krvo
