/*
 * Wires the owner button, if the scene has one, to open the owned-borders popup by name; a click
 * does nothing while no popup controller exists.
 */
#include "economy/StoreView.h"

#include <string>

#include "ui/popups/PopupController.h"

namespace krvo {

void StoreView::OnAddEvent() {
    BaseSceneView::OnAddEvent();
    if (engine::Button* owner = _ownerButton.Get()) {
        _subscriptions.Add(owner->OnClick.Subscribe([] {
            if (PopupController* controller = PopupController::Instance()) {
                controller->ShowPopup(std::string(OWNER_BORDER_POPUP), {},
                                      PopupController::DEFAULT_DELAY);
            }
        }));
    }
}

}  // namespace krvo
