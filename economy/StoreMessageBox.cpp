/*
 * Feeds the badge from Count at initialisation and again when the services finish loading, since a
 * screen built before that moment reads 0 whatever the border flag says.
 */
#include "economy/StoreMessageBox.h"

#include "economy/BorderService.h"
#include "foundation/AppControl.h"

namespace krvo {

int32_t StoreMessageBox::Count() {
    const AppControl* control = AppControl::Current();
    // Without a current controller the services count as not loaded.
    const bool loaded = control != nullptr && control->IsInitService();
    return loaded && BorderService::Instance().HasNewShopBorder ? 1 : 0;
}

void StoreMessageBox::UpdateStore() {
    if (MessageBox* box = _messageBox.Get()) {
        box->UpdateData(Count());
    }
}

void StoreMessageBox::OnInit() {
    BaseView::OnInit();
    UpdateStore();
}

void StoreMessageBox::OnAddEvent() {
    BaseView::OnAddEvent();
    if (AppControl* control = AppControl::Current()) {
        _subscriptions.Add(
            control->InitServiceCompleteHandler.Subscribe([this] { UpdateStore(); }));
    }
}

}  // namespace krvo
