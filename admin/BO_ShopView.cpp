/*
 * Wires one click to a popup; with no live button, nothing is subscribed.
 */
#include "admin/BO_ShopView.h"

#include "admin/BO_SaleOffPopup.h"

namespace krvo {

void BO_ShopView::OnAddEvent() {
    if (engine::Button* button = _saleOffButton.Get()) {
        _subscriptions.Add(button->OnClick.Subscribe([] { BO_SaleOffPopup::ShowPopup(); }));
    }
}

}  // namespace krvo
