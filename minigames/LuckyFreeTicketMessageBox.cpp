/*
 * Sets the badge from the ticket service's stored record, once at start and again at each update
 * event.
 */
#include "minigames/LuckyFreeTicketMessageBox.h"

#include "minigames/LuckyTicketService.h"

namespace krvo {

void LuckyFreeTicketMessageBox::OnInit() {
    BaseView::OnInit();
    UpdateView();
}

void LuckyFreeTicketMessageBox::OnAddEvent() {
    BaseView::OnAddEvent();
    _subscriptions.Add(LuckyTicketService::Instance().OnUpdateLuckyTicketUserHandler.Subscribe(
        [this](const LuckyTicketService::LuckyTicketUser&) { UpdateView(); }));
}

void LuckyFreeTicketMessageBox::UpdateView() {
    const auto& user = LuckyTicketService::Instance().LuckyTicketUserData;
    if (MessageBox* box = _messageBox.Get()) {
        // Without a record the count is 0; a remaining time of exactly 0 already gives 1.
        box->UpdateData(user && user->freeRemainTime <= 0 ? 1 : 0);
    }
}

}  // namespace krvo
