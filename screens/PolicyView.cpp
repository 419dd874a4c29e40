/*
 * Opens the terms with a callback that stores the acceptance before it calls StartGame, so the
 * restart finds it set.
 */
#include "screens/PolicyView.h"

#include "foundation/AppControl.h"
#include "foundation/KRVO_Model.h"
#include "screens/FAQSPopup.h"

namespace krvo {

void PolicyView::OnInit() {
    BaseView::OnInit();
    FAQSPopup::ShowPopup([] {
        KRVO_Model::Instance().SetHasPolicy(true);
        if (AppControl* controller = AppControl::Current()) {
            controller->StartGame();
        }
    });
}

}  // namespace krvo
