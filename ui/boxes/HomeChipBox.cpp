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
    _accountSubscription =
        AccountManager::Instance().UpdateMyAccountHandler.Add([this](const Account& account) {
            if (ChipBox* box = _chip.Get()) {
                box->UpdateData(account.chip);
            }
        });
}

void HomeChipBox::OnRemoveEvent() {
    BaseView::OnRemoveEvent();
    AccountManager::Instance().UpdateMyAccountHandler.Remove(_accountSubscription);
}

}  // namespace krvo
