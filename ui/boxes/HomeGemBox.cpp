/*
 * Takes the starting amount from the stored account at init, then forwards the gem amount of each
 * account update to the gem box.
 */
#include "ui/boxes/HomeGemBox.h"

#include "backend/AccountManager.h"

namespace krvo {

void HomeGemBox::OnInit() {
    BaseView::OnInit();
    if (GemBox* box = _gem.Get()) {
        box->UpdateData(AccountManager::Instance().MyAccount.gem);
    }
}

void HomeGemBox::OnAddEvent() {
    BaseView::OnAddEvent();
    _subscriptions.Add(
        AccountManager::Instance().UpdateMyAccountHandler.Subscribe([this](const Account& account) {
            // The reference is resolved at each update; a null box is skipped.
            if (GemBox* box = _gem.Get()) {
                box->UpdateData(account.gem);
            }
        }));
}

}  // namespace krvo
