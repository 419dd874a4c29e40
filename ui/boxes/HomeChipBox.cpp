/*
 * Takes the starting amount from the stored account at init, then forwards the chip amount of each
 * account update to the chip box.
 */
#include "ui/boxes/HomeChipBox.h"

#include "backend/AccountManager.h"

namespace krvo {

void HomeChipBox::OnInit() {
    BaseView::OnInit();
    if (ChipBox* box = _chip.Get()) {
        box->UpdateData(AccountManager::Instance().MyAccount.chip);
    }
}

void HomeChipBox::OnAddEvent() {
    BaseView::OnAddEvent();
    _subscriptions.Add(
        AccountManager::Instance().UpdateMyAccountHandler.Subscribe([this](const Account& account) {
            // The reference is resolved at each update, and a null box is skipped.
            if (ChipBox* box = _chip.Get()) {
                box->UpdateData(account.chip);
            }
        }));
}

}  // namespace krvo
