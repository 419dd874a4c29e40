/*
 * Sets the badge to 1 or 0 at init, depending on HasAnyClaim.
 */
#include "ui/boxes/LevelMessageBox.h"

#include "backend/LevelService.h"

namespace krvo {

void LevelMessageBox::OnInit() {
    BaseView::OnInit();
    if (MessageBox* box = _messageBox.Get()) {
        box->UpdateData(LevelService::Instance().HasAnyClaim() ? 1 : 0);
    }
}

}  // namespace krvo
