/*
 * Puts off the popup request through a zero delay and drops it if no controller exists by then.
 */
#include "ui/buttons/OpenShopButtonControl.h"

#include <string>

#include "foundation/EngineUtils.h"
#include "ui/popups/PopupController.h"

namespace krvo {

void OpenShopButtonControl::OnClickButtonHandler() {
    // Copied, so the delayed step does not read this button again.
    const int32_t index = _indexShop;
    EngineUtils::RunDelay(
        *this,
        [index] {
            if (PopupController* controller = PopupController::Instance()) {
                controller->ShowPopup(std::string(SHOP_POPUP), index,
                                      PopupController::DEFAULT_DELAY);
            }
        },
        0.0f);
}

}  // namespace krvo
