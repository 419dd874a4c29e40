#include "ui/boxes/CoinBox.h"

#include "ui/state/CoinManager.h"

namespace krvo {

void CoinBox::OnInit() {
    BaseView::OnInit();
    Show(CoinManager::Instance().Coin());
}

void CoinBox::OnAddEvent() {
    BaseView::OnAddEvent();
    engine::Ref<CoinBox> self(this);
    _coinSubscription =
        CoinManager::Instance().UpdateCoinHandler.Add([self](int32_t coin, int32_t) {
            if (CoinBox* box = self.Get()) {
                box->Show(coin);
            }
        });
}

void CoinBox::OnRemoveEvent() {
    CoinManager::Instance().UpdateCoinHandler.Remove(_coinSubscription);
    BaseView::OnRemoveEvent();
}

void CoinBox::Show(int32_t coin) {
    if (ValueBox* box = _valueBox.Get()) {
        box->UpdateValue(coin, COUNT_SECONDS);
    }
}

}  // namespace krvo
