/*
 * Takes the balance from CoinManager at initialisation and again from each update event; both
 * paths go through Show, which counts to the new value.
 */
#include "ui/boxes/CoinBox.h"

#include "ui/state/CoinManager.h"

namespace krvo {

void CoinBox::OnInit() {
    BaseView::OnInit();
    Show(CoinManager::Instance().Coin());
}

void CoinBox::OnAddEvent() {
    BaseView::OnAddEvent();
    // The callback holds a Ref instead of a bare pointer, so an update after the box is gone does
    // nothing.
    engine::Ref<CoinBox> self(this);
    _subscriptions.Add(
        CoinManager::Instance().UpdateCoinHandler.Subscribe([self](int32_t coin, int32_t) {
            if (CoinBox* box = self.Get()) {
                box->Show(coin);
            }
        }));
}

void CoinBox::Show(int32_t coin) {
    if (ValueBox* box = _valueBox.Get()) {
        box->UpdateValue(coin, COUNT_SECONDS);
    }
}

}  // namespace krvo
