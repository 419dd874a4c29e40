/*
 * Counts quick taps and, on the third, opens the admin popup if an account is set and the
 * signed-in one is admin.
 */
#include "screens/OpenAdminPanelButton.h"

#include "backend/AccountManager.h"
#include "screens/AdminPanelPopup.h"

namespace krvo {

void OpenAdminPanelButton::OnClickButtonHandler() {
    BaseButtonControl::OnClickButtonHandler();
    ++count;
    if (count > 2) {
        count = 0;
        if (account_ && AccountManager::Instance().MyAccount.admin) {
            AdminPanelPopup::ShowPopup(*account_);
        }
    }
    // The earlier timer must stop, or it would zero the count in the middle of a run of taps.
    StopRoutine(_reset);
    _reset = StartRoutine(ResetCount());
}

engine::Routine OpenAdminPanelButton::ResetCount() {
    co_await engine::Wait::Seconds(RESET_SECONDS);
    count = 0;
}

}  // namespace krvo
